#pragma once

#include <memory>
#include <string_view>

#include "host/backend/draw_list.h"
#include "host/capture/texture.h"
#include "host/render/draw_list_collector.h"

namespace host {

class Camera;
class Scene;
class SceneObject;
class SdlBackend;

// A picture that one part of the scene is drawn into, away from the screen: what lies on
// one object and below it, nothing else, with its world renderers seen through a camera
// and its canvases laid out for the picture's size. The SDL back end draws it on a
// software renderer of its own, so it needs no display and never reaches the screen;
// the renderer is made at the first drawing and kept for the next ones. Main thread only.
class RenderTexture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Draws `root` and what lies below it through `camera` (none: only the canvases, on
  // black; with one, on its background colour) and reads the picture back. False, with
  // the reason logged, when nothing could be drawn.
  bool Render(SceneObject& root, const Camera* camera);
  // The same for the whole scene through the camera, its canvases over it, as a camera
  // rendering into a target sees it.
  bool Render(const Scene& scene, const Camera& camera);
  // The last picture drawn; nothing before the first. Later drawings leave it as it is.
  const std::shared_ptr<const Texture>& Picture() const { return picture_; }

 private:
  // Draws the collected list and keeps the picture; `what` names it in the log.
  bool DrawCollected(std::string_view what);
  Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  int width_;
  int height_;
  std::unique_ptr<SdlBackend> backend_;
  bool backendFailed_ = false;
  DrawListCollector collector_;
  DrawList list_;
  std::shared_ptr<const Texture> picture_;
};

}  // namespace host
