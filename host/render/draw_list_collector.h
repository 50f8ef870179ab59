#pragma once

#include <cstdint>
#include <vector>

#include "host/backend/draw_list.h"
#include "host/engine/engine.h"
#include "host/render/world_view.h"
#include "host/ui/ui_order.h"

namespace host {

class Canvas;
class Renderer;

// Turns the scene into one frame's draw list. World renderers are drawn through the main
// camera, sorted by sorting layer rank, order in the layer, then farther before nearer;
// canvases drawn with the world take their place in that order by their own layer and
// order (in front of world items that tie with them), overlay canvases come last. Scene
// order settles any tie. The clear colour is the main camera's background. Without a
// main camera only the canvases are drawn. Buffers are kept, so a steady scene collects
// without allocating.
class DrawListCollector {
 public:
  void Collect(const Scene& scene, Vec2 screenSize, DrawList& list);
  // Through the given camera instead of the main one (none: only the canvases).
  void Collect(const Scene& scene, Vec2 screenSize, DrawList& list, const Camera* camera);
  // Only what lies on `root` and below it (none of the rest of the scene), through the
  // camera (none: only the canvases), e.g. to draw one part of the scene into a picture.
  void Collect(SceneObject& root, Vec2 screenSize, DrawList& list, const Camera* camera);

 private:
  struct Item {
    int rank;
    int order;
    float z;
    uint64_t sequence;  // what is left to break a tie: the scene's order
    Renderer* renderer;
    Canvas* canvas;
  };
  void AddCanvas(Canvas& canvas, Vec2 screenSize, DrawList& list);
  void ListRenderer(Renderer& renderer, uint32_t sequence);
  // Sorts the renderers listed and the canvases of `canvases_` together and draws them.
  void DrawListed(const Scene& scene, Vec2 screenSize, DrawList& list, const Camera* camera);

  std::vector<Item> items_;
  std::vector<Canvas*> canvases_;
  std::vector<UIEntry> entries_;
  RenderScratch scratch_;
  bool warnedNoCamera_ = false;
};

// Collects the current engine's scene into a draw list at the render phase of every
// frame, for the back end to draw once the frame is done.
class RenderService : public FrameService {
 public:
  explicit RenderService(Engine& engine);
  ~RenderService() override;
  RenderService(const RenderService&) = delete;
  RenderService& operator=(const RenderService&) = delete;

  void Tick(FramePhase phase) override;
  const DrawList& Frame() const { return list_; }

 private:
  Engine& engine_;
  DrawListCollector collector_;
  DrawList list_;
};

}  // namespace host
