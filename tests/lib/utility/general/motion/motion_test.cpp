/*
 * Checks the accelerating mover, number grouping, visibility callbacks, unit conversion, JSON
 * writing and path helpers against worked values. The mover is driven frame by frame: MoveTo or
 * MoveRelative sets a destination, then Tick takes the current position and returns the next one,
 * which the caller feeds back in. The visibility test steps a whole engine, since its callbacks
 * run during frames; the rest call the helpers directly.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/render/camera.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"
#include "lib/utility/general/motion/move_to_target_accelerated.h"
#include "lib/utility/general/motion/small_helpers.h"

namespace Kovra::Utils::X32556 {
namespace {

TEST(MoveToTargetAcceleratedTest, AcceleratesUnderTheCapAndEndsExactlyOnTheDestination) {
  // The second argument caps the speed and the third is the acceleration, so one tick from rest
  // gives 80 / 60, about 1.33 units per second.
  MoveToTargetAccelerated mover(1.0f, 600.0f, 80.0f);
  const float dt = 1.0f / 60.0f;
  host::Vec3 position{};
  mover.MoveTo({1000.0f, 0.0f, 0.0f});
  position = mover.Tick(position, dt);
  EXPECT_FLOAT_EQ(mover.Speed(), 80.0f * dt);
  float previous = mover.Speed();
  position = mover.Tick(position, dt);
  EXPECT_FLOAT_EQ(mover.Speed() - previous, 80.0f * dt);
  int frames = 2;
  // The limit turns a mover that fails to arrive into a failed check below rather than an endless
  // loop.
  while (mover.IsActive() && frames < 100000) {
    position = mover.Tick(position, dt);
    EXPECT_LE(mover.Speed(), 600.0f);
    ++frames;
  }
  EXPECT_FALSE(mover.IsActive());
  EXPECT_EQ(position.x, 1000.0f);
  mover.Tick(position, dt);
  EXPECT_EQ(mover.Speed(), 0.0f);  // reset on the tick after arrival
}

TEST(MoveToTargetAcceleratedTest, CloseDestinationsArriveAtOnceAndRelativeMovesShiftTheDestination) {
  MoveToTargetAccelerated mover(1.0f, 100.0f, 600.0f);
  mover.MoveTo({0.01f, 0.0f, 0.0f});
  // Accelerating at 600 for 0.1 s gives 60 units per second and a step of 6, far past 0.01, so the
  // tick has to stop on the destination itself.
  EXPECT_EQ(mover.Tick({}, 0.1f), (host::Vec3{0.01f, 0.0f, 0.0f}));
  EXPECT_FALSE(mover.IsActive());

  mover.MoveRelative({0.0f, 0.0f, 10.0f}, 50.0f);  // idle: from the current position
  EXPECT_EQ(mover.Destination(), (host::Vec3{0.01f, 0.0f, 10.0f}));
  mover.Tick({0.01f, 0.0f, 0.0f}, 0.1f);
  EXPECT_TRUE(mover.IsZoomingIn());
  mover.MoveRelative({0.0f, 0.0f, 5.0f}, 50.0f);  // moving: from the old destination
  EXPECT_EQ(mover.Destination(), (host::Vec3{0.01f, 0.0f, 15.0f}));
  mover.Stop();
  EXPECT_FALSE(mover.IsActive());
  EXPECT_EQ(mover.Destination(), mover.Tick(mover.Destination(), 0.1f));
}

TEST(NumberSpacingTest, GroupsThousandsWithSpacesOrCommas) {
  struct Case {
    int32_t value;
    const char* spaced;
    const char* commas;
  };
  // The spaced form puts a leading space before positive four and five digit values, splits off at
  // most two groups, and leaves negatives ungrouped. The minimum int32_t is included because
  // negating it overflows.
  for (const Case& c : {Case{999, "999", "999"}, Case{-5000, "-5000", "-5,000"}, Case{1234, " 1 234", "1,234"},
                        Case{12345, " 12 345", "12,345"}, Case{1234567, "1 234 567", "1,234,567"},
                        Case{1234567890, "1234 567 890", "1,234,567,890"},
                        Case{std::numeric_limits<int32_t>::min(), "-2147483648", "-2,147,483,648"}}) {
    EXPECT_EQ(NumberSpacing::AddSpaceBetweenThousand(c.value), c.spaced) << c.value;
    EXPECT_EQ(NumberSpacing::AddCommaBetweenThousand(c.value), c.commas) << c.value;
  }
}

TEST(FrustumListenerTest, ReportsEnteringAndLeavingTheView) {
  host::Engine engine;
  host::SceneObject& cameraObject = engine.GetScene().CreateObject("Main Camera");
  cameraObject.SetTag(host::Camera::kMainCameraTag);
  cameraObject.AddComponent<host::Camera>();
  host::SceneObject& thing = engine.GetScene().CreateObject("thing");
  thing.AddComponent<host::SpriteRenderer>(host::Sprite::Shape("s", host::ShapeKind::Circle, {10, 10}));
  auto& listener = thing.AddComponent<FrustumListener>();
  std::vector<std::string> calls;
  listener.OnBecameVisibleAction = [&] { calls.push_back("visible"); };
  listener.OnBecameInvisibleAction = [&] { calls.push_back("invisible"); };
  engine.StepFrames(2);
  EXPECT_TRUE(listener.IsVisible());
  thing.GetTransform().SetPosition({1000.0f, 0.0f, 0.0f});
  engine.StepFrame();
  // Three frames give just two calls, since the actions run on a change of visibility and not once
  // per frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"visible", "invisible"}));
}

}  // namespace
}  // namespace Kovra::Utils::X32556

namespace Kovra::Utils {
namespace {

// The smallest speed whose product with the factor is exactly the wanted float, if any.
float SpeedGiving(float product, float factor) {
  // Division rounds, so the product can miss by a little; stepping to neighbouring floats closes
  // the gap. After eight misses the last try is returned, so the caller must check the product
  // itself.
  float speed = product / factor;
  for (int i = 0; i < 8 && speed * factor != product; ++i) {
    speed = speed * factor < product ? std::nextafter(speed, 1e9f) : std::nextafter(speed, -1e9f);
  }
  return speed;
}

TEST(UnitConvertorTest, SpeedsRoundHalvesToEvenAndTextsAreWholeNumbers) {
  // 2.5 has to be hit exactly: a tie goes to the even 2, whereas 2.5000002 would give 3.
  const float speed = SpeedGiving(2.5f, UnitConvertor::kYardsPerSecondToKPH);
  ASSERT_EQ(speed * UnitConvertor::kYardsPerSecondToKPH, 2.5f);
  EXPECT_EQ(UnitConvertor::ToKPH(speed), 2);
  EXPECT_EQ(UnitConvertor::RoundToEvenInt(3.5f), 4);
  EXPECT_EQ(UnitConvertor::RoundToEvenInt(-2.5f), -2);
  EXPECT_EQ(UnitConvertor::ToMPH(10.0f), 20);
  // Casting an out of range float or NaN to int32_t is undefined in C++, so the expected results
  // are the largest value and 0.
  EXPECT_EQ(UnitConvertor::RoundToEvenInt(1e20f), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(UnitConvertor::RoundToEvenInt(std::nanf("")), 0);
  EXPECT_FLOAT_EQ(UnitConvertor::ToMeters(10.0f), 9.144f);
  EXPECT_EQ(UnitConvertor::ToPercentageString(0.256f), "26%");
  struct Size {
    int64_t bytes;
    const char* text;
  };
  // Sizes round up to whole units of 1048576 bytes, so one byte more gives 2MB. Adding 1048575
  // before dividing would overflow for the largest int64_t.
  for (const Size s : {Size{0, "0MB"}, Size{1, "1MB"}, Size{1048576, "1MB"}, Size{1048577, "2MB"},
                       Size{-1, "0MB"}, Size{std::numeric_limits<int64_t>::max(), "8796093022208MB"}}) {
    EXPECT_EQ(UnitConvertor::ToDataSizeString(s.bytes), s.text) << s.bytes;
  }
}

TEST(Vector3ConverterTest, WritesXYZInOrderAndRefusesToRead) {
  nlohmann::ordered_json out;
  EXPECT_TRUE(X4523::Vector3Converter::CanConvert<host::Vec3>());
  EXPECT_FALSE(X4523::Vector3Converter::CanConvert<host::Vec2>());
  X4523::Vector3Converter::WriteJson(out, {1.0f, -2.5f, 0.0f});
  EXPECT_EQ(out.dump(), R"({"x":1.0,"y":-2.5,"z":0.0})");
  EXPECT_THROW(X4523::Vector3Converter::ReadJson(out), System::NotImplementedException);
}

TEST(PathUtilTest, JoinsPathsAndCutsTheLastExtension) {
  using TansyTools::Utils::PathUtil;
  const std::vector<std::string> parts{"a", "b/", "c.txt"};
  EXPECT_EQ(PathUtil::Combine(parts), "a/b/c.txt");
  const std::vector<std::string> restart{"a", "/abs", "x"};
  // A part starting with a slash drops what came before it, here "a".
  EXPECT_EQ(PathUtil::Combine(restart), "/abs/x");
  EXPECT_EQ(PathUtil::Combine({}), std::nullopt);
  EXPECT_EQ(PathUtil::RemoveExtension("archive.tar.gz"), "archive.tar");
  // The dot belongs to the directory, so there is no extension to cut.
  EXPECT_EQ(PathUtil::RemoveExtension("dir.d/file"), "dir.d/file");
  EXPECT_EQ(PathUtil::RemoveExtension(""), std::nullopt);
  const Attributex::ConditionalHideAttribute hide("enabled", 3, true);
  EXPECT_EQ(hide.ConditionalSourceField2, "");
  EXPECT_EQ(hide.ConditionalSourceFieldInt, 3);
}

}  // namespace
}  // namespace Kovra::Utils
