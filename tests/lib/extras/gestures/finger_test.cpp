/*
 * Feeds injected touches and mouse input to a Finger component and checks which gesture events
 * come out, in what order and for which object. Input is queued on the injector and takes effect
 * when the engine steps a frame, so the tests alternate the two. FingerTest replaces the hit test
 * with a simple split of the screen and records events in its members, which isolates the gesture
 * rules. FingerDefaultsTest leaves the component's own ray cast and mouse reading in place and
 * gives it a real camera and boxes.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/input/input.h"
#include "host/render/box_collider.h"
#include "host/render/camera.h"
#include "host/log/log.h"
#include "host/schedule/scheduler.h"
#include "lib/extras/gestures/finger.h"

namespace Framework::Core {
namespace {

struct Collider : host::Component {};

// A scene with two targets: the left half of the screen hits "A", the right half "B".
class FingerTest : public ::testing::Test {
 protected:
  FingerTest() {
    // The screen size is static state shared with other tests, so the destructor puts the
    // reference size back. The positions and pixel distances used below assume this size.
    host::Screen::SetSize(1000, 2000);
    a_ = &engine_.GetScene().CreateObject("A").AddComponent<Collider>();
    b_ = &engine_.GetScene().CreateObject("B").AddComponent<Collider>();
  }
  ~FingerTest() override { host::Screen::SetSize(host::Screen::kReferenceWidth, host::Screen::kReferenceHeight); }

  // Adds a component owned by the scene, installs the test hit test and subscribes a recorder to
  // each event before any frame runs. Pass false to simulate a device without touch.
  Finger& MakeFinger(bool touchDevice = true) {
    Finger& finger = engine_.GetScene().CreateObject("input").AddComponent<Finger>(touchDevice);
    finger.SetHitTester([this](host::Vec3 p) {
      RaycastHit hit;
      // x = 500 itself already belongs to B. The tester always finds something, so events here
      // name A or B.
      hit.collider = p.x < 500 ? static_cast<host::Component*>(a_) : b_;
      hit.point = {p.x / 100, p.y / 100, 1};
      return hit;
    });
    // These four events share one handler type and can be subscribed in a loop; the tag is found
    // by comparing addresses. It points to a string literal, so the handler can keep it after the
    // loop ends.
    for (auto* event : {&finger.OnTouchBegan(), &finger.OnClick(), &finger.OnTouchEnded(), &finger.OnTouchCancelled()}) {
      const char* tag = event == &finger.OnTouchBegan() ? "began" : event == &finger.OnClick() ? "click"
                        : event == &finger.OnTouchEnded() ? "ended" : "cancelled";
      event->Add(Finger::OnClickEvent::Handler::FromCallable(this, tag, [this, tag](host::SceneObject* o, host::Vec3, host::Vec3) {
        log_.push_back(std::string(tag) + ":" + (o ? o->Name() : "-"));
      }));
    }
    finger.OnTouchMoved().Add(Finger::OnSlideEvent::Handler::FromCallable(
        this, "moved", [this](host::Vec3, host::Vec3, host::Vec3, const RaycastHit&) { log_.push_back("moved"); }));
    finger._OnPinchChanged().Add(Finger::OnPinchEvent::Handler::FromCallable(
        this, "pinch", [this](host::Vec2, float difference, host::Vec2) { pinches_.push_back(difference); }));
    finger.OnNoInputEvent().Add(Finger::OnNoInput::Handler::FromCallable(this, "idle", [this] { ++idle_; }));
    return finger;
  }

  host::InputInjector& Inject() { return input_.Injector(); }

  // Must stay first: input_ and scheduler_ are built from it, and members are destroyed in reverse
  // order, so both go before the engine.
  host::Engine engine_;
  host::Input input_{engine_};
  host::Scheduler scheduler_{engine_};
  Collider* a_;
  Collider* b_;
  std::vector<std::string> log_;
  std::vector<float> pinches_;
  int idle_ = 0;
};

TEST_F(FingerTest, TapOnAnObjectClicksBetweenBeganAndEnded) {
  MakeFinger();
  Inject().Tap({100, 100});
  engine_.StepFrames(2);
  EXPECT_EQ(log_, (std::vector<std::string>{"began:A", "click:A", "ended:A"}));
}

TEST_F(FingerTest, MovingPastTheToleranceOrToAnotherObjectSuppressesTheClick) {
  Finger& finger = MakeFinger();
  EXPECT_FLOAT_EQ(finger.TouchTolerance(), 50);
  Inject().TouchDown({100, 100});
  engine_.StepFrame();
  // A move of 60 pixels exceeds the tolerance of 50 but stays on A, so distance alone suppresses
  // the click.
  Inject().TouchMove({160, 100});
  engine_.StepFrame();
  Inject().TouchUp({160, 100});
  engine_.StepFrame();
  EXPECT_EQ(log_, (std::vector<std::string>{"began:A", "moved", "ended:A"}));

  log_.clear();
  // 40 pixels are within the tolerance, but the touch crosses from A to B at x = 500, so here the
  // change of object suppresses the click. The end is reported for the object under the finger at
  // that moment.
  Inject().TouchDown({480, 100});
  engine_.StepFrame();
  Inject().TouchUp({520, 100});
  engine_.StepFrames(2);
  EXPECT_EQ(log_, (std::vector<std::string>{"began:A", "ended:B"}));
}

TEST_F(FingerTest, LocksAreBalancedAndOnlyPinchesPassThem) {
  Finger& finger = MakeFinger();
  host::LogCapture capture;
  finger.LockControl("menu");
  // Locks with the same id are counted, so this one needs an unlock of its own.
  finger.LockControl("menu");
  EXPECT_FALSE(Finger::IsInputEnabled());
  Inject().TouchDown({100, 100}, 1);
  Inject().TouchDown({300, 100}, 2);
  engine_.StepFrame();
  // The fingers go from 200 to 300 pixels apart, and the event carries the difference of 100.
  Inject().TouchMove({400, 100}, 2);
  engine_.StepFrame();
  // The lock holds back the touch events of the very frames that produce the pinch.
  EXPECT_TRUE(log_.empty());
  ASSERT_EQ(pinches_.size(), 1u);  // the first two-finger frame only records
  EXPECT_FLOAT_EQ(pinches_[0], 100);

  finger.UnlockControl("menu");
  EXPECT_TRUE(finger.IsLocked());
  finger.UnlockControl("menu");
  EXPECT_TRUE(Finger::IsInputEnabled());
  EXPECT_EQ(capture.Count(host::LogLevel::Error), 0u);
  // One unlock too many is logged as an error and does not throw.
  finger.UnlockControl("menu");
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Trying to unlock 'menu' but could not find it, symetry may be broken"));
}

TEST_F(FingerTest, TimedUnlocksEachReleaseTheirOwnLock) {
  Finger& finger = MakeFinger();
  // A duration of zero takes no lock at all.
  finger.LockForDuration(0);
  EXPECT_FALSE(finger.IsLocked());
  finger.LockForDuration(2);
  EXPECT_TRUE(finger.IsLockedById("LockForDuration"));
  finger.LockControl("first");
  // The call returns at once and the release follows after the delay, so several of them can be
  // pending together.
  finger.UnlockControl(0.5f, "first");
  finger.LockControl("second");
  finger.UnlockControl(1.0f, "second");
  // At 1.2 s the releases due at 0.5 and 1.0 s have happened, while the 2 s lock still holds. The
  // next step reaches 2.2 s and clears it.
  engine_.StepSeconds(1.2f);
  EXPECT_FALSE(finger.IsLockedById("first"));
  EXPECT_FALSE(finger.IsLockedById("second"));
  EXPECT_TRUE(finger.IsLocked());
  engine_.StepSeconds(1.0f);
  EXPECT_FALSE(finger.IsLocked());
}

TEST_F(FingerTest, IdleFramesReportNoInputInTheDefaultFlowOnly) {
  Finger& finger = MakeFinger();
  engine_.StepFrames(3);
  EXPECT_EQ(idle_, 3);
  finger._useNewFlow = true;
  engine_.StepFrames(3);
  // The total is unchanged from before, so the other flow added nothing in its three frames.
  EXPECT_EQ(idle_, 3);
}

TEST_F(FingerTest, SingleTouchFlowCancelsTheFollowedTouchWhenASecondFingerLands) {
  Finger& finger = MakeFinger();
  finger._useNewFlow = true;
  Inject().TouchDown({100, 100}, 1);
  engine_.StepFrame();
  // This touch lands on B, yet B gets no began event; all that follows is the cancellation of the
  // touch on A.
  Inject().TouchDown({700, 100}, 2);
  engine_.StepFrame();
  EXPECT_EQ(log_, (std::vector<std::string>{"began:A", "cancelled:A"}));
}

TEST_F(FingerTest, WithoutTouchOnlyTheWheelPinches) {
  Finger& finger = MakeFinger(false);
  PointerState pointer;
  // The lambda captures the local by reference, so later changes to pointer are seen without
  // setting the source again.
  finger.SetPointerSource([&] { return pointer; });
  // Shows that injected touches are ignored on such a device: the log is still empty after these
  // frames.
  Inject().Tap({100, 100});
  engine_.StepFrames(2);
  pointer.scrollDelta = {0, 3};
  engine_.StepFrame();
  EXPECT_TRUE(log_.empty());
  // The vertical scroll amount becomes the pinch difference directly.
  EXPECT_EQ(pinches_, (std::vector<float>{3}));
  EXPECT_FALSE(finger.IsOnScreen());
  pointer.primaryHeld = true;
  // No frame is stepped after the button changes, so IsOnScreen asks the pointer source at the
  // time of the call.
  EXPECT_TRUE(finger.IsOnScreen());
}

// Without a tester of its own the finger casts the main camera's ray into the scene, and
// without a pointer source it reads the host's mouse.
class FingerDefaultsTest : public ::testing::Test {
 protected:
  FingerDefaultsTest() {
    host::Screen::SetSize(1000, 2000);
    host::SceneObject& view = engine_.GetScene().CreateObject("camera");
    // The tag is what makes this the main camera, whose ray the default hit test uses.
    view.SetTag(host::Camera::kMainCameraTag);
    view.GetTransform().SetPosition({0, 0, -10});
    view.AddComponent<host::Camera>();  // 10 units high, 5 wide: 200 pixels a unit
    // At 200 pixels a unit the centres lie 300 pixels either side of x = 500, at 200 and 800, with
    // a gap between the boxes.
    for (const auto& [name, x] : {std::pair{"left", -1.5f}, std::pair{"right", 1.5f}}) {
      host::SceneObject& box = engine_.GetScene().CreateObject(name);
      box.GetTransform().SetPosition({x, 0, 0});
      box.AddComponent<host::BoxCollider>();
    }
  }
  ~FingerDefaultsTest() override {
    host::Screen::SetSize(host::Screen::kReferenceWidth, host::Screen::kReferenceHeight);
  }

  host::Engine engine_;
  host::Input input_{engine_};
};

TEST_F(FingerDefaultsTest, EventsCarryTheObjectUnderTheMainCamerasRay) {
  Finger& finger = engine_.GetScene().CreateObject("input").AddComponent<Finger>(true);
  std::vector<std::string> clicked;
  std::vector<host::Vec3> points;
  finger.OnClick().Add(Finger::OnClickEvent::Handler::FromCallable(
      this, "click", [&](host::SceneObject* o, host::Vec3, host::Vec3 hitPos) {
        clicked.push_back(o != nullptr ? o->Name() : "-");
        points.push_back(hitPos);
      }));
  // The last tap goes through the gap: it still counts as a click, but with no object and a zero
  // hit point.
  for (const float x : {200.0f, 800.0f, 500.0f}) {
    input_.Injector().Tap({x, 1000});
    engine_.StepFrames(2);
  }
  EXPECT_EQ(clicked, (std::vector<std::string>{"left", "right", "-"}));
  ASSERT_EQ(points.size(), 3u);
  EXPECT_NEAR(points[0].x, -1.5f, 1e-4f);
  EXPECT_NEAR(points[0].z, -0.5f, 1e-4f);  // the box's near face
  EXPECT_EQ(points[2], host::Vec3{});
}

// The hit test is the collider's own shape: a tap inside a turned box's bounds but
// outside the box finds nothing, and a slide over the box reports the face's normal.
TEST_F(FingerDefaultsTest, TheTestIsTheCollidersOwnShapeWithTheFaceNormal) {
  // Turned by 45 degrees, the unit box reaches about 0.707 along each axis and covers the points
  // with |x| + |y| up to that. (0.6, 0.6) is within the bounds on each axis, but its sum of 1.2 is
  // far outside the box.
  engine_.GetScene().FindObjectByName("left")->GetTransform().SetEulerAngles({0, 0, 45});
  Finger& finger = engine_.GetScene().CreateObject("input").AddComponent<Finger>(true);
  std::vector<std::string> clicked;
  finger.OnClick().Add(Finger::OnClickEvent::Handler::FromCallable(
      this, "click", [&](host::SceneObject* o, host::Vec3, host::Vec3) { clicked.push_back(o != nullptr ? o->Name() : "-"); }));
  std::vector<RaycastHit> slides;
  finger.OnTouchMoved().Add(Finger::OnSlideEvent::Handler::FromCallable(
      this, "moved", [&](host::Vec3, host::Vec3, host::Vec3, const RaycastHit& hit) { slides.push_back(hit); }));
  // 200 pixels a unit from the centre (500, 1000): the box's centre is at x = 200, and
  // (0.6, 0.6) from it lies in the corner of its bounds, off the turned box.
  input_.Injector().Tap({320, 1120});
  engine_.StepFrames(2);
  input_.Injector().Tap({200, 1000});
  engine_.StepFrames(2);
  EXPECT_EQ(clicked, (std::vector<std::string>{"-", "left"}));

  input_.Injector().TouchDown({200, 1000});
  engine_.StepFrame();
  // Ten pixels are 0.05 units, so the touch stays on the box. It is also well under the click
  // tolerance of 50 seen at this screen size, yet the move is reported: the tolerance does not
  // filter slides.
  input_.Injector().TouchMove({210, 1000});
  engine_.StepFrame();
  input_.Injector().TouchUp({210, 1000});
  engine_.StepFrame();
  ASSERT_EQ(slides.size(), 1u);
  EXPECT_EQ(slides[0].SceneObject()->Name(), "left");
  // The turn is about the z axis, so the near face still looks straight back at the camera.
  EXPECT_NEAR(slides[0].normal.z, -1.0f, 1e-5f);
  // The distance counts from the near plane, not from the camera: the face at z = -0.5 is 9.5 from
  // the camera at z = -10, less the near clip distance.
  EXPECT_NEAR(slides[0].distance, 9.5f - host::Camera::Main()->NearClipPlane(), 1e-4f);
}

TEST_F(FingerDefaultsTest, WithoutTouchTheHostsMouseScrollsAndHolds) {
  Finger& finger = engine_.GetScene().CreateObject("input").AddComponent<Finger>(false);
  std::vector<std::pair<float, host::Vec2>> pinches;
  finger._OnPinchChanged().Add(Finger::OnPinchEvent::Handler::FromCallable(
      this, "pinch", [&](host::Vec2, float difference, host::Vec2 focal) { pinches.emplace_back(difference, focal); }));
  host::InputInjector& mouse = input_.Injector();
  // The pointer position becomes the focal point of the pinch that the wheel causes.
  mouse.PointerMove({120, 340});
  mouse.Scroll({0, -2});
  mouse.PressButton(host::InputInjector::MouseButton::Primary);
  mouse.ReleaseButton(host::InputInjector::MouseButton::Primary);
  engine_.StepFrame();
  // Stops here if nothing was recorded, since the first element is read next.
  ASSERT_EQ(pinches.size(), 1u);
  EXPECT_EQ(pinches[0].first, -2);
  EXPECT_EQ(pinches[0].second, (host::Vec2{120, 340}));
  EXPECT_TRUE(finger.IsOnScreen());  // a press and a release in one frame: held for one
  engine_.StepFrame();
  EXPECT_FALSE(finger.IsOnScreen());
  EXPECT_EQ(pinches.size(), 1u);  // the wheel turned only once
}

// Uses no fixture, so there is no engine or component. The instance is static, so components from
// earlier tests in the same process must have cleared it when they were destroyed. Asking for the
// input state then throws instead of answering false.
TEST(FingerInstanceTest, InputEnabledNeedsALiveComponent) {
  EXPECT_EQ(Finger::Instance(), nullptr);
  EXPECT_THROW(Finger::IsInputEnabled(), System::InvalidOperationException);
}

}  // namespace
}  // namespace Framework::Core
