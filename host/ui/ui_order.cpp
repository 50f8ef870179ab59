/*
 * Works out which canvases are drawn in what order, and what each one draws. The canvas listings
 * gather the root canvases first and then sort them by key with a stable sort, so the order of
 * gathering decides ties. The entry listing walks one canvas's objects depth first into a flat
 * list, parents before children, with a push and a pop around what a mask clips. The caller's
 * vector is emptied at the start of each listing.
 */
#include "host/ui/ui_order.h"

#include <algorithm>
#include <optional>

#include "host/render/scene_walk.h"
#include "host/render/sorting_layers.h"
#include "host/scene/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/mask.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_graphic.h"
#include "host/ui/ui_view.h"

namespace host {
namespace {

// Strict, so neither of two equal keys comes before the other; the stability of the sort below
// rests on that. Rank 1 with order 5 comes before rank 2 with order 0, since order only counts
// within a rank.
bool Before(const CanvasSortKey& a, const CanvasSortKey& b) {
  if (a.overlay != b.overlay) return !a.overlay;
  if (a.rank != b.rank) return a.rank < b.rank;
  return a.order < b.order;
}

// The upright box around the mapped corners, so a turned mask clips to more than its own shape: a
// 100-pixel square turned by 45 degrees gives a box about 141 pixels wide.
Rect AxisBox(const UIView& view, const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  Vec2 min = view.ToCanvasPixels(corners[0]);
  Vec2 max = min;
  for (const Vec3& corner : corners) {
    const Vec2 p = view.ToCanvasPixels(corner);
    min = Vec2::Min(min, p);
    max = Vec2::Max(max, p);
  }
  return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

Rect Intersect(const std::optional<Rect>& outer, const Rect& inner) {
  if (!outer) return inner;
  if (auto shared = Rect::Intersection(*outer, inner)) return *shared;
  // Must still be a rectangle, since an absent clip means unclipped.
  return {inner.x, inner.y, 0.0f, 0.0f};  // nothing of it shows
}

// The clip is passed by value: a mask narrows it for its own children, and siblings keep the outer
// one.
void ListObject(SceneObject& object, const UIView& view, std::optional<Rect> clip, std::vector<UIEntry>& out) {
  if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
  const Mask* mask = nullptr;
  ForEachActiveComponent<Mask>(object, [&](Mask& m) { mask = mask == nullptr ? &m : mask; });
  const RectTransform* maskRect = mask != nullptr ? object.GetComponent<RectTransform>() : nullptr;
  // A mask without a rectangle neither clips nor hides its graphic.
  if (maskRect == nullptr) mask = nullptr;

  // Listed before the push, so a mask's own graphics are clipped only by the masks above it.
  ForEachActiveComponent<UIGraphic>(object, [&](UIGraphic& graphic) {
    UIEntry entry;
    entry.graphic = &graphic;
    entry.clipped = clip.has_value();
    entry.clip = clip.value_or(Rect{});
    entry.visible = mask == nullptr || mask->ShowMaskGraphic();
    out.push_back(entry);
  });
  if (mask != nullptr) {
    clip = Intersect(clip, AxisBox(view, *maskRect));
    UIEntry push;
    push.kind = UIEntry::Kind::PushClip;
    push.clip = *clip;
    out.push_back(push);
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) ListObject(object.Child(i), view, clip, out);
  if (mask != nullptr) {
    UIEntry pop;
    pop.kind = UIEntry::Kind::PopClip;
    out.push_back(pop);
  }
}

}  // namespace

CanvasSortKey SortKeyOf(const Canvas& canvas) {
  const bool overlay = canvas.RenderMode() == CanvasRenderMode::Overlay;
  // Overlay canvases share rank 0, which leaves the sorting order to decide among them.
  return {overlay, overlay ? 0 : SortingLayers::RankOf(canvas.SortingLayerId()), canvas.SortingOrder()};
}

namespace {

void ListRootCanvas(Canvas& canvas, std::vector<Canvas*>& out) {
  const SceneObject* parent = canvas.Object().Parent();
  // The search starts at the parent, or the canvas would find itself.
  if (parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr) out.push_back(&canvas);
}

void SortInDrawOrder(std::vector<Canvas*>& out) {
  // An insertion sort, stable and in place: std::stable_sort takes a temporary buffer
  // from the heap on every call, and this runs every drawn frame for a handful of canvases.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* moving = out[i];
    const CanvasSortKey key = SortKeyOf(*moving);
    size_t j = i;
    // Stops at an equal key, which keeps ties in place. With orders 0, 2, 1 the 2 moves right and
    // the 1 lands between.
    for (; j > 0 && Before(key, SortKeyOf(*out[j - 1])); --j) out[j] = out[j - 1];
    out[j] = moving;
  }
}

}  // namespace

void ListCanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  scene.ForEachEnrolled<Canvas>([&](Canvas& canvas) {
    if (InPlay(canvas)) ListRootCanvas(canvas, out);
  });
  // The roll is in no order: scene order first, which the draw-order sort keeps for ties.
  std::sort(out.begin(), out.end(),
            [&](const Canvas* a, const Canvas* b) { return scene.SceneOrderOf(*a) < scene.SceneOrderOf(*b); });
  SortInDrawOrder(out);
}

void ListCanvasesInDrawOrder(SceneObject& root, std::vector<Canvas*>& out) {
  out.clear();
  auto visit = [&](SceneObject& object) {
    ForEachActiveComponent<Canvas>(object, [&](Canvas& canvas) { ListRootCanvas(canvas, out); });
    return true;
  };
  VisitActiveObjects(root, visit);
  SortInDrawOrder(out);
}

void ListCanvasEntries(const Canvas& canvas, const UIView& view, std::vector<UIEntry>& out) {
  out.clear();
  ListObject(canvas.Object(), view, std::nullopt, out);
}

}  // namespace host
