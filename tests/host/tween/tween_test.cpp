/*
 * Checks single tweens from creation to death: the values they write, when their callbacks run and
 * what their handles report afterwards. A test typically makes a tween through the service, steps
 * the engine in frames of 0.1 s and compares the target with a value worked out from the elapsed
 * time. Linear easing is set where a midway value matters, since the default ease bends the path.
 * End values are often compared exactly, because a finished tween has to land on its end without
 * rounding error. The last test builds its own engine and service, as it must destroy the service
 * while tweens are live.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/log/log.h"
#include "host/math/color.h"
#include "host/math/quat.h"
#include "tests/host/tween/tween_fixture.h"

namespace host {
namespace {

using testing_support::ExpectNear;
using testing_support::TweenFixture;

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, MoveReachesTheEndExactlyAndCompletesOnce) {
  int completed = 0;
  int killed = 0;
  Tween move = tweens.Move(Target(), {10, -4, 2}, 1.0f)
                   .SetEase(Ease::Linear)
                   .OnComplete([&] { ++completed; })
                   .OnKill([&] { ++killed; });
  engine.StepFrames(5);
  ExpectNear(Target().Position(), {5, -2, 1});
  EXPECT_TRUE(move.IsPlaying());
  engine.StepFrames(5);
  EXPECT_EQ(Target().Position().x, 10.0f);
  EXPECT_EQ(Target().Position().y, -4.0f);
  EXPECT_EQ(completed, 1);
  // OnKill follows a natural end too, because a finished tween is removed unless auto-kill is
  // turned off.
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(move.IsActive());
  engine.StepFrames(3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  tweens.LocalMoveAxis(Target(), Axis::X, 8, 1.0f);
  engine.StepFrames(5);
  // OutQuad at half time gives 1 - (1 - 0.5) * (1 - 0.5) = 0.75 of the way.
  EXPECT_NEAR(Target().LocalPosition().x, 8 * 0.75f, 1e-4f);
}

// Made inside a frame, a tween counts its time from that moment: it ends a full
// duration later, not one frame early.
class StartsTweenOnFirstUpdate : public Component {
 public:
  explicit StartsTweenOnFirstUpdate(TweenService& tweens) : tweens_(tweens) {}
  Tween made;

 protected:
  void OnUpdate() override {
    // An ended tween is inactive, just like one never made, so done_ is what stops a later update
    // from making a second tween.
    if (!made.IsActive() && !done_)
      made = tweens_.Scale(GetTransform(), 3, 0.3f).OnComplete([this] { done_ = true; });
  }

 private:
  TweenService& tweens_;
  bool done_ = false;
};

TEST_F(TweenTest, TimeCountsFromTheFrameAfterCreation) {
  auto& maker = target.AddComponent<StartsTweenOnFirstUpdate>(tweens);
  engine.StepFrame();  // made here, at 0.1 s
  EXPECT_EQ(Target().LocalScale().x, 1.0f);
  engine.StepFrames(2);
  EXPECT_TRUE(maker.made.IsActive());
  engine.StepFrame();  // 0.4 s: 0.3 s after it was made
  EXPECT_FALSE(maker.made.IsActive());
  EXPECT_EQ(Target().LocalScale().x, 3.0f);
}

TEST_F(TweenTest, KillLeavesTheValueWhileCompleteJumpsToTheEnd) {
  SceneObject& other = NewObject("other");
  std::vector<std::string> calls;
  Tween killed = tweens.LocalMove(Target(), {4, 0, 0}, 1.0f)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { calls.push_back("killed:complete"); })
                     .OnKill([&] { calls.push_back("killed:kill"); });
  Tween completed = tweens.LocalMove(other.GetTransform(), {4, 0, 0}, 1.0f)
                        .SetEase(Ease::Linear)
                        .OnComplete([&] { calls.push_back("completed:complete"); })
                        .OnKill([&] { calls.push_back("completed:kill"); });
  engine.StepFrames(2);
  killed.Kill();
  completed.Complete();
  EXPECT_NEAR(Target().LocalPosition().x, 0.8f, 1e-5f);
  EXPECT_EQ(other.GetTransform().LocalPosition().x, 4.0f);
  // Kill skips OnComplete, while Complete runs OnComplete first and OnKill after it.
  EXPECT_EQ(calls, (std::vector<std::string>{"killed:kill", "completed:complete", "completed:kill"}));
  EXPECT_FALSE(killed.IsActive());
  EXPECT_FALSE(completed.IsActive());
  // Calls through dead handles do nothing.
  killed.Play();
  completed.Complete();
  engine.StepFrames(3);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndCountEveryLoop) {
  int steps = 0;
  int completed = 0;
  Tween yoyo = tweens.LocalMoveAxis(Target(), Axis::Y, 2, 0.4f)
                   .SetEase(Ease::Linear)
                   .SetLoops(3, LoopType::Yoyo)
                   .OnStepComplete([&] { ++steps; })
                   .OnComplete([&] { ++completed; });
  engine.StepFrames(4);
  EXPECT_NEAR(Target().LocalPosition().y, 2.0f, 1e-4f);
  EXPECT_EQ(yoyo.CompletedLoops(), 1);
  engine.StepFrames(1);
  EXPECT_NEAR(Target().LocalPosition().y, 1.5f, 1e-4f);  // on its way back
  engine.StepFrames(3);
  EXPECT_NEAR(Target().LocalPosition().y, 0.0f, 1e-4f);
  engine.StepFrames(4);
  EXPECT_EQ(Target().LocalPosition().y, 2.0f);  // an odd number of loops ends at the end
  // The last loop counts as a step too: three loops of 0.4 s fill the 1.2 s played, while
  // OnComplete waits for the end of them all.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RestartLoopsAndLoopsWithoutEnd) {
  int steps = 0;
  Tween forever =
      tweens.ScaleAxis(Target(), Axis::X, 2, 0.2f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] {
        ++steps;
      });
  engine.StepFrames(3);
  EXPECT_NEAR(Target().LocalScale().x, 1.5f, 1e-4f);  // a new loop, from the start again
  engine.StepFrames(20);
  EXPECT_TRUE(forever.IsPlaying());
  // 23 frames make 2.3 s, which holds eleven full loops of 0.2 s and half of a twelfth.
  EXPECT_EQ(steps, 11);
  EXPECT_EQ(forever.Duration(), std::numeric_limits<float>::infinity());
  // Completing a tween without end stops it at the end of its loop.
  forever.Complete();
  EXPECT_FALSE(forever.IsActive());
  EXPECT_EQ(Target().LocalScale().x, 2.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
  int started = 0;
  tweens.LocalMoveAxis(Target(), Axis::X, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.3f).OnStart([&] {
    ++started;
  });
  engine.StepFrames(2);
  Target().SetLocalPosition({5, 0, 0});  // moved by something else during the delay
  engine.StepFrame();
  // At 0.3 s the delay is used up but no time of the tween itself has been played, so OnStart
  // waits for the next frame.
  EXPECT_EQ(started, 0);
  engine.StepFrame();
  EXPECT_EQ(started, 1);
  // The tween runs from 5, not from the 0 at its creation: 0.1 of 0.5 s covers a fifth of the
  // remaining 5, giving 6. A start value read too early would give 2.
  EXPECT_NEAR(Target().LocalPosition().x, 6.0f, 1e-4f);
  engine.StepFrames(4);
  EXPECT_EQ(Target().LocalPosition().x, 10.0f);
  EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, PauseAndPlay) {
  Tween tween = tweens.LocalMoveAxis(Target(), Axis::X, 1, 1.0f).SetEase(Ease::Linear);
  tween.Pause();  // made paused
  engine.StepFrames(3);
  EXPECT_EQ(Target().LocalPosition().x, 0.0f);
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  engine.StepFrames(3);
  EXPECT_NEAR(Target().LocalPosition().x, 0.3f, 1e-5f);
  tween.Pause();
  engine.StepFrames(3);
  EXPECT_NEAR(Target().LocalPosition().x, 0.3f, 1e-5f);
  // Nine frames have passed, but only the three between Play and the second Pause count.
  EXPECT_NEAR(tween.Elapsed(), 0.3f, 1e-5f);
}

TEST_F(TweenTest, TimeScaleAndUnscaledTime) {
  SceneObject& free = NewObject("free");
  Tween fast = tweens.LocalMoveAxis(Target(), Axis::X, 1, 1.0f).SetEase(Ease::Linear).SetTimeScale(2);
  tweens.LocalMoveAxis(free.GetTransform(), Axis::X, 1, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
  engine.StepFrames(2);
  EXPECT_NEAR(Target().LocalPosition().x, 0.4f, 1e-5f);
  engine.Time().SetTimeScale(0);  // the game is paused
  engine.StepFrames(3);
  EXPECT_NEAR(Target().LocalPosition().x, 0.4f, 1e-5f);
  // Unscaled time ignores the engine's time scale, so this tween has played all five frames while
  // the scaled one stood still.
  EXPECT_NEAR(free.GetTransform().LocalPosition().x, 0.5f, 1e-5f);
  engine.Time().SetTimeScale(1);
  engine.StepFrames(3);
  // Two frames before the pause and three after it make 0.5 s, which the tween's own scale of 2
  // turns into its full 1 s.
  EXPECT_FALSE(fast.IsActive());
}

TEST_F(TweenTest, TargetDestroyedMidTweenIsKilledSilently) {
  int calls = 0;
  Tween tween = tweens.Move(Target(), {5, 5, 5}, 1.0f)
                    .OnUpdate([&] { ++calls; })
                    .OnComplete([&] { ++calls; })
                    .OnKill([&] { ++calls; });
  SceneObject& immediate = NewObject("immediate");
  Tween other = tweens.Scale(immediate.GetTransform(), 4, 1.0f);
  engine.StepFrames(2);
  const int before = calls;
  engine.GetScene().Destroy(target);
  engine.GetScene().DestroyImmediate(immediate);
  engine.StepFrames(2);
  // From here on only handles, counters and the service are read, since target now refers to a
  // destroyed object.
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(calls, before + 1);  // the frame of the deferred destroy still ran it once
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, OwnerAndLinkDeathsKillCustomTweens) {
  struct Holder : Tracked {
    float value = 0;
  };
  auto holder = std::make_unique<Holder>();
  Holder* raw = holder.get();
  // The last argument names the owner whose death ends the tween. The getter and setter hold a raw
  // pointer, so running them once after holder.reset() would touch freed memory.
  Tween owned = tweens.To([raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1.0f, 1.0f, raw);
  auto linked = std::make_unique<Holder>();
  Holder* link = linked.get();
  int linkedCalls = 0;
  Tween linkedTween = tweens.Scale(Target(), 2, 1.0f).SetLink(*link).OnUpdate([&linkedCalls, link] {
    link->value += 1;
    ++linkedCalls;
  });
  engine.StepFrames(2);
  holder.reset();
  linked.reset();
  engine.StepFrames(2);
  EXPECT_FALSE(owned.IsActive());
  EXPECT_FALSE(linkedTween.IsActive());
  // One call for each of the two frames before the link died. The scaled target is still alive, so
  // it is the link alone that stops this tween.
  EXPECT_EQ(linkedCalls, 2);
}

TEST_F(TweenTest, RewindRestartAndGoto) {
  Tween tween = tweens.LocalMoveAxis(Target(), Axis::X, 10, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
  engine.StepFrames(4);
  tween.Goto(0.7f);
  EXPECT_NEAR(Target().LocalPosition().x, 7.0f, 1e-4f);
  // Goto leaves the tween paused at the new time, although it was playing before the call.
  EXPECT_FALSE(tween.IsPlaying());
  tween.Rewind();
  EXPECT_EQ(Target().LocalPosition().x, 0.0f);
  tween.Restart();
  engine.StepFrames(10);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_TRUE(tween.IsActive());  // kept: auto-kill is off
  EXPECT_EQ(Target().LocalPosition().x, 10.0f);
  tween.Play();  // a complete tween does not play again by itself
  EXPECT_FALSE(tween.IsPlaying());
  tween.Restart();
  engine.StepFrames(5);
  EXPECT_NEAR(Target().LocalPosition().x, 5.0f, 1e-4f);
  int completed = 0;
  // Set only now, so the earlier completion is not counted and the single call must come from
  // Goto.
  tween.OnComplete([&] { ++completed; });
  tween.Goto(3.0f);  // past the end: completes
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Target().LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, KillAllAndCompleteAllOnATarget) {
  SceneObject& other = NewObject("other");
  int completed = 0;
  tweens.LocalMoveAxis(Target(), Axis::X, 3, 1.0f).OnComplete([&] { ++completed; });
  tweens.Scale(Target(), 2, 1.0f).OnComplete([&] { ++completed; });
  Tween untouched = tweens.Scale(other.GetTransform(), 2, 1.0f);
  engine.StepFrame();
  // A transform and its scene object both name the same target: CompleteAll is given the transform
  // here, KillAll the object below.
  EXPECT_EQ(tweens.CompleteAll(Target()), 2);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(Target().LocalScale().y, 2.0f);
  EXPECT_TRUE(untouched.IsActive());
  tweens.Scale(Target(), 5, 1.0f).OnComplete([&] { ++completed; });
  EXPECT_EQ(tweens.KillAll(target), 1);
  // KillAll runs no OnComplete, so the count stays at the two from CompleteAll.
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenTest, RotateModes) {
  SceneObject& full = NewObject("full");
  SceneObject& added = NewObject("added");
  Target().SetLocalEulerAngles({0, 0, 350});
  added.GetTransform().SetLocalEulerAngles({0, 0, 30});
  tweens.LocalRotate(Target(), {0, 0, 10}, 1.0f, RotateMode::Fast).SetEase(Ease::Linear);
  tweens.LocalRotate(full.GetTransform(), {0, 0, 720}, 1.0f, RotateMode::FullTurns).SetEase(Ease::Linear);
  tweens.LocalRotate(added.GetTransform(), {0, 0, 90}, 1.0f, RotateMode::AddToLocalAxes)
      .SetEase(Ease::Linear);
  engine.StepFrames(5);
  EXPECT_NEAR(Target().LocalEulerAngles().z, 0.0f, 1e-2f);             // 350 → 10 the short way, through 0
  EXPECT_NEAR(full.GetTransform().LocalEulerAngles().z, 0.0f, 1e-2f);  // one whole turn done
  // AddToLocalAxes treats the 90 as an amount to add, not a goal: 30 plus half of 90 is 75, and
  // the end is 120.
  EXPECT_NEAR(added.GetTransform().LocalEulerAngles().z, 75.0f, 1e-2f);
  engine.StepFrames(5);
  EXPECT_NEAR(Target().LocalEulerAngles().z, 10.0f, 1e-2f);
  // Two whole turns end where they began. Comparing rotations avoids an Euler angle that might
  // read just under 360 instead of 0.
  EXPECT_TRUE(Quat::Angle(full.GetTransform().LocalRotation(), Quat::Identity()) < 0.01f);
  EXPECT_NEAR(added.GetTransform().LocalEulerAngles().z, 120.0f, 1e-2f);
}

TEST_F(TweenTest, PunchAndShakeSwingAndComeBackToRest) {
  SceneObject& shaken = NewObject("shaken");
  Target().SetLocalScale({2, 2, 2});
  shaken.GetTransform().SetLocalPosition({1, 1, 0});
  float largest = 0;
  float widest = 0;
  tweens.PunchScale(Target(), {0.5f, 0.5f, 0}, 1.0f, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
    largest = std::max(largest, Target().LocalScale().x);
  });
  tweens.ShakePosition(shaken.GetTransform(), 1.0f, {0.3f, 0.3f, 0}, 20).OnUpdate([&] {
    const Vec3 p = shaken.GetTransform().LocalPosition();
    widest = std::max({widest, std::abs(p.x - 1), std::abs(p.y - 1)});
    EXPECT_EQ(p.z, 0.0f);
  });
  engine.StepFrames(10);
  EXPECT_NEAR(largest, 2.5f, 1e-4f);  // the full punch half-way through
  // A tolerance of 0 demands the exact rest value, so no trace of the swing may be left behind.
  // The same holds for the shaken position below.
  ExpectNear(Target().LocalScale(), {2, 2, 2}, 0);
  EXPECT_GT(widest, 0.05f);
  EXPECT_LE(widest, 0.3f);
  ExpectNear(shaken.GetTransform().LocalPosition(), {1, 1, 0}, 0);
}

TEST_F(TweenTest, ValueColourAndFadeTweens) {
  std::vector<float> seen;
  tweens.Value(10.0f, 20.0f, 0.2f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Color color{1, 0, 0, 1};
  Color faded{0.2f, 0.4f, 0.6f, 1};
  Vec2 point{0, 0};
  tweens.To([&] { return color; }, [&](Color c) { color = c; }, Color{0, 0, 1, 0}, 0.2f)
      .SetEase(Ease::Linear);
  // Fade reads the whole colour and writes it back with a new alpha, so it must use the current
  // colour on every frame. Keeping the one from the start would undo the change to r made between
  // the two frames.
  tweens.Fade([&] { return faded; }, [&](Color c) { faded = c; }, 0.0f, 0.2f).SetEase(Ease::Linear);
  tweens.To([&] { return point; }, [&](Vec2 p) { point = p; }, Vec2{2, 4}, 0.2f).SetEase(Ease::Linear);
  engine.StepFrame();
  faded.r = 0.9f;  // another change meanwhile survives the fade
  engine.StepFrame();
  EXPECT_EQ(seen, (std::vector<float>{15.0f, 20.0f}));
  EXPECT_TRUE(color == (Color{0, 0, 1, 0}));
  EXPECT_TRUE(faded == (Color{0.9f, 0.4f, 0.6f, 0}));
  EXPECT_EQ(point.y, 4.0f);
}

TEST_F(TweenTest, CurveEase) {
  // The curve reaches 1 at half time and holds it, so the target is at 4 after five frames and
  // still there after seven.
  const AnimationCurve hold{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
  tweens.LocalMoveAxis(Target(), Axis::X, 4, 1.0f).SetEase(hold);
  engine.StepFrames(5);
  EXPECT_NEAR(Target().LocalPosition().x, 4.0f, 1e-5f);
  engine.StepFrames(2);
  EXPECT_NEAR(Target().LocalPosition().x, 4.0f, 1e-5f);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensWhileTheyRun) {
  // A completion that starts the next step of a chain, and one that kills its own tween
  // while it is being run: the recycled slot must not be reused under the running one.
  tweens.SetCapacity(2, 0);
  std::vector<Tween> chain;
  int ends = 0;
  Tween first = tweens.Scale(Target(), 2, 0.2f);
  // The next step is made before first kills itself, and must survive that kill: ends reaches 1
  // only if the new tween plays to its own end.
  first.OnComplete([&] {
    chain.push_back(tweens.Scale(Target(), 1, 0.2f).OnComplete([&] { ++ends; }));
    first.Kill();
  });
  Tween self = tweens.LocalMoveAxis(Target(), Axis::X, 1, 1.0f);
  // The callback captures the handle by reference, so it is attached once self has been assigned.
  // It kills the tween on its first update, which means the move along Y is made just once.
  self.OnUpdate([&] {
    self.Kill();
    tweens.LocalMoveAxis(Target(), Axis::Y, 1, 0.1f);
  });
  engine.StepFrames(6);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Target().LocalScale().x, 1.0f);
  EXPECT_EQ(Target().LocalPosition().y, 1.0f);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, HandlesOfRecycledSlotsStayDead) {
  tweens.SetCapacity(1, 0);
  Tween old = tweens.Scale(Target(), 2, 0.1f);
  engine.StepFrame();
  EXPECT_FALSE(old.IsActive());
  // With a capacity of one, this tween is expected to take the slot that old has left, which makes
  // old.Kill() below a real test of whether a stale handle can reach it.
  Tween reused = tweens.Scale(Target(), 3, 0.5f);
  EXPECT_TRUE(reused.IsActive());
  old.Kill();
  EXPECT_TRUE(reused.IsActive());
  EXPECT_FALSE(Tween{}.IsActive());
}

TEST_F(TweenTest, ZeroDurationEndsOnItsFirstFrame) {
  int completed = 0;
  tweens.LocalMove(Target(), {1, 2, 3}, 0).OnComplete([&] { ++completed; });
  // A negative duration is treated like zero. Endless loops of no length could never use up a
  // frame, so this tween must end despite SetLoops(-1).
  tweens.LocalMoveAxis(Target(), Axis::Z, 9, -1).SetLoops(-1);
  engine.StepFrame();
  EXPECT_EQ(Target().LocalPosition().y, 2.0f);
  // The first tween writes 3 to z and the later one 9, so the one made last has the final word. It
  // leaves y alone, which keeps the 2.
  EXPECT_EQ(Target().LocalPosition().z, 9.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// Destroys the handle it holds a copy of when it is destroyed itself, the way a
// component captured in a callback may kill its own tweens on the way out.
struct KillsOnDestruction {
  Tween* victim;
  KillsOnDestruction(Tween* v) : victim(v) {}
  // Moving clears the source, so only the last holder kills the victim. Without this, the
  // temporary passed to OnComplete would kill it during setup. Declaring a move constructor also
  // removes copying, so the service has to accept callbacks that can only be moved.
  KillsOnDestruction(KillsOnDestruction&& other) noexcept : victim(std::exchange(other.victim, nullptr)) {}
  ~KillsOnDestruction() {
    if (victim != nullptr) victim->Kill();
  }
  // Does nothing when called: it only makes the struct usable as a callback, and the destructor
  // does the work.
  void operator()() const {}
};

TEST(TweenServiceTearDownTest, LiveTweensAndTheirCallbacksGoQuietly) {
  Engine engine;
  SceneObject& object = engine.GetScene().CreateObject("a");
  // Declared outside the inner scope so that the handle outlives the service and can be queried
  // after it is gone.
  Tween other;
  int kills = 0;
  {
    TweenService tweens(engine);
    EXPECT_EQ(&TweenService::Of(engine), &tweens);
    other = tweens.Scale(object.GetTransform(), 2, 1.0f).OnKill([&] { ++kills; });
    // Destroying this callback during tear-down calls Kill on the other tween while the service is
    // itself being destroyed. That call must neither crash nor run OnKill.
    tweens.Move(object.GetTransform(), {1, 1, 1}, 1.0f).OnComplete(KillsOnDestruction(&other));
    engine.StepFrame();
  }
  EXPECT_EQ(kills, 0);  // tear-down is silent
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(TweenService::TryOf(engine), nullptr);
  // The engine must still step once the service is gone, with nothing left in it that calls back
  // into the dead service.
  engine.StepFrame();
}

}  // namespace
}  // namespace host
