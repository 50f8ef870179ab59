/*
 * Turns queued injector events into one frame's touches, back key and mouse state. Tick first ages
 * the previous frame's state, then applies events in arrival order, and finally handles the
 * pointer queue. An event that would hide a change already made this frame is put back in the
 * injector's queue for the next one. A file-wide registry links engines to their inputs so that
 * static lookups can find them.
 */
#include "host/input/input.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace host {
namespace {

struct Registration {
  const Engine* engine;
  Input* input;
};

std::vector<Registration>& Registry() {
  static std::vector<Registration> registry;
  return registry;
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine) {
  Registry().push_back({&engine, this});
  engine_.AddService(FramePhase::Input, *this);
}

Input::~Input() {
  // The engine holds a plain pointer to this service, so it must be withdrawn before the object
  // goes.
  engine_.RemoveService(*this);
  auto& registry = Registry();
  registry.erase(std::remove_if(registry.begin(), registry.end(),
                                [this](const Registration& r) { return r.input == this; }),
                 registry.end());
}

Input* Input::Of(const Engine& engine) {
  const auto& registry = Registry();
  // Searched from the back, so the input made last for an engine wins.
  for (auto it = registry.rbegin(); it != registry.rend(); ++it) {
    if (it->engine == &engine) return it->input;
  }
  return nullptr;
}

Input* Input::TryCurrent() {
  const Engine* engine = Engine::TryCurrent();
  return engine != nullptr ? Of(*engine) : nullptr;
}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& touch : touches_) {
    if (touch.fingerId == fingerId) return &touch;
  }
  return nullptr;
}

// Casting const away is sound here because the touch belongs to this non-const object.
Touch* Input::Find(int fingerId) { return const_cast<Touch*>(std::as_const(*this).FindTouch(fingerId)); }

const Touch* Input::FirstBeganTouch() const {
  for (const Touch& touch : touches_) {
    if (touch.phase == FingerPhase::Began) return &touch;
  }
  return nullptr;
}

bool Input::AnyTouchHeld() const {
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.IsOver(); });
}

bool Input::IsHeldBack(int fingerId) const {
  return std::find(heldBackFingers_.begin(), heldBackFingers_.end(), fingerId) != heldBackFingers_.end();
}

bool Input::Apply(const InputInjector::Event& event) {
  using Kind = InputInjector::Kind;
  if (event.kind == Kind::Back) {
    // A second press in the same frame waits, so two quick presses are seen in two frames.
    if (backPressed_ || takenBackPressed_) return false;
    // Exactly one of the two flags is set, depending on whether the key is taken at the moment the
    // press is applied.
    backPressed_ = !backKeyTaken_;
    takenBackPressed_ = backKeyTaken_;
    return true;
  }
  Touch* touch = Find(event.fingerId);
  switch (event.kind) {
    case Kind::Down:
      if (touch == nullptr) {
        touches_.push_back({event.fingerId, event.position, {}, FingerPhase::Began});
        return true;
      }
      // The same finger lifted this frame: the new touch starts next frame.
      if (touch->IsOver()) return false;
      // A second press of a finger that is already down can only be a move.
      [[fallthrough]];
    case Kind::Move:
      if (touch == nullptr || touch->IsOver()) return true;  // nothing to move: dropped
      // Deltas add up over the frame: moves from x 10 to 14 and then to 20 leave a delta of 10.
      touch->deltaPosition += event.position - touch->position;
      touch->position = event.position;
      // A finger that began this frame stays Began even if it moves, so the press is still
      // reported.
      if (touch->phase == FingerPhase::Stationary) touch->phase = FingerPhase::Moved;
      return true;
    case Kind::Up:
    case Kind::Cancel:
      if (touch == nullptr || touch->IsOver()) return true;  // no finger to lift: dropped
      // Lifting in the frame of the press would overwrite Began before anyone read it, so the lift
      // waits.
      if (touch->phase == FingerPhase::Began) return false;
      if (event.kind == Kind::Up) {
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        touch->phase = FingerPhase::Ended;
      } else {
        // A cancel leaves position and delta as they were; the event's position is not used.
        touch->phase = FingerPhase::Canceled;
      }
      return true;
    case Kind::Back:
      break;
  }
  return true;
}

void Input::TickPointer() {
  using PointerKind = InputInjector::PointerKind;
  scrollDelta_ = {};
  // A button changes at most once a frame; its later events, in order, wait.
  unsigned changed = 0;
  unsigned waiting = 0;
  deferredPointer_.clear();
  for (const InputInjector::PointerEvent& event : injector_.pointerQueue_) {
    switch (event.kind) {
      case PointerKind::Move: pointerPosition_ = event.value; break;
      case PointerKind::Scroll: scrollDelta_ += event.value; break;
      case PointerKind::ButtonDown:
      case PointerKind::ButtonUp: {
        const unsigned bit = Bit(event.button);
        const bool down = event.kind == PointerKind::ButtonDown;
        // With the button up, a queued down, up, down applies the first down and defers the other
        // two. The waiting bit holds back the last down, which otherwise would match the held
        // state and be dropped.
        if ((waiting & bit) != 0 || ((changed & bit) != 0 && ((buttonsHeld_ & bit) != 0) != down)) {
          waiting |= bit;
          deferredPointer_.push_back(event);
        } else if (((buttonsHeld_ & bit) != 0) != down) {
          changed |= bit;
          buttonsHeld_ ^= bit;
        }
        break;
      }
    }
  }
  // Deferred events become the start of the next frame's queue, ahead of whatever is injected
  // later.
  std::swap(injector_.pointerQueue_, deferredPointer_);
}

void Input::Tick(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // Ended touches go before new events are applied, which frees their finger ids for a new press.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.IsOver(); }),
                 touches_.end());
  for (Touch& touch : touches_) {
    // Stationary is the default for a finger that was already down; a move applied below turns it
    // into Moved.
    touch.phase = FingerPhase::Stationary;
    touch.deltaPosition = {};
  }
  backPressed_ = false;
  takenBackPressed_ = false;

  // Events that must wait keep their order, and so does everything after them for the
  // same finger (or the back key, filed under a finger id no touch uses).
  constexpr int kBackKeyLane = std::numeric_limits<int>::min();
  heldBackFingers_.clear();
  deferred_.clear();
  for (const InputInjector::Event& event : injector_.queue_) {
    const int lane = event.kind == InputInjector::Kind::Back ? kBackKeyLane : event.fingerId;
    // Down, up, down for one finger takes three frames: the first down now, the up next, and the
    // last down once the ended touch is removed. Other fingers' events are still applied
    // meanwhile.
    if (IsHeldBack(lane) || !Apply(event)) {
      if (!IsHeldBack(lane)) heldBackFingers_.push_back(lane);
      deferred_.push_back(event);
    }
  }
  std::swap(injector_.queue_, deferred_);
  TickPointer();
}

}  // namespace host
