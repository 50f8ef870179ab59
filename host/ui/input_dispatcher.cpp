/*
 * Each update walks the frame's touches and routes them by phase to Begin, Move or End, with one
 * record per finger in pointers_. Going down raycasts once and stores references to the handlers
 * found; later events go to those same handlers wherever the finger is, and only a possible click
 * raycasts again. Handlers run foreign code that may disable or destroy objects, this one
 * included. So records are copied or taken out of pointers_ around such calls, and stored
 * references are resolved again for each call.
 */
#include "host/ui/input_dispatcher.h"

#include "host/input/input.h"
#include "host/scene/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_graphic.h"
#include "host/ui/ui_view.h"

namespace host {
namespace {

// The nearest enabled component at or above the object that handles H.
template <class H>
Component* FindHandler(const UIGraphic* hit) {
  // Climbs from the hit graphic to the root, so a touch on a label inside a button reaches the
  // button. A null hit finds nothing.
  for (SceneObject* object = hit != nullptr ? &hit->Object() : nullptr; object != nullptr;
       object = object->Parent()) {
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
      Component& component = object->ComponentAt(i);
      // A disabled handler is passed over and the climb goes on, so an enabled one further up can
      // still take the touch.
      if (component.IsActiveAndEnabled() && dynamic_cast<H*>(&component) != nullptr) return &component;
    }
  }
  return nullptr;
}

// Resolves a stored handler just before a call. It gives null once the component is gone or
// disabled, and the event is then dropped.
template <class H>
H* Handler(const Ref<Component>& ref) {
  Component* component = ref.Get();
  return component != nullptr && component->IsActiveAndEnabled() ? dynamic_cast<H*>(component) : nullptr;
}

PointerEvent EventFor(const Touch& touch, Vec2 pressPosition) {
  return {touch.fingerId, touch.position, pressPosition, touch.deltaPosition};
}

}  // namespace

UIGraphic* InputDispatcher::Raycast(Vec2 screenPoint) {
  ListCanvasesInDrawOrder(GetScene(), canvases_);
  // Canvases, and the entries within each, are tested from last drawn to first, so the first match
  // is the one on top.
  for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
    (*canvas)->Refresh();  // a screen resized this frame is laid out before it is touched
    const UIView view(**canvas);
    ListCanvasEntries(**canvas, view, entries_);
    const Vec3 world = (*canvas)->ScreenToWorld(screenPoint);
    // Clip boxes count pixels from the top, screen points from the bottom: on a screen 1080 high,
    // y 100 becomes 980.
    const Vec2 pixel{screenPoint.x, (*canvas)->ScreenSize().y - screenPoint.y};
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
      if (entry->kind != UIEntry::Kind::Graphic || !entry->graphic->RaycastTarget()) continue;
      // A graphic clipped away at this point does not block the touch; the search goes on to what
      // lies beneath.
      if (entry->clipped && !entry->clip.Contains(pixel)) continue;
      const RectTransform* rect = entry->graphic->Rect();
      if (rect != nullptr && rect->ContainsWorldPoint(world)) return entry->graphic;
    }
  }
  return nullptr;
}

InputDispatcher::Pointer* InputDispatcher::FindPointer(int fingerId) {
  for (Pointer& pointer : pointers_) {
    if (pointer.fingerId == fingerId) return &pointer;
  }
  return nullptr;
}

void InputDispatcher::Begin(const Touch& touch) {
  UIGraphic* hit = Raycast(touch.position);
  Pointer pointer;
  pointer.fingerId = touch.fingerId;
  pointer.press = FindHandler<UIPressHandler>(hit);
  pointer.drag = FindHandler<UIDragHandler>(hit);
  pointer.pressPosition = touch.position;
  pointer.last = touch.position;
  // A finger id has one record at most, so a repeated start replaces the old one. The record is in
  // place before OnPointerDown runs, so a handler that disables the dispatcher gets its press
  // released by OnDisable.
  if (Pointer* existing = FindPointer(touch.fingerId)) {
    *existing = pointer;
  } else {
    pointers_.push_back(pointer);
  }
  if (auto* press = Handler<UIPressHandler>(pointer.press)) press->OnPointerDown(EventFor(touch, touch.position));
}

