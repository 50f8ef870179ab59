/*
 * Checks the parking rules as plain geometry: how a character's offset from a zone decides the
 * parking mode, how the overlap is cut down to the next character, and how rectangles become
 * scales and clip rects or are read from scene transforms. Rectangles are given by centre and size
 * with y pointing up, so an edge is the centre plus or minus half the size. Most cases are tables
 * of offsets from one fixed zone. The perfect streak lives in static state, so its test resets it
 * before and after use.
 */
#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "gameplay/park/char_cut_rule.h"
#include "gameplay/park/parking_rule.h"
#include "gameplay/park/perfect_streak_manager.h"
#include "gameplay/park/rectangle_adapters.h"
#include "gameplay/park/rectangle_extractor.h"
#include "gameplay/park/rectangle_intersector.h"
#include "gameplay/park/rectangle_thresholders.h"
#include "host/engine/engine.h"
#include "host/scene/scene_object.h"
#include "host/ui/rect_transform.h"

namespace {

// Two squares of this side touch when their centres are exactly 1.875 apart on one axis, which is
// the limit the overlap cases are built around.
constexpr float kFull = 1.875f;

Rectangle CharAt(float x, float y, float side = kFull) { return Rectangle(x, y, side, side); }
const Rectangle kZone(0.0f, 20.0f, kFull, kFull);

// dx and dy are offsets from the zone's centre, added to it when the character is built.
struct DecisionCase {
  const char* name;
  float dx, dy;
  ParkingMode expected;
};

TEST(ParkDecision, ModesByOffset) {
  const DecisionCase cases[] = {
      {"equal centres", 0.0f, 0.0f, ParkingMode::Perfect},
      {"distance exactly threshold", 0.3f, 0.4f, ParkingMode::Perfect},
      {"a hair over threshold", 0.0f, 0.5001f, ParkingMode::Good},
      {"deep but overlapping", 1.8f, 0.0f, ParkingMode::Good},
      {"edges touching horizontally", kFull, 0.0f, ParkingMode::Missed},
      {"edges touching vertically", 0.0f, -kFull, ParkingMode::Missed},
      {"far away", 5.0f, 5.0f, ParkingMode::Missed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecideParkingMode(CharAt(kZone.X + c.dx, kZone.Y + c.dy), kZone, 0.5f), c.expected) << c.name;
  }
}

TEST(ParkDecision, NotANumberDistanceIsGood) {
  // Overlap holds only for numbers, so a NaN centre also reads as a miss; a NaN threshold
  // is the way a distance comparison fails while overlapping.
  EXPECT_EQ(DecideParkingMode(CharAt(0.1f, 20.0f), kZone, std::numeric_limits<float>::quiet_NaN()),
            ParkingMode::Good);
}

TEST(RectangleOverlap, UsesBothSizesForUnequalRectangles) {
  // A small character whose centre lies inside a big zone's edge band still overlaps.
  const Rectangle small(0.0f, 0.0f, 0.45f, 0.45f);
  // The half widths add up to 0.225 + 0.9375 = 1.1625, more than the centre distance of 1, so the
  // two overlap. Judging by the small width alone would give 0.45 and a miss. Both argument orders
  // must agree.
  const Rectangle big(1.0f, 0.0f, kFull, kFull);
  EXPECT_TRUE(Rectangle::AreOverlapped(small, big));
  EXPECT_TRUE(Rectangle::AreOverlapped(big, small));
}

// expectedSide stands for width and height alike, since the default filters give a square. The
// flags run top, bottom, left, right here, unlike the CutInfo constructor.
struct CutCase {
  const char* name;
  Rectangle character;
  float expectedSide;
  bool top, bottom, left, right;
};

// The shorter overlap side sets the square: 0.3 up and 0.5 right leaves 1.375 by 1.575, so the
// side is 1.375. An overlap 0.2 high falls under the minimum and comes out as 0.45. The flags name
// the sides where the character stuck out of the zone.
TEST(CharCut, DefaultFiltersKeepASquareNeverBelowTheMinimum) {
  const CutCase cases[] = {
      {"0.3 to the left", CharAt(-0.3f, 20.0f), 1.575f, false, false, true, false},
      {"0.3 up and 0.5 right", CharAt(0.5f, 20.3f), 1.375f, true, false, false, true},
      {"overlap only 0.2 high", CharAt(0.0f, 20.0f - 1.675f), 0.45f, false, true, false, false},
      {"cut from a small character", CharAt(0.2f, 20.1f, 0.9f), 0.7f, true, false, false, true},
  };
  for (const auto& c : cases) {
    Rectangle zone = kZone;
    // Intersect throws for unequal sizes, so the zone takes the size of each case's character.
    zone.Width = zone.Height = c.character.Width;
    const CutResult r = CutCharacter(c.character, zone, CutFilters{});
    EXPECT_NEAR(r.Rectangle.Width, c.expectedSide, 1e-4f) << c.name;
    EXPECT_NEAR(r.Rectangle.Height, c.expectedSide, 1e-4f) << c.name;
    EXPECT_EQ(r.CutInfo.Top, c.top) << c.name;
    EXPECT_EQ(r.CutInfo.Bottom, c.bottom) << c.name;
    EXPECT_EQ(r.CutInfo.Left, c.left) << c.name;
    EXPECT_EQ(r.CutInfo.Right, c.right) << c.name;
  }
}

TEST(CharCut, OverlapIsCentredHalfwayAndFiltersKeepTheUncutEdge) {
  // Overlap of a character 0.3 to the left: 1.575 wide, centred halfway between centres.
  const CutResult raw = RectangleIntersector::Intersect(CharAt(-0.3f, 20.0f), kZone);
  EXPECT_NEAR(raw.Rectangle.X, -0.15f, 1e-5f);
  EXPECT_NEAR(raw.Rectangle.Width, 1.575f, 1e-5f);
  EXPECT_NEAR(raw.Rectangle.Height, kFull, 1e-5f);

  // The square rule cuts the height; with Left cut only, the bottom edge stays.
  const CutResult square = RectangleRatioThresholder::ApplyThreshold(raw, 1.0f);
  EXPECT_NEAR(square.Rectangle.Height, 1.575f, 1e-5f);
  EXPECT_NEAR(square.Rectangle.Y - square.Rectangle.Height / 2, raw.Rectangle.Y - raw.Rectangle.Height / 2, 1e-5f);
  EXPECT_NEAR(raw.Rectangle.Height, kFull, 1e-5f) << "the given result stays unchanged";

  // A 0.2-high overlap cut at the bottom grows upwards to 0.45 with its top edge kept.
  const CutResult thin = RectangleIntersector::Intersect(CharAt(0.0f, 20.0f - 1.675f), kZone);
  const CutResult raised = RectangleSizeThresholder::ApplyThreshold(thin, 0.45f, 0.45f);
  EXPECT_NEAR(raised.Rectangle.Y + 0.225f, thin.Rectangle.Y + thin.Rectangle.Height / 2, 1e-5f);
}

TEST(CharCut, FiltersCanBeSwitchedOff) {
  // With both switches off the plain overlap comes through: 1.575 wide but still 1.875 high, so
  // neither the square rule nor the minimum has touched it.
  const CutResult r = CutCharacter(CharAt(-0.3f, 20.0f), kZone, CutFilters{false, false, 1.0f});
  EXPECT_NEAR(r.Rectangle.Width, 1.575f, 1e-5f);
  EXPECT_NEAR(r.Rectangle.Height, kFull, 1e-5f);
}

TEST(CharCut, PreconditionsRaise) {
  // The first call breaks the equal size rule, 1 against 1.875; the second has equal sizes that
  // merely touch, which does not count as overlapping.
  EXPECT_THROW(RectangleIntersector::Intersect(CharAt(0.0f, 20.0f, 1.0f), kZone), System::InvalidOperationException);
  EXPECT_THROW(RectangleIntersector::Intersect(CharAt(kFull, 20.0f), kZone), System::InvalidOperationException);
  // The text is compared here because EXPECT_THROW checks just the type. Were nothing thrown, this
  // block would pass silently, so the check above is needed as well.
  try {
    RectangleIntersector::Intersect(CharAt(kFull, 20.0f), kZone);
  } catch (const System::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(),
                 "Rectangle must be equal dimensions and they must be overlapped.\nAreOverlapped:False, "
                 "EqualDimensions:True");
  }
  // With left and right both cut there is no uncut edge on that axis to hold in place, and the
  // thresholder throws instead of choosing one.
  CutResult opposite;
  opposite.CutInfo.Left = opposite.CutInfo.Right = true;
  EXPECT_THROW(RectangleSizeThresholder::ApplyThreshold(opposite, 1, 1), System::InvalidOperationException);
}

