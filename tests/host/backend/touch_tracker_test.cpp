/*
 * Feeds presses, moves and releases to a TouchTracker and compares the full, ordered list of
 * touches it reports, then checks how Letterbox fits a canvas into an output and maps points both
 * ways. The tracker reports through the BackendEvents pointer it is given, so each case creates
 * its recorder first.
 */
#include "host/backend/touch_tracker.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/backend/letterbox.h"

namespace host {
namespace {

// The defaulted equality lets whole lists be compared, so order, ids and positions are all checked
// at once.
struct Recorded {
  int finger;
  TouchPhase phase;
  Vec2 position;
  friend bool operator==(const Recorded&, const Recorded&) = default;
};

class RecordingEvents : public BackendEvents {
 public:
  void OnTouch(int fingerId, TouchPhase phase, Vec2 canvasPosition) override {
    touches.push_back({fingerId, phase, canvasPosition});
  }
  void OnBackKey() override {}
  void OnQuit() override {}
  std::vector<Recorded> touches;
};

// The flag is part of the key: the mouse and device finger 0 share the number 0 and differ only in
// it.
const PointerKey kMouse{true, 0};
PointerKey Finger(int64_t id) { return {false, id}; }

TEST(TouchTracker, FingersTakeTheLowestFreeIdAndKeepItUntilRelease) {
  RecordingEvents events;
  TouchTracker tracker(&events);
  tracker.Down(Finger(900), {1, 1}, true);
  tracker.Down(Finger(-5), {2, 2}, true);
  tracker.Move(Finger(900), {3, 3});
  tracker.Up(Finger(900), {4, 4});
  // Finger -5 still holds id 1, so the mouse gets 0 and the next finger gets 2.
  tracker.Down(kMouse, {5, 5}, true);   // id 0 is free again
  tracker.Down(Finger(0), {6, 6}, true);  // a device finger 0 is not the mouse
  const std::vector<Recorded> expected = {
      {0, TouchPhase::Began, {1, 1}}, {1, TouchPhase::Began, {2, 2}}, {0, TouchPhase::Moved, {3, 3}},
      {0, TouchPhase::Ended, {4, 4}}, {0, TouchPhase::Began, {5, 5}}, {2, TouchPhase::Began, {6, 6}}};
  EXPECT_EQ(events.touches, expected);
  EXPECT_EQ(tracker.ActiveCount(), 3);
}

TEST(TouchTracker, PressOutsideTheCanvasIsNoTouchAtAll) {
  RecordingEvents events;
  TouchTracker tracker(&events);
  tracker.Down(kMouse, {-10, 5}, false);
  // The refused press left nothing held, so moving onto the canvas does not start a touch.
  tracker.Move(kMouse, {5, 5});
  tracker.Up(kMouse, {5, 5});
  EXPECT_TRUE(events.touches.empty());
}

TEST(TouchTracker, LostReleaseAndFocusLossEndEveryHeldFinger) {
  RecordingEvents events;
  TouchTracker tracker(&events);
  tracker.Down(kMouse, {1, 1}, true);
  tracker.Move(kMouse, {2, 2});
  // The old touch is ended first, at its last known position {2, 2} rather than at the new press.
  tracker.Down(kMouse, {3, 3}, true);  // the release in between never arrived
  tracker.Down(Finger(7), {4, 4}, true);
  // Cancels are also reported at the last known position of each finger.
  tracker.CancelAll();
  tracker.Up(Finger(7), {5, 5});  // already canceled: nothing more
  const std::vector<Recorded> expected = {
      {0, TouchPhase::Began, {1, 1}},    {0, TouchPhase::Moved, {2, 2}},
      {0, TouchPhase::Ended, {2, 2}},    {0, TouchPhase::Began, {3, 3}},
      {1, TouchPhase::Began, {4, 4}},    {0, TouchPhase::Canceled, {3, 3}},
      {1, TouchPhase::Canceled, {4, 4}}};
  EXPECT_EQ(events.touches, expected);
  EXPECT_EQ(tracker.ActiveCount(), 0);
}

TEST(TouchTracker, FingersBeyondTheLimitAreDropped) {
  RecordingEvents events;
  TouchTracker tracker(&events);
  // The <= presses one finger more than the limit; that one gets no id and no event.
  for (int i = 0; i <= TouchTracker::kMaxFingers; ++i) tracker.Down(Finger(i), {}, true);
  EXPECT_EQ(tracker.ActiveCount(), TouchTracker::kMaxFingers);
  EXPECT_EQ(events.touches.size(), static_cast<size_t>(TouchTracker::kMaxFingers));
}

TEST(Letterbox, FitsTheCanvasUniformlyAndCentresIt) {
  struct Case {
    Vec2 canvas;
    Vec2 output;
    Rect viewport;
    float scale;
  };
  // For the landscape case the scale is the smaller of 1920 / 1080 and 1080 / 1920, 0.5625. The
  // width becomes 1080 * 0.5625 = 607.5, and half of the remaining 1312.5 is the left bar, 656.25.
  // An empty output keeps scale 1.
  const Case cases[] = {
      {{1080, 1920}, {540, 960}, {0, 0, 540, 960}, 0.5f},         // same shape
      {{1080, 1920}, {1920, 1080}, {656.25f, 0, 607.5f, 1080}, 0.5625f},  // landscape: side bars
      {{1080, 1920}, {1080, 2400}, {0, 240, 1080, 1920}, 1.0f},   // taller: bars above and below
      {{1080, 1920}, {0, 0}, {0, 0, 0, 0}, 1.0f},                 // minimised window
  };
  for (const Case& c : cases) {
    const Letterbox box = Letterbox::Fit(c.canvas, c.output);
    EXPECT_EQ(box.viewport, c.viewport) << c.output.x << "x" << c.output.y;
    EXPECT_FLOAT_EQ(box.scale, c.scale);
  }
  const Letterbox sides = Letterbox::Fit({1080, 1920}, {1920, 1080});
  // {100, 200} goes to {712.5, 112.5} and back.
  EXPECT_EQ(sides.ToCanvas(sides.ToOutput(Vec2{100, 200})), Vec2(100, 200));
  // The viewport's bottom left corner is the canvas's bottom left corner.
  EXPECT_EQ(sides.ToCanvas({656.25f, 1080}), Vec2(0, 1920));
}

}  // namespace
}  // namespace host
