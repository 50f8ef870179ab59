#pragma once

#include <functional>
#include <memory>

#include "core/singletons/singo.h"
#include "host/capture/render_texture.h"
#include "host/render/camera.h"
#include "host/scene/ref.h"
#include "host/schedule/routine.h"

// Draws the screenshot area, and only it, into a picture of its own at the end of the
// frame it is asked in. The area stays switched off, so it never shows on the screen, but
// while it is drawn; its camera gives the picture's background.
class JScreenshot : public Singo<JScreenshot> {
 public:
  using Picture = std::shared_ptr<const host::Texture>;
  using Callback = std::function<void(Picture)>;

  host::Ref<host::SceneObject> screenshotArea;
  host::Ref<host::Camera> screenshotCam;
  // The picture's size in pixels; the area's canvases are laid out for it.
  int textureWidth = 1080;
  int textureHeight = 1080;

  // Answers once, with the picture or with nothing when it could not be drawn. A second
  // request before the first is answered replaces its callback.
  void TakeScreenshot(Callback onComplete);

 private:
  host::Routine DrawAtEndOfFrame();
  void Draw();

  std::unique_ptr<host::RenderTexture> screenshotRenderTex;
  Callback onComplete;
  bool pending_ = false;
};
