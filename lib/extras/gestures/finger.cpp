/*
 * Turns raw touches, or a mouse wheel, into events for touch begin, move, end, click, cancel and
 * pinch. The constructor picks the per-frame steps for the device once, and OnUpdate then runs one
 * position step and one pinch step each frame. A touch gets a record when it begins, and its moves
 * and end count only while that record exists. Locks are a list of ids that other code adds and
 * removes, and the position steps do nothing while it is locked. The object hit at the start is
 * kept until the end to decide whether the touch was a click.
 */
#include "lib/extras/gestures/finger.h"

#include <algorithm>
#include <cmath>

#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/input/input.h"
#include "host/log/log.h"
#include "host/math/ray.h"
#include "host/physics/physics_query.h"
#include "host/render/box_collider.h"
#include "host/render/camera.h"
#include "host/scene/scene.h"
#include "host/schedule/scheduler.h"
#include "lib/extras/helpers/platform_helper.h"

namespace Framework::Core {
namespace {

// A function-local static is created on first use, so the slot is ready however early a Finger is
// built.
host::Ref<Finger>& InstanceSlot() {
  static host::Ref<Finger> instance;
  return instance;
}

float Now() { return host::Engine::Current().Time().Time(); }

host::Vec3 At(const host::Touch& touch) { return {touch.position.x, touch.position.y, 0.0f}; }

std::span<const host::Touch> CurrentTouches() {
  host::Input* input = host::Input::TryCurrent();
  return input == nullptr ? std::span<const host::Touch>() : input->Touches();
}

// The scene test: a ray from the main camera through the screen point, without a
// distance limit, into the host's physics on its default layers; the first hit, or an
// empty record.
RaycastHit CastFromMainCamera(host::Vec3 screenPosition) {
  // Starts as the empty record, which is what the caller gets when there is no main camera or the
  // ray hits nothing.
  RaycastHit hit;
  host::Camera* camera = host::Camera::Main();
  if (camera == nullptr) return hit;
  host::RaycastHit found;
  if (!host::Physics::Raycast(camera->GetScene(), camera->ScreenPointToRay(screenPosition), found)) return hit;
  hit.point = found.point;
  hit.normal = found.normal;
  hit.faceIndex = found.faceIndex;
  hit.distance = found.distance;
  hit.textureCoord = found.textureCoord;
  hit.collider = found.collider.Get();
  return hit;
}

// The host's mouse, for devices without touch.
PointerState HostPointer() {
  host::Input* input = host::Input::TryCurrent();
  if (input == nullptr) return {};
  return {input->ScrollDelta(), input->PointerPosition(),
          input->MouseButtonHeld(host::InputInjector::MouseButton::Primary)};
}

}  // namespace

TouchInfo::TouchInfo(host::Vec3 position) : StartTime(Now()), StartPos(position), CurrentPos(position) {}

// Goes through the position constructor, so start and current position begin equal and the start
// time is the present.
TouchInfo::TouchInfo(const host::Touch& touch) : TouchInfo(At(touch)) {}

float TouchInfo::TouchDuration() const { return Now() - StartTime; }

Finger::Finger() : Finger(Helpers::PlatformHelper::IsTouchDevice()) {}

// Fixes the device's steps as member pointers, so OnUpdate need not test the device again. The
// tolerance is a twentieth of the screen width at this moment: 54 on a screen 1080 wide.
Finger::Finger(bool touchDevice)
    : touchTolerance_(static_cast<float>(host::Screen::Width()) * 0.05f),
      updatePositionMethod_(touchDevice ? &Finger::DefaultFlow : &Finger::NoStep),
      newUpdatePositionMethod_(touchDevice ? &Finger::SingleTouchFlow : &Finger::NoStep),
      updatePinchMethod_(touchDevice ? &Finger::TwoFingerPinch : &Finger::WheelPinch),
      touchDevice_(touchDevice),
      hitTester_(&CastFromMainCamera),
      pointerSource_(&HostPointer) {
  InstanceSlot() = this;
}

Finger::~Finger() {
  // Only the registered instance clears the slot, so destroying an older Finger does not
  // unregister a newer one.
  if (InstanceSlot().Get() == this) InstanceSlot() = nullptr;
}

Finger* Finger::Instance() { return InstanceSlot().Get(); }

bool Finger::IsInputEnabled() {
  Finger* finger = Instance();
  if (finger == nullptr) throw System::InvalidOperationException("There is no live Finger component.");
  return !finger->IsLocked();
}

// Looks at the input alone and ignores locks: a finger resting on a locked screen still counts.
bool Finger::IsOnScreen() const {
  if (touchDevice_) return !CurrentTouches().empty();
  return pointerSource_ && pointerSource_().primaryHeld;
}

bool Finger::IsLockedById(const std::string& eventID) const {
  return std::find(listOfRequestOfLock_.begin(), listOfRequestOfLock_.end(), eventID) != listOfRequestOfLock_.end();
}

// Duplicates are kept on purpose of counting: locking "menu" twice needs two unlocks of "menu"
// before both entries are gone.
void Finger::LockControl(const std::string& eventID) { listOfRequestOfLock_.push_back(eventID); }

void Finger::LockForDuration(float duration, const std::string& eventID) {
  // Written as a negated test so that NaN is refused along with zero and negative durations.
  if (!(duration > 0)) return;
  const std::string id = eventID.empty() ? "LockForDuration" : eventID;
  LockControl(id);
  UnlockControl(duration, id);
}

// Removes one entry for the id, not all of them. An unknown id is logged and leaves the list as it
// was.
void Finger::UnlockControl(const std::string& eventID) {
  const auto found = std::find(listOfRequestOfLock_.begin(), listOfRequestOfLock_.end(), eventID);
  if (found != listOfRequestOfLock_.end()) {
    listOfRequestOfLock_.erase(found);
  } else {
    host::Log::Error("Trying to unlock '" + eventID + "' but could not find it, symetry may be broken", LogID);
  }
  touchWasSwallowed = false;
}

// Releases the id given to the latest delayed unlock, so it suits only callers that have one such
// request under way.
void Finger::UnlockControl() { UnlockControl(cachedEventID_); }

void Finger::UnlockControl(float delay, const std::string& eventID) {
  if (!(delay > 0)) {
    UnlockControl(eventID);
    return;
  }
  cachedEventID_ = eventID;
  // Each timed unlock keeps its own id, so a second request before the first fires does
  // not make both release the second lock.
  host::Scheduler::Current().After(delay, [this, id = eventID] { UnlockControl(id); }, this);
}

// Drops the locks of all callers at once. Delayed unlocks already scheduled are not cancelled and
// will still look for their ids when they fire.
void Finger::Reset() {
  listOfRequestOfLock_.clear();
  touchWasSwallowed = false;
}

// The position step runs first. Locks are tested inside the position flows and not here, so pinch
// events are still raised while input is locked.
void Finger::OnUpdate() {
  (this->*(_useNewFlow ? newUpdatePositionMethod_ : updatePositionMethod_))();
  (this->*updatePinchMethod_)();
}

RaycastHit Finger::HitTest(host::Vec3 screenPosition) const {
  return hitTester_ ? hitTester_(screenPosition) : RaycastHit{};
}

// Expects CurrentPos to be updated already and previousFramePosition to hold the last position,
// which TouchBegins sets at the start.
void Finger::Moving(TouchInfo& record, const RaycastHit& hit) {
  const host::Vec3 current = record.CurrentPos;
  absoluteTravelDistance += std::fabs(current.x - previousFramePosition.x) + std::fabs(current.y - previousFramePosition.y);
  // Must run before previousFramePosition is overwritten, or the reported step would be zero.
  onTouchMoved_.Raise(current - previousFramePosition, current, record.StartPos, hit);
  previousFramePosition = current;
  if (!DidMoveFinger) {
    // Travel is summed as well as measured from the start: with a tolerance of 54, going 30 right
    // and 30 back adds up to 60 and counts as a move. Once set, the flag holds until TouchEnds
    // clears it.
    DidMoveFinger = absoluteTravelDistance > touchTolerance_ || std::fabs(current.x - record.StartPos.x) > touchTolerance_ ||
                    std::fabs(current.y - record.StartPos.y) > touchTolerance_;
  }
}

void Finger::TouchBegins(const host::Touch& touch) {
  const host::Vec3 p = At(touch);
  // Replaces any record left under the same finger id, so a reused id starts afresh.
  touches_.insert_or_assign(touch.fingerId, TouchInfo(p));
  const RaycastHit hit = HitTest(p);
  selectedSceneObject_ = hit.SceneObject();
  absoluteTravelDistance = 0;
  previousFramePosition = p;
  // Raised last, so handlers see the selection and travel already set for this touch.
  onTouchBegan_.Raise(selectedSceneObject_.Get(), p, hit.point);
}

void Finger::TouchEnds(const host::Touch& touch) {
  const auto found = touches_.find(touch.fingerId);
  if (found == touches_.end()) return;
  const host::Vec3 p = At(touch);
  found->second.CurrentPos = p;
  const RaycastHit hit = HitTest(p);
  host::SceneObject* clicked = hit.SceneObject();
  // A click needs the same object at start and end and no real movement. Two null pointers also
  // compare equal. The click is raised before the end event.
  if (clicked == selectedSceneObject_.Get() && !DidMoveFinger) onClick_.Raise(clicked, p, hit.point);
  onTouchEnded_.Raise(clicked, p, hit.point);
  // Erased by id because handlers have just run: if the entry is gone already this does nothing,
  // where a stale iterator would be undefined.
  touches_.erase(touch.fingerId);
  selectedSceneObject_ = nullptr;
  DidMoveFinger = false;
}

void Finger::DefaultFlow() {
  if (IsLocked()) return;
  const std::span<const host::Touch> touches = CurrentTouches();
  // Comes after the lock test, so a locked screen raises no "no input" event.
  if (touches.empty()) onNoInput_.Raise();
  for (const host::Touch& touch : touches) {
    switch (touch.phase) {
      case host::FingerPhase::Began:
        TouchBegins(touch);
        break;
      case host::FingerPhase::Moved: {
        const auto found = touches_.find(touch.fingerId);
        // A finger that went down while input was locked has no record, so its moves are ignored
        // until it begins again.
        if (found == touches_.end()) break;
        found->second.CurrentPos = At(touch);
        found->second.TouchPhase = host::FingerPhase::Moved;
        Moving(found->second, HitTest(At(touch)));
        break;
      }
      case host::FingerPhase::Ended: {
        const auto found = touches_.find(touch.fingerId);
        if (found == touches_.end()) break;
        found->second.TouchPhase = host::FingerPhase::Ended;
        TouchEnds(touch);
        break;
      }
      default:
        break;
    }
  }
}

void Finger::SingleTouchFlow() {
  if (IsLocked()) return;
  const std::span<const host::Touch> touches = CurrentTouches();
  // A second finger cancels the single touch. The last known position is tested, as neither of the
  // present touches need be the original one.
  if (wasTouching_ && touches.size() > 1) {
    const RaycastHit hit = HitTest(previousFramePosition);
    selectedSceneObject_ = hit.SceneObject();
    onTouchCancelled_.Raise(selectedSceneObject_.Get(), previousFramePosition, hit.point);
  }
  if (touches.size() != 1) {
    wasTouching_ = false;
    return;
  }
  const host::Touch& touch = touches[0];
  // Judged by the count and not by the phase, so when two fingers become one, the remaining finger
  // begins a new touch.
  if (!wasTouching_) {
    wasTouching_ = true;
    TouchBegins(touch);
    return;
  }
  const auto found = touches_.find(touch.fingerId);
  if (found == touches_.end()) return;
  if (touch.phase == host::FingerPhase::Moved) {
    found->second.CurrentPos = At(touch);
    Moving(found->second, HitTest(At(touch)));
  } else if (touch.phase == host::FingerPhase::Ended) {
    TouchEnds(touch);
  }
}

void Finger::TwoFingerPinch() {
  const std::span<const host::Touch> touches = CurrentTouches();
  if (touches.size() != 2) {
    wasPinching_ = false;
    return;
  }
  const host::Vec2 v = touches[0].position - touches[1].position;
  // The first frame with two fingers only stores the vector, as there is nothing yet to compare it
  // with. If the gap then grows from 300 to 360, the event carries 60 and the midpoint of the
  // fingers.
  if (wasPinching_) {
    onPinchChanged_.Raise(v, v.Magnitude() - pinchLastVec_.Magnitude(), (touches[0].position + touches[1].position) * 0.5f);
  }
  pinchLastVec_ = v;
  wasPinching_ = true;
}

void Finger::WheelPinch() {
  // Without listeners the pointer is not even read.
  if (!pointerSource_ || onPinchChanged_.Empty()) return;
  const PointerState pointer = pointerSource_();
  if (pointer.scrollDelta.x == 0 && pointer.scrollDelta.y == 0) return;
  // The vertical scroll stands in for the change in finger distance, so a purely sideways scroll
  // raises the event with a change of 0.
  onPinchChanged_.Raise(pointer.scrollDelta, pointer.scrollDelta.y, pointer.position);
}

}  // namespace Framework::Core
