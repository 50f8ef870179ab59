/*
 * Scrolls by changing the content's anchored position, through MoveContentTo. A drag places the
 * content relative to where finger and content were when it began; OnLateUpdate then measures
 * speed, or glides once the finger is gone, clamps the result and reports the change. View and
 * content are compared in the space of the content's parent, where a distance equals the same
 * change of anchored position.
 */
#include "host/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "host/engine/engine.h"
#include "host/scene/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"

namespace host {
namespace {

Rect BoundsIn(const Transform& space, const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  Vec2 min{};
  Vec2 max{};
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vec3 local = space.InverseTransformPoint(corners[i]);
    const Vec2 p{local.x, local.y};
    // The first corner seeds the box; starting from zero would always pull the origin into it.
    min = i == 0 ? p : Vec2::Min(min, p);
    max = i == 0 ? p : Vec2::Max(max, p);
  }
  return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// The offset along one axis that keeps the content over the view; `alignHigh` says
// which edge content smaller than the view sticks to.
float AxisOffset(float viewMin, float viewMax, float contentMin, float contentMax, bool alignHigh) {
  // Content 0 to 60 in a view 0 to 100 moves by 40 to sit at the high edge, or stays put at the
  // low one.
  if (contentMax - contentMin <= viewMax - viewMin) return alignHigh ? viewMax - contentMax : viewMin - contentMin;
  // Larger content can leave a gap on one side at most: in a view 0 to 100, content 20 to 220
  // moves by -20, and content -150 to 50 by 50.
  if (contentMin > viewMin) return viewMin - contentMin;
  if (contentMax < viewMax) return viewMax - contentMax;
  return 0.0f;
}

// Zero without an engine, which makes OnLateUpdate skip the speed and glide but still clamp.
float UnscaledDelta() {
  Engine* engine = Engine::TryCurrent();
  return engine != nullptr ? engine->Time().UnscaledDeltaTime() : 0.0f;
}

}  // namespace

RectTransform* ScrollView::Viewport() const {
  if (RectTransform* viewport = viewport_.Get()) return viewport;
  return Object().GetComponent<RectTransform>();
}

bool ScrollView::MeasureBounds(Bounds& out) const {
  RectTransform* content = content_.Get();
  RectTransform* viewport = Viewport();
  if (content == nullptr || viewport == nullptr) return false;
  const Transform* space = content->GetTransform().Parent();
  // Without a parent there is no common space to measure in, and callers then leave the content
  // alone.
  if (space == nullptr) return false;
  out.view = BoundsIn(*space, *viewport);
  out.content = BoundsIn(*space, *content);
  return true;
}

Vec2 ScrollView::ClampOffset() const {
  Bounds b;
  if (!MeasureBounds(b)) return {};
  Vec2 offset{};
  if (horizontal_) offset.x = AxisOffset(b.view.XMin(), b.view.XMax(), b.content.XMin(), b.content.XMax(), false);
  if (vertical_) offset.y = AxisOffset(b.view.YMin(), b.view.YMax(), b.content.YMin(), b.content.YMax(), true);
  return offset;
}

Vec2 ScrollView::ContentPosition() const {
  const RectTransform* content = content_.Get();
  return content != nullptr ? content->AnchoredPosition() : Vec2{};
}

void ScrollView::SetContentPosition(Vec2 position) { MoveContentTo(position); }

// A disabled axis keeps its present value. Nothing is clamped here, so a position past the edge
// stands until OnLateUpdate corrects it.
void ScrollView::MoveContentTo(Vec2 position) {
  RectTransform* content = content_.Get();
  if (content == nullptr) return;
  const Vec2 current = content->AnchoredPosition();
  content->SetAnchoredPosition({horizontal_ ? position.x : current.x, vertical_ ? position.y : current.y});
}

Vec2 ScrollView::NormalizedPosition() const {
  Bounds b;
  if (!MeasureBounds(b)) return {};
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
    const float room = contentSize - viewSize;
    // For a view 0 to 100 and content -50 to 150, the room is 100 and the result 0.5. Content that
    // fits has no room and reads 0, which also avoids dividing by zero.
    return room > 0.0f ? std::clamp((viewMin - contentMin) / room, 0.0f, 1.0f) : 0.0f;
  };
  return {axis(b.view.XMin(), b.view.width, b.content.XMin(), b.content.width),
          axis(b.view.YMin(), b.view.height, b.content.YMin(), b.content.height)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  Bounds b;
  if (!MeasureBounds(b)) return;
  // Moving the content by d in its parent's space moves its anchored position by d.
  const Vec2 room{b.content.width - b.view.width, b.content.height - b.view.height};
  const Vec2 wantedMin{b.view.XMin() - std::clamp(position.x, 0.0f, 1.0f) * std::max(room.x, 0.0f),
                       b.view.YMin() - std::clamp(position.y, 0.0f, 1.0f) * std::max(room.y, 0.0f)};
  MoveContentTo(ContentPosition() + (wantedMin - b.content.Min()));
}

// Measured in the parent's space because it stays still while the content moves; in the content's
// own space each move would shift the next reading.
Vec2 ScrollView::LocalPointerPosition(Vec2 screenPoint) const {
  const RectTransform* content = content_.Get();
  const Canvas* canvas = Canvas::Of(Object());
  if (content == nullptr || canvas == nullptr || content->GetTransform().Parent() == nullptr) return {};
  const Vec3 local = content->GetTransform().Parent()->InverseTransformPoint(canvas->ScreenToWorld(screenPoint));
  return {local.x, local.y};
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  if (content_.Get() == nullptr) return;
  dragging_ = true;
  velocity_ = {};
  // Taken where the drag begins and not where the finger went down, so the content does not jump
  // by the drag threshold.
  dragStartPointer_ = LocalPointerPosition(event.position);
  dragStartContent_ = ContentPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!dragging_) return;
  // Computed from the start of the drag, so errors do not add up. A finger 30 units past the edge
  // must come back those 30 before the content follows.
  MoveContentTo(dragStartContent_ + (LocalPointerPosition(event.position) - dragStartPointer_));
  MoveContentTo(ContentPosition() + ClampOffset());
}