void InputDispatcher::Move(Pointer& pointer, const Touch& touch) {
  // Handlers may end this pointer; work on a copy and write back only if it survives.
  Pointer copy = pointer;
  const PointerEvent event = EventFor(touch, copy.pressPosition);
  UIDragHandler* drag = Handler<UIDragHandler>(copy.drag);
  // The threshold is inclusive: a press at (100, 100) moved to (106, 108) is exactly 10 pixels
  // away and starts the drag. With no drag handler the click survives any distance.
  if (drag != nullptr && !copy.dragging && Vec2::Distance(touch.position, copy.pressPosition) >= kDragThreshold) {
    copy.dragging = true;
    copy.clickable = false;
    const LifeHandle life = Life();
    drag->OnBeginDrag(event);
    if (!life.Alive()) return;
  }
  copy.last = touch.position;
  // Looked up again because OnBeginDrag may have emptied pointers_, which would leave the
  // reference passed in dangling.
  if (Pointer* live = FindPointer(touch.fingerId)) *live = copy;
  // The move that starts a drag falls through and also delivers OnDrag, with the same event.
  if (!copy.dragging) return;
  if (UIDragHandler* dragging = Handler<UIDragHandler>(copy.drag)) dragging->OnDrag(event);
}

void InputDispatcher::End(size_t index, const Touch& touch) {
  const Pointer pointer = pointers_[index];
  // Removed before any handler runs, so a handler that disables the dispatcher cannot make
  // OnDisable release this finger a second time.
  pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(index));
  const PointerEvent event = EventFor(touch, pointer.pressPosition);
  // Decided before Release, since OnPointerUp may change what lies under the finger. The null test
  // keeps a press on nothing, released over nothing, from matching.
  const bool overSameHandler =
      touch.phase == FingerPhase::Ended && pointer.clickable && pointer.press.Get() != nullptr &&
      FindHandler<UIPressHandler>(Raycast(touch.position)) == pointer.press.Get();
  Release(pointer, event);
  // From Release on, only locals are used, so OnPointerUp may even destroy the dispatcher.
  if (overSameHandler) {
    if (auto* press = Handler<UIPressHandler>(pointer.press)) press->OnPointerClick(event);
  }
}

void InputDispatcher::Release(const Pointer& pointer, const PointerEvent& event) {
  if (auto* press = Handler<UIPressHandler>(pointer.press)) press->OnPointerUp(event);
  if (pointer.dragging) {
    if (auto* drag = Handler<UIDragHandler>(pointer.drag)) drag->OnEndDrag(event);
  }
}

void InputDispatcher::OnUpdate() {
  const Input* input = Input::TryCurrent();
  if (input == nullptr) return;
  const LifeHandle life = Life();
  for (const Touch& touch : input->Touches()) {
    // A handler may switch the dispatcher off or destroy it; then nothing more goes out.
    if (!life.Alive() || !IsActiveAndEnabled()) return;
    if (touch.phase == FingerPhase::Began) {
      Begin(touch);
      continue;
    }
    Pointer* pointer = FindPointer(touch.fingerId);
    // A finger that went down while the dispatcher was off has no record and stays ignored until
    // it goes down again.
    if (pointer == nullptr) continue;
    if (touch.phase == FingerPhase::Moved) {
      Move(*pointer, touch);
    } else if (touch.IsOver()) {
      End(static_cast<size_t>(pointer - pointers_.data()), touch);
    }
  }
}

void InputDispatcher::OnDisable() {
  std::vector<Pointer> ending;
  // Emptied first, so handlers called below find no pointer still in progress.
  ending.swap(pointers_);
  for (const Pointer& pointer : ending) {
    Release(pointer, {pointer.fingerId, pointer.last, pointer.pressPosition, {}});
  }
}

std::optional<Vec2> InputDispatcher::ScreenPointOf(const UIButton& button) {
  const RectTransform* rect = button.Object().GetComponent<RectTransform>();
  const Canvas* canvas = Canvas::Of(button.Object());
  if (rect == nullptr || canvas == nullptr) return std::nullopt;
  // The centre is relative to the pivot: a 200 by 100 button with pivot (0, 0) has it at (100,
  // 50).
  const Vec2 center = rect->GetRect().Center();
  return canvas->WorldToScreen(rect->GetTransform().TransformPoint({center.x, center.y, 0.0f}));
}

bool InputDispatcher::TapButton(std::string_view name) {
  Input* input = Input::TryCurrent();
  const UIButton* button = UIButton::FindByName(GetScene(), name);
  if (input == nullptr || button == nullptr) return false;
  const std::optional<Vec2> point = ScreenPointOf(*button);
  if (!point) return false;
  // The tap is only handed to the input here, so true does not mean a click: a graphic lying on
  // top would take it.
  input->Injector().Tap(*point);
  return true;
}

}  // namespace host