TEST(SharedTypes, TextsAndDeepClone) {
  // Every set flag is followed by a comma and a space, the last one too, so the trailing separator
  // is part of the expected text.
  EXPECT_EQ(CutInfo(true, false, false, true).ToString(), "Top, Left, ");
  // The constructor takes (top, right, bottom, left), not the property order.
  const CutInfo ctor(false, true, false, false);
  EXPECT_TRUE(ctor.Right);
  EXPECT_FALSE(ctor.Bottom);
  EXPECT_EQ(CutInfo().ToString(), "");
  EXPECT_EQ(Rectangle(1.5f, -2, 0.45f, 3).ToString(), "x:1.5, y:-2, w:0.45, h:3");

  CutResult source(Rectangle(1, 2, 3, 4), CutInfo(true, false, false, false));
  // The changes go into the nested rectangle and cut info, so a clone that shared either of them
  // with its source would fail here.
  CutResult clone = source.Clone();
  clone.Rectangle.X = 9;
  clone.CutInfo.Top = false;
  EXPECT_EQ(source.Rectangle.X, 1);
  EXPECT_TRUE(source.CutInfo.Top);
  EXPECT_EQ(source.ToString(), "Result:x:1, y:2, w:3, h:4, CuttedAt:Top, ");
}

TEST(RectangleAdapters, ScaleAndClipRect) {
  const RectangleScaleAdapter scale;
  // The scale is the size divided by the full side on each axis: 0.9375 / 1.875 = 0.5.
  const host::Vec2 s = scale.GetScale(Rectangle(0, 0, 0.9375f, 1.875f), kFull, kFull);
  EXPECT_FLOAT_EQ(s.x, 0.5f);
  EXPECT_FLOAT_EQ(s.y, 1.0f);
  // A side longer than the full one, 2 against 1.875, is refused, and so is a side of zero.
  EXPECT_THROW(scale.GetScale(Rectangle(0, 0, 2, 1), kFull, kFull), System::InvalidOperationException);
  EXPECT_THROW(scale.GetScale(Rectangle(0, 0, 0, 1), kFull, kFull), System::InvalidOperationException);

  // The right half of a 2 x 2 whole at the origin.
  const Rectangle clip = RectangleClipRectAdapter().GetClipRect(Rectangle(0.5f, 0, 1, 2), host::Vec2(0, 0), 2, 2);
  EXPECT_FLOAT_EQ(clip.X, 0.5f);
  EXPECT_FLOAT_EQ(clip.Y, 0.0f);
  EXPECT_FLOAT_EQ(clip.Width, 0.5f);
  EXPECT_FLOAT_EQ(clip.Height, 1.0f);
}

