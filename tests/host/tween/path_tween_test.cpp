/*
 * Drives path tweens frame by frame and compares the target with a separately built
 * CatmullRomPath. A tween starts from where its target stands, so the position is set before the
 * tween is created and the first waypoint is left out of the list. The number given to Path is a
 * duration until SetSpeedBased makes it a speed. The expected values rest on frames of 0.1
 * seconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/log/log.h"
#include "tests/host/tween/tween_fixture.h"

namespace host {
namespace {

using testing_support::ExpectNear;
using testing_support::TweenFixture;

// Two pieces of a walk chained end to end, the second lifted to start where the first ends.
const std::vector<Vec3> kFirstPiece{{0, 0, 0}, {1.5f, 3, 0}, {-1, 6, 0}, {0.5f, 9, 0}, {0, 12, 0}};
const std::vector<Vec3> kSecondPiece{{0, 12, 0}, {-2, 14, 0}, {1, 17, 0}, {0, 20, 0}};

// Needs at least one point, since it starts copying at the second.
std::vector<Vec3> WithoutFirst(const std::vector<Vec3>& points) { return {points.begin() + 1, points.end()}; }

class PathTweenTest : public TweenFixture {};

TEST_F(PathTweenTest, WalkMovesAtAnEvenSpeedExactlyAlongTheLookUpCurve) {
  // The game measures a piece and places things at distances on it with its own
  // CatmullRomPath through all the waypoints; the walker goes from where it stands
  // through the rest. Both must be the same curve.
  constexpr float kSpeed = 6.3f;
  const CatmullRomPath lookup(kFirstPiece);
  Target().SetPosition(kFirstPiece[0]);
  int completed = 0;
  Tween walk = tweens.Path(Target(), WithoutFirst(kFirstPiece), kSpeed).SetSpeedBased().OnComplete([&] {
    ++completed;
  });
  EXPECT_EQ(walk.PathLength(), lookup.Length());
  EXPECT_FLOAT_EQ(walk.Duration(), lookup.Length() / kSpeed);

  Vec3 previous = Target().Position();
  int frames = 0;
  // The frame limit keeps a walk that never completes from hanging the test.
  while (walk.IsActive() && frames < 100) {
    engine.StepFrame();
    ++frames;
    // The last frame would overshoot, so the expected distance stops at the path's length. That
    // frame covers less than a full step, which is why the even-speed check below leaves it out.
    const float walked = std::min(kSpeed * 0.1f * static_cast<float>(frames), lookup.Length());
    ExpectNear(Target().Position(), lookup.PointAtDistance(walked), 1e-4f);
    if (walked < lookup.Length()) {
      EXPECT_NEAR(Vec3::Distance(previous, Target().Position()), kSpeed * 0.1f, kSpeed * 0.1f * 0.02f)
          << "frame " << frames;
    }
    previous = Target().Position();
  }
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Target().Position().x, 0.0f);
  EXPECT_EQ(Target().Position().y, 12.0f);
}

TEST_F(PathTweenTest, PiecesChainFromTheCompletionCallback) {
  int piecesDone = 0;
  Target().SetPosition(kFirstPiece[0]);
  // The second walk is created inside the first one's completion callback, when the target already
  // stands on the last waypoint of the first piece, which is also the start of the second.
  tweens.Path(Target(), WithoutFirst(kFirstPiece), 10.0f).SetSpeedBased().OnComplete([&] {
    ++piecesDone;
    tweens.Path(Target(), WithoutFirst(kSecondPiece), 10.0f).SetSpeedBased().OnComplete([&] {
      ++piecesDone;
    });
  });
  const float total = CatmullRomPath(kFirstPiece).Length() + CatmullRomPath(kSecondPiece).Length();
  // The extra 0.3 seconds, three frames, leave room for each piece to end partway through a frame.
  engine.StepSeconds(total / 10.0f + 0.3f);
  EXPECT_EQ(piecesDone, 2);
  ExpectNear(Target().Position(), kSecondPiece.back(), 0);
}

TEST_F(PathTweenTest, TimeScaleSpeedsTheWalkUp) {
  Tween walk = tweens.Path(Target(), WithoutFirst(kFirstPiece), 5.0f).SetSpeedBased();
  walk.SetTimeScale(1.5f);
  // Four frames of 0.1 s at scale 1.5 make 0.6 s of tween time, and 0.6 s at speed 5 is a distance
  // of 3.
  engine.StepFrames(4);
  EXPECT_NEAR(walk.Elapsed(), 0.6f, 1e-5f);
  ExpectNear(Target().Position(), CatmullRomPath(kFirstPiece).PointAtDistance(3.0f), 1e-4f);
}

TEST_F(PathTweenTest, LocalPathsClosedPathsAndOrientation) {
  SceneObject& parent = NewObject("parent");
  parent.GetTransform().SetPosition({100, 0, 0});
  SceneObject& child = engine.GetScene().CreateObject("child", &parent);
  const std::vector<Vec3> up{{0, 5, 0}, {0, 10, 0}};
  PathOptions options;
  options.local = true;
  options.orientation = PathOrientation::Planar;
  tweens.Path(child.GetTransform(), up, 1.0f, options);
  const std::vector<Vec3> loop{{2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  PathOptions closed;
  closed.closed = true;
  Tween round = tweens.Path(Target(), loop, 1.0f, closed);
  // Half of the one-second duration: the child is 5 up its 10-unit line in local space, while its
  // world x keeps the parent's 100.
  engine.StepFrames(5);
  ExpectNear(child.GetTransform().LocalPosition(), {0, 5, 0}, 1e-3f);
  EXPECT_NEAR(child.GetTransform().Position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(child.GetTransform().LocalEulerAngles().z, 90.0f, 1e-2f);  // right axis along +y
  // The square's four sides add up to 8, and a curve through the same corners is longer than those
  // straight chords.
  EXPECT_GT(round.PathLength(), 8.0f);
  engine.StepFrames(5);
  // At the full second the closed path is back at its starting point, compared without tolerance.
  ExpectNear(Target().Position(), {0, 0, 0}, 0);
}

TEST_F(PathTweenTest, SpeedOnlyForPaths) {
  LogCapture log;
  tweens.Scale(Target(), 2, 1.0f).SetSpeedBased();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Only path tweens"));
  // A speed of zero gives no usable duration, as length / 0 has no finite value. The tween logs a
  // warning and is no longer active after one frame.
  Tween stopped = tweens.Path(Target(), kFirstPiece, 0).SetSpeedBased();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "speed above zero"));
  engine.StepFrame();
  EXPECT_FALSE(stopped.IsActive());
}

}  // namespace
}  // namespace host
