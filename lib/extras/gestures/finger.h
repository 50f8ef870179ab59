#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/input/touch.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/util/event.h"

namespace Framework::Core {

// What a scene query found under a screen point; an empty record has no collider and a
// zero point.
struct RaycastHit {
  host::Vec3 point;
  host::Vec3 normal;
  int faceIndex = 0;
  float distance = 0;
  host::Vec2 textureCoord;
  host::Ref<host::Component> collider;

  host::SceneObject* SceneObject() const { return collider ? &collider->Object() : nullptr; }
};

// The pointer of a device without touch: wheel movement this frame, where the pointer
// is, and whether its primary button is held.
struct PointerState {
  host::Vec2 scrollDelta;
  host::Vec2 position;
  bool primaryHeld = false;
};

// One finger's record while it is down.
class TouchInfo {
 public:
  explicit TouchInfo(host::Vec3 position);
  explicit TouchInfo(const host::Touch& touch);

  float StartTime;
  host::Vec3 StartPos;
  host::Vec3 CurrentPos;
  host::FingerPhase TouchPhase = host::FingerPhase::Began;

  float TouchDuration() const;
};

// Turns the host's touches into gestures: began, moved (slide), ended, cancelled, tap,
// no input and pinch (two fingers, or the wheel on devices without touch), each with the
// scene object under the finger. Input is locked by named requests, balanced lock for
// unlock, with timed unlocks.
class Finger : public host::Component {
 public:
  static constexpr const char* LogID = "Finger";

  using OnClickEvent = host::Event<host::SceneObject* /*clickedSceneObject*/, host::Vec3 /*touchPosition*/,
                                   host::Vec3 /*hitPos*/>;
  using OnSlideEvent = host::Event<host::Vec3 /*translation*/, host::Vec3 /*touchPosition*/, host::Vec3 /*startPos*/,
                                   const RaycastHit& /*hit*/>;
  using OnPinchEvent = host::Event<host::Vec2 /*newOffset*/, float /*distanceDifference*/, host::Vec2 /*focalPoint*/>;
  using OnNoInput = host::Event<>;
  // Finds what lies under a screen point (pixels, z = 0).
  using HitTester = std::function<RaycastHit(host::Vec3 screenPosition)>;
  using PointerSource = std::function<PointerState()>;

  static inline const host::Vec3 NotOnScreen{2147483648.0f, 2147483648.0f, 2147483648.0f};

  // The input path follows the device unless a test or a tool picks one.
  Finger();
  explicit Finger(bool touchDevice);
  ~Finger() override;

  static Finger* Instance();
  // Requires a live component.
  static bool IsInputEnabled();

  OnClickEvent& OnTouchBegan() { return onTouchBegan_; }
  OnClickEvent& OnTouchEnded() { return onTouchEnded_; }
  OnSlideEvent& OnTouchMoved() { return onTouchMoved_; }
  OnClickEvent& OnTouchCancelled() { return onTouchCancelled_; }
  OnClickEvent& OnClick() { return onClick_; }
  OnNoInput& OnNoInputEvent() { return onNoInput_; }
  OnPinchEvent& _OnPinchChanged() { return onPinchChanged_; }

  // The scene query behind every event's object: the main camera's ray against the
  // colliders unless replaced (an empty one hits nothing).
  void SetHitTester(HitTester tester) { hitTester_ = std::move(tester); }
  // The wheel and pointer of a device without touch: the host's mouse unless replaced
  // (an empty one stays still).
  void SetPointerSource(PointerSource source) { pointerSource_ = std::move(source); }

  bool IsLocked() const { return !listOfRequestOfLock_.empty(); }
  bool IsOnScreen() const;
  bool IsLockedById(const std::string& eventID) const;
  void LockControl(const std::string& eventID = "");
  void LockForDuration(float duration, const std::string& eventID = "");
  void UnlockControl(const std::string& eventID);
  void UnlockControl();
  void UnlockControl(float delay, const std::string& eventID = "");
  void Reset();

  const std::map<int32_t, TouchInfo>& Touches() const { return touches_; }
  host::SceneObject* SelectedSceneObject() const { return selectedSceneObject_.Get(); }
  float TouchTolerance() const { return touchTolerance_; }

  bool touchWasSwallowed = false;
  bool _useNewFlow = false;
  bool DidMoveFinger = false;
  float absoluteTravelDistance = 0;
  host::Vec3 previousFramePosition;

 protected:
  void OnUpdate() override;

 private:
  using Step = void (Finger::*)();

  RaycastHit HitTest(host::Vec3 screenPosition) const;
  void Moving(TouchInfo& record, const RaycastHit& hit);
  void TouchBegins(const host::Touch& touch);
  void TouchEnds(const host::Touch& touch);
  void DefaultFlow();
  void SingleTouchFlow();
  void TwoFingerPinch();
  void WheelPinch();
  void NoStep() {}

  std::map<int32_t, TouchInfo> touches_;
  float touchTolerance_;
  Step updatePositionMethod_;
  Step newUpdatePositionMethod_;
  Step updatePinchMethod_;
  host::Ref<host::SceneObject> selectedSceneObject_;
  std::vector<std::string> listOfRequestOfLock_;
  host::Vec2 pinchLastVec_;
  bool wasPinching_ = false;
  bool wasTouching_ = false;
  bool touchDevice_;
  std::string cachedEventID_;
  HitTester hitTester_;
  PointerSource pointerSource_;

  OnClickEvent onTouchBegan_;
  OnClickEvent onTouchEnded_;
  OnSlideEvent onTouchMoved_;
  OnClickEvent onTouchCancelled_;
  OnClickEvent onClick_;
  OnNoInput onNoInput_;
  OnPinchEvent onPinchChanged_;
};

}  // namespace Framework::Core