// The whole is centred on the clip's transform in the world: the same right half of a
// whole that sits under a moved parent.
TEST(RectangleAdapters, ClipRectAroundATransform) {
  host::Engine engine;
  host::SceneObject& parent = engine.GetScene().CreateObject("Parent");
  parent.GetTransform().SetPosition({10, 4, 0});
  host::SceneObject& clipObject = engine.GetScene().CreateObject("Clip");
  clipObject.SetParent(&parent);
  clipObject.GetTransform().SetLocalPosition({0, 1, 0});
  // The clip object's world centre is (10, 4) + (0, 1) = (10, 5), so the whole runs from 9 to 11
  // and the rectangle's left edge at 10 lies halfway along it.
  const Rectangle clip =
      RectangleClipRectAdapter().GetClipRect(Rectangle(10.5f, 5, 1, 2), clipObject.GetTransform(), 2, 2);
  EXPECT_FLOAT_EQ(clip.X, 0.5f);
  EXPECT_FLOAT_EQ(clip.Y, 0.0f);
  EXPECT_FLOAT_EQ(clip.Width, 0.5f);
  EXPECT_FLOAT_EQ(clip.Height, 1.0f);
}

// World or local centre with the rectangle's own size, whatever the scale above it.
TEST(RectangleExtractorTest, CentreAndUnscaledSize) {
  host::Engine engine;
  host::SceneObject& parent = engine.GetScene().CreateObject("Parent");
  parent.GetTransform().SetPosition({3, 7, 0});
  parent.GetTransform().SetLocalScale({2, 2, 1});
  host::SceneObject& child = engine.GetScene().CreateObject("Child");
  child.SetParent(&parent);
  child.GetTransform().SetLocalPosition({1, 0.5f, 0});
  host::RectTransform& rect = child.AddComponent<host::RectTransform>();
  rect.SetSize({1.5f, 0.75f});
  rect.SetAnchoredPosition({1, 0.5f});

  // The parent's scale counts for the centre, 3 + 2 * 1 = 5 and 7 + 2 * 0.5 = 8, but the size
  // stays 1.5 by 0.75 instead of being doubled.
  const Rectangle world = RectangleExtractor::ExtractRectangle(rect);
  EXPECT_FLOAT_EQ(world.X, 5.0f);
  EXPECT_FLOAT_EQ(world.Y, 8.0f);
  EXPECT_FLOAT_EQ(world.Width, 1.5f);
  EXPECT_FLOAT_EQ(world.Height, 0.75f);
  const Rectangle local = RectangleExtractor::ExtractLocalRectangle(rect);
  EXPECT_FLOAT_EQ(local.X, 1.0f);
  EXPECT_FLOAT_EQ(local.Y, 0.5f);
  EXPECT_FLOAT_EQ(local.Width, 1.5f);

  // This form takes the centre from the transform and the size from the caller.
  const Rectangle sized = RectangleExtractor::ExtractRectangle(child.GetTransform(), ::Size(0.45f, 0.5f));
  EXPECT_FLOAT_EQ(sized.X, 5.0f);
  EXPECT_FLOAT_EQ(sized.Height, 0.5f);
}

TEST(PerfectStreak, RegrowsOnEveryEighth) {
  PerfectStreakManager::ResetStreak();
  int reached = 0;
  for (int i = 1; i <= 17; ++i) {
    PerfectStreakManager::OnPerfect();
    if (PerfectStreakManager::IsMaxStreakReached()) ++reached;
  }
  // The streak stands at a multiple of eight at the 8th and 16th perfect, hence two hits in 17,
  // and the count runs on past eight without wrapping.
  EXPECT_EQ(reached, 2);
  EXPECT_EQ(PerfectStreakManager::GetStreakCount(), 17);
  PerfectStreakManager::ResetStreak();
  // Zero is a multiple of eight too, but an empty streak must not count as reached.
  EXPECT_FALSE(PerfectStreakManager::IsMaxStreakReached());
}

}  // namespace
