/*
 * Each Collect call gathers world renderers into items_ and canvases into canvases_, then
 * DrawListed merges both into one sorted sequence and lets every item still alive write its
 * commands to the draw list. The overloads differ in where renderers come from: those enrolled in
 * the scene, or a walk from one object down. The vectors are members refilled by each call, so a
 * collector must not be re-entered while it is drawing. RenderService runs the scene-wide
 * collection in the render phase and keeps the result for Frame.
 */
#include "host/render/draw_list_collector.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "host/device/screen.h"
#include "host/log/log.h"
#include "host/render/camera.h"
#include "host/render/renderer.h"
#include "host/render/scene_walk.h"
#include "host/render/sorting_layers.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/ui_graphic.h"
#include "host/ui/ui_view.h"

namespace host {
namespace {

// Equal rank and order fall through to depth, where the larger z goes first: z 5 is drawn before z
// 2 and so ends up behind it. std::sort is not stable, so the sequence number is what keeps full
// ties in a fixed order.
bool DrawsBefore(const auto& a, const auto& b) {
  if (a.rank != b.rank) return a.rank < b.rank;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;
  return a.sequence < b.sequence;
}

}  // namespace

void DrawListCollector::Collect(const Scene& scene, Vec2 screenSize, DrawList& list) {
  Collect(scene, screenSize, list, Camera::Main());
}

void DrawListCollector::Collect(const Scene& scene, Vec2 screenSize, DrawList& list, const Camera* camera) {
  list.Reset(screenSize, camera != nullptr ? camera->BackgroundColor() : Color::Black());
  if (camera == nullptr && !warnedNoCamera_) {
    Log::Warning("No main camera: the world is not drawn", "DrawListCollector");
  }
  // Finding a camera rearms the warning, so each unbroken run of calls without one logs it once.
  warnedNoCamera_ = camera == nullptr;

  // Must happen even without a camera: DrawListed appends to this vector, and leftovers would be
  // pointers to an earlier call's renderers.
  items_.clear();
  if (camera != nullptr) {
    scene.ForEachEnrolled<Renderer>([&](Renderer& renderer) {
      if (InPlay(renderer)) ListRenderer(renderer, scene.SceneOrderOf(renderer));
    });
  }
  ListCanvasesInDrawOrder(scene, canvases_);
  DrawListed(scene, screenSize, list, camera);
}

void DrawListCollector::Collect(SceneObject& root, Vec2 screenSize, DrawList& list, const Camera* camera) {
  list.Reset(screenSize, camera != nullptr ? camera->BackgroundColor() : Color::Black());
  items_.clear();
  if (camera != nullptr) {
    // Numbers follow the order of the walk, so ties below root resolve by visit order rather than
    // by SceneOrderOf.
    uint32_t sequence = 0;
    auto visit = [&](SceneObject& object) {
      ForEachActiveComponent<Renderer>(object, [&](Renderer& renderer) { ListRenderer(renderer, sequence++); });
      return true;
    };
    VisitActiveObjects(root, visit);
  }
  ListCanvasesInDrawOrder(root, canvases_);
  DrawListed(root.GetScene(), screenSize, list, camera);
}

void DrawListCollector::ListRenderer(Renderer& renderer, uint32_t sequence) {
  items_.push_back({SortingLayers::RankOf(renderer.SortingLayerId()), renderer.SortingOrder(),
                    renderer.GetTransform().Position().z, sequence, &renderer, nullptr});
}

void DrawListCollector::DrawListed(const Scene& scene, Vec2 screenSize, DrawList& list, const Camera* camera) {
  // Canvases come in draw order and after every renderer when all else ties.
  uint64_t sequence = uint64_t{1} << 32;
  for (Canvas* canvas : canvases_) {
    const CanvasSortKey key = SortKeyOf(*canvas);
    // Overlays rank above every layer; a canvas is nearer than anything in the world.
    const int rank = key.overlay ? std::numeric_limits<int>::max() : key.rank;
    // Negative infinity sorts after every finite z. With equal rank and order, even a renderer at
    // z -100 is drawn before the canvas.
    items_.push_back({rank, key.order, -std::numeric_limits<float>::infinity(), sequence++, nullptr, canvas});
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return DrawsBefore(a, b); });

  std::optional<WorldView> view;
  if (camera != nullptr) view.emplace(*camera, screenSize);
  // A renderer may call out (the gizmo pass runs game code) and destroy what is listed
  // after it: the walk keeps the memory, and each item is asked whether it is still there.
  Scene::WalkScope walk(scene);
  for (const Item& item : items_) {
    // Renderers are only listed when there is a camera, so the view is there for them.
    if (item.renderer != nullptr && item.renderer->Life().Alive()) item.renderer->Render(*view, list, scratch_);
    if (item.canvas != nullptr && item.canvas->Life().Alive()) AddCanvas(*item.canvas, screenSize, list);
  }
}

void DrawListCollector::AddCanvas(Canvas& canvas, Vec2 screenSize, DrawList& list) {
  // Layout comes first because the view and the entry list are both built from the canvas.
  if (canvas.ScreenSize().x != screenSize.x || canvas.ScreenSize().y != screenSize.y) canvas.LayOutFor(screenSize);
  const UIView view(canvas);
  ListCanvasEntries(canvas, view, entries_);
  for (const UIEntry& entry : entries_) {
    switch (entry.kind) {
      case UIEntry::Kind::Graphic:
        // Visibility gates graphics only. Clip entries are carried out regardless, so pushes and
        // pops stay paired around hidden graphics.
        if (entry.visible) entry.graphic->RenderUI(view, list);
        break;
      case UIEntry::Kind::PushClip: list.PushClip(entry.clip); break;
      case UIEntry::Kind::PopClip: list.PopClip(); break;
    }
  }
}

// The engine is given a reference to this object, which the destructor withdraws, so the engine
// has to outlive the service.
RenderService::RenderService(Engine& engine) : engine_(engine) { engine_.AddService(FramePhase::Render, *this); }

RenderService::~RenderService() { engine_.RemoveService(*this); }

void RenderService::Tick(FramePhase phase) {
  if (phase == FramePhase::Render) collector_.Collect(engine_.GetScene(), Screen::Size(), list_);
}

}  // namespace host