// The velocity is kept, as the glide starts from it.
void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // The first frame after enabling again only records the position, so a move made meanwhile gives
  // neither a speed nor an event.
  hasPrevious_ = false;
}

void ScrollView::OnLateUpdate() {
  if (content_.Get() == nullptr) return;
  const float dt = UnscaledDelta();
  if (dt > 0.0f) {
    if (dragging_) {
      // Follow the finger's speed smoothly, so the glide after release matches the flick.
      const Vec2 current = (ContentPosition() - previousPosition_) / dt;
      // Blends by frame time: at 0.02 seconds the velocity goes a fifth of the way to the latest
      // speed.
      velocity_ = hasPrevious_ ? Vec2::Lerp(velocity_, current, dt * 10.0f) : Vec2{};
    } else if (inertia_ && velocity_.SqrMagnitude() > 0.0f) {
      // The power makes the slowing independent of frame rate: at a rate of 0.135, a speed of 1000
      // is 135 after one second, however many frames that took.
      velocity_ *= std::pow(decelerationRate_, dt);
      // The decay alone would not reach zero, so speeds under one unit per second are cut off.
      if (std::fabs(velocity_.x) < 1.0f) velocity_.x = 0.0f;
      if (std::fabs(velocity_.y) < 1.0f) velocity_.y = 0.0f;
      MoveContentTo(ContentPosition() + velocity_ * dt);
    } else {
      velocity_ = {};
    }
  }
  // Runs even when time stands still, so content moved or resized from outside is also brought
  // back. Only the axis that hit an edge loses its speed.
  const Vec2 offset = ClampOffset();
  if (offset.x != 0.0f || offset.y != 0.0f) {
    MoveContentTo(ContentPosition() + offset);
    if (offset.x != 0.0f) velocity_.x = 0.0f;
    if (offset.y != 0.0f) velocity_.y = 0.0f;
  }
  const Vec2 position = ContentPosition();
  // Compared with the end of the previous frame, so drags and direct moves count too, while a
  // glide pushed straight back by the clamp does not.
  if (hasPrevious_ && (position.x != previousPosition_.x || position.y != previousPosition_.y)) {
    onValueChanged_.Raise(NormalizedPosition());
  }
  previousPosition_ = position;
  hasPrevious_ = true;
}

}  // namespace host
