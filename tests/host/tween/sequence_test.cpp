/*
 * Checks the order and timing of sequences, timelines built from tweens, intervals and callbacks,
 * by stepping the engine in frames of 0.1 s and reading the results afterwards. Callbacks made by
 * Note write to a journal that is compared as a whole, so a wrong order fails as surely as a wrong
 * time. Step makes linear tweens, which keeps positions proportional to the time played and lets
 * expected values be worked out by hand. A tween is made by the service first and then handed to a
 * sequence, which runs it from there on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/log/log.h"
#include "tests/host/tween/tween_fixture.h"

namespace host {
namespace {

using testing_support::TweenFixture;

class SequenceTest : public TweenFixture {
 protected:
  // Notes "label@time" with the engine's clock, to check when things happen.
  TweenCallback Note(std::string label) {
    // The clock is read when the callback runs, not when Note is called. Adding 0.5 before the
    // cast rounds to the nearest tenth, so a summed time just under 0.3 s still gives "@3".
    return [this, label = std::move(label)] {
      journal.push_back(label + "@" + std::to_string(static_cast<int>(engine.Time().Time() * 10 + 0.5f)));
    };
  }
  Tween Step(Axis axis, float to, float seconds) {
    return tweens.LocalMoveAxis(Target(), axis, to, seconds).SetEase(Ease::Linear);
  }

  std::vector<std::string> journal;  // times in tenths of a second
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksKeepTheirTimes) {
  Sequence s = tweens.CreateSequence();
  // Before the prepend, x runs from 0 to 0.3, y is joined at 0 and ends at 0.5, the interval ends
  // at 0.7 and z starts at 0.1. PrependInterval then shifts everything by 0.1, inserted items
  // included, so "at-0.4" fires at 0.5 and the total is 0.8.
  s.AppendCallback(Note("begin"))
      .Append(Step(Axis::X, 1, 0.3f).OnComplete(Note("x")))
      .Join(Step(Axis::Y, 1, 0.5f).OnComplete(Note("y")))
      .AppendInterval(0.2f)
      .AppendCallback(Note("after-interval"))
      .Insert(0.1f, Step(Axis::Z, 1, 0.1f).OnStart(Note("z-start")))
      .InsertCallback(0.4f, Note("at-0.4"))
      .PrependInterval(0.1f);
  s.OnComplete(Note("done"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.8f);
  engine.StepFrames(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"begin@1", "z-start@2", "x@4", "at-0.4@5", "y@6",
                                               "after-interval@8", "done@8"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, StepsStartFromWhereThePreviousStepEnded) {
  Sequence s = tweens.CreateSequence();
  s.Append(Step(Axis::X, 4, 0.2f)).Append(Step(Axis::X, 2, 0.2f));
  engine.StepFrames(3);
  // At 0.3 s the second step is half done, and 4 to 2 gives 3. Had it kept the position from its
  // creation, 0, this would be 1.
  EXPECT_NEAR(Target().LocalPosition().x, 3.0f, 1e-4f);
  engine.StepFrame();
  EXPECT_EQ(Target().LocalPosition().x, 2.0f);
}

TEST_F(SequenceTest, LargeStepStillRunsEveryStepInOrder) {
  Sequence s = tweens.CreateSequence();
  s.Append(Step(Axis::X, 4, 0.05f)).AppendCallback(Note("between")).Append(Step(Axis::X, 6, 0.05f));
  s.OnComplete(Note("done"));
  engine.StepFrame();
  EXPECT_EQ(Target().LocalPosition().x, 6.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"between@1", "done@1"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  Sequence s = tweens.CreateSequence();
  s.Append(Step(Axis::X, 2, 0.2f)).Append(Step(Axis::Y, 2, 0.2f)).SetLoops(2, LoopType::Yoyo);
  engine.StepFrames(4);
  EXPECT_EQ(Target().LocalPosition().y, 2.0f);
  engine.StepFrame();
  // 0.5 s is 0.1 s into the backward loop: y is halfway down, while x waits for its own part.
  EXPECT_NEAR(Target().LocalPosition().y, 1.0f, 1e-4f);
  EXPECT_EQ(Target().LocalPosition().x, 2.0f);
  engine.StepFrames(3);
  EXPECT_EQ(Target().LocalPosition().x, 0.0f);
  EXPECT_EQ(Target().LocalPosition().y, 0.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayCallbacksAndSteps) {
  Sequence s = tweens.CreateSequence();
  s.AppendCallback(Note("loop")).Append(Step(Axis::X, 1, 0.2f)).SetLoops(3);
  engine.StepFrames(3);
  EXPECT_NEAR(Target().LocalPosition().x, 0.5f, 1e-4f);
  engine.StepFrames(3);
  // Loops begin at 0, 0.2 and 0.4 s; the first frame covers the first 0.1 s.
  EXPECT_EQ(journal, (std::vector<std::string>{"loop@1", "loop@2", "loop@4"}));
  EXPECT_EQ(Target().LocalPosition().x, 1.0f);
}

TEST_F(SequenceTest, KillingTheSequenceKillsWhatItOwnsAndCompletingItEndsEverything) {
  SceneObject& other = NewObject("other");
  Sequence killed = tweens.CreateSequence();
  Tween inner = Step(Axis::X, 5, 1.0f);
  killed.Append(inner);
  Sequence completed = tweens.CreateSequence();
  int ends = 0;
  completed.Append(tweens.Scale(other.GetTransform(), 3, 0.5f))
      .AppendCallback([&] { ++ends; })
      .Append(tweens.Scale(other.GetTransform(), 2, 0.5f));
  completed.OnComplete([&] { ++ends; });
  engine.StepFrame();
  killed.Kill();
  completed.Complete();
  EXPECT_FALSE(inner.IsActive());
  EXPECT_EQ(other.GetTransform().LocalScale().x, 2.0f);
  // Complete also runs the callback between the two steps, not just OnComplete.
  EXPECT_EQ(ends, 2);
  engine.StepFrames(3);
  EXPECT_NEAR(Target().LocalPosition().x, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, ATargetDyingInsideKillsTheWholeSequenceSilently) {
  SceneObject& doomed = NewObject("doomed");
  int calls = 0;
  Sequence s = tweens.CreateSequence();
  s.Append(Step(Axis::X, 1, 0.2f)).Append(tweens.Scale(doomed.GetTransform(), 2, 0.2f)).AppendCallback([&] {
    ++calls;
  });
  s.OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  engine.StepFrame();
  engine.GetScene().DestroyImmediate(doomed);
  engine.StepFrames(5);
  EXPECT_FALSE(s.IsActive());
  // Even OnKill stays silent when a target dies, though the target's own step had not begun.
  EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, OwnedTweensAndStartedSequencesRefuseChanges) {
  LogCapture log;
  Sequence s = tweens.CreateSequence();
  Tween inner = Step(Axis::X, 1, 0.5f);
  s.Append(inner);
  inner.Pause();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "run by its sequence"));
  engine.StepFrame();
  Tween refused = Step(Axis::Y, 1, 0.5f);
  s.Append(refused);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "once it has started"));
  Sequence other = tweens.CreateSequence();
  other.Append(inner);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "can join a sequence"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  engine.StepFrames(4);
  EXPECT_EQ(Target().LocalPosition().x, 1.0f);
  // A refused tween goes on playing by itself.
  EXPECT_TRUE(refused.IsPlaying());
  // It was made at 0.1 s and has played 0.4 of its 0.5 s.
  EXPECT_NEAR(Target().LocalPosition().y, 0.8f, 1e-4f);
}

TEST_F(SequenceTest, SequencesNest) {
  Sequence inner = tweens.CreateSequence();
  inner.Append(Step(Axis::X, 1, 0.2f)).AppendCallback(Note("inner"));
  Sequence outer = tweens.CreateSequence();
  outer.AppendInterval(0.1f).Append(inner).Append(Step(Axis::Y, 1, 0.1f));
  outer.OnComplete(Note("outer"));
  engine.StepFrames(4);
  EXPECT_EQ(Target().LocalPosition().x, 1.0f);
  EXPECT_EQ(Target().LocalPosition().y, 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"inner@3", "outer@4"}));
}

}  // namespace
}  // namespace host
