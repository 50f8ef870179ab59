/*
 * Checks a broad set of helpers: damped movement, filters, random values, interception, rotation
 * blending, scene lookups, dates and text settings. Most cases are plain calls with results worked
 * out by hand, and several helpers change their arguments by reference, so consecutive assertions
 * build on each other. The random tests draw from the shared generator, which is seeded once at
 * their start. Scene tests build a small tree whose sibling order decides which match is found
 * first.
 */
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/math/quat.h"
#include "host/render/camera.h"
#include "host/scene/scene_object.h"
#include "host/util/random.h"
#include "lib/utility/geometry/curves/util.h"

namespace {

namespace U = Kovra::Utils::G7782::Util;
using host::Vec2;
using host::Vec3;

TEST(UtilTest, AnglesAndDampedMoves) {
  // In the damped moves the last argument is a range around the target in which the step shrinks
  // with the distance. From 9 to 10 with step 1 and range 2 the scale is 1/2, giving 9.5. The
  // scale never drops below 0.125: with step 0.4 and range 20 it would be 0.05, but the move is
  // 0.4 · 0.125 = 0.05, giving 9.05. The tiny negative angles matter because adding a full turn
  // rounds to exactly that turn in float, which must still come out as 0.
  const struct {
    const char* name;
    float got, want;
  } cases[] = {
      {"fix -30", U::FixAngleDegrees(-30), 330},
      {"fix 720", U::FixAngleDegrees(720), 0},
      {"plus-minus 180", U::FixAnglePlusMinusDegrees(180), -180},
      {"radians", U::FixAngleRadians(-1), U::TwoPi - 1},
      {"tiny negative degrees", U::FixAngleDegrees(-1e-6f), 0},
      {"tiny negative radians", U::FixAngleRadians(-1e-7f), 0},
      {"plus-minus radians", U::FixAnglePlusMinusRadians(4), 4 - U::TwoPi},
      {"outside range", U::MoveTowardsWithDamping(0, 10, 4, 2), 4},
      {"half range", U::MoveTowardsWithDamping(9, 10, 4, 2), 10},
      {"half range, step halved", U::MoveTowardsWithDamping(9, 10, 1, 2), 9.5f},
      {"floor scale", U::MoveTowardsWithDamping(9.99f, 10, 4, 2), 10},
      {"floor scale small step", U::MoveTowardsWithDamping(9.0f, 10, 0.4f, 20), 9.05f},
      {"downwards", U::MoveTowardsWithDamping(10, 0, 4, 0), 6},
      {"at target", U::MoveTowardsWithDamping(3, 3, 4, 2), 3},
      {"angle short way", U::MoveTowardsAngleDegreesWithDamping(350, 10, 5, 0), 355},
      {"angle wraps", U::MoveTowardsAngleDegreesWithDamping(355, 10, 5, 0), 0},
      {"remap", U::Remap(5, 0, 10, 100, 200), 150},
      {"remap clamps", U::Remap(50, 0, 10, 100, 200), 200},
      {"perc", U::ScaleFromPerc(50), 1.5f},
      {"perc clamped", U::ScaleFromPercClamped(-300), 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.name;
  Vec3 v{0, 0, 5};
  // Each axis moves on its own by at most 2: x stops at its target 1, y gets to -2, and z is left
  // alone.
  U::MoveTowardsVector3XY(v, {1, -3, 0}, 2);
  EXPECT_EQ(v, (Vec3{1, -2, 5}));
  // Continues from the previous result; now z takes part as well and goes from 5 to 3.
  U::MoveTowardsVector3(v, {1, -3, 0}, 2);
  EXPECT_EQ(v, (Vec3{1, -3, 3}));
  Vec2 v2{0, 0};
  U::MoveTowardsVector2WithDamping(v2, {10, -10}, 4, 2);
  EXPECT_EQ(v2, (Vec2{4, -4}));
}

TEST(UtilTest, FiltersAndClamps) {
  float value = 10, old = 0;
  // The new value is 10 · 0.25 + 0 · 0.75 = 2.5, and it is written to both arguments so that the
  // next call continues from it.
  U::FilterValue(value, old, 0.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_FLOAT_EQ(old, 2.5f);
  Vec3 vec{4, 4, 4}, oldVec{0, 0, 8};
  // The XY form passes z through unfiltered and stores it as the old value too; the full form
  // below blends it to (4 + 8) / 2 = 6.
  U::FilterVector3XY(vec, oldVec, 0.5f);
  EXPECT_EQ(vec, (Vec3{2, 2, 4}));
  EXPECT_EQ(oldVec, vec);
  vec = {4, 4, 4};
  oldVec = {0, 0, 8};
  U::FilterVector3(vec, oldVec, 0.5f);
  EXPECT_EQ(vec, (Vec3{2, 2, 6}));
  float f = 0.5f;
  // The return value tells whether the limit was reached: 0.5 - 0.5 hits 0, while 0.2 + 0.5 stays
  // short of the upper one.
  EXPECT_TRUE(U::SubClamp(f, 0.5f));
  EXPECT_FLOAT_EQ(f, 0);
  f = 0.2f;
  EXPECT_FALSE(U::AddClamp(f, 0.5f));
  EXPECT_FLOAT_EQ(f, 0.7f);
  EXPECT_EQ(U::RemapToVector3XY(5, 0, 10, {0, 0, 7}, {10, 10, 9}), (Vec3{5, 5, 7}));
}

TEST(UtilTest, RandomValues) {
  // A fixed seed makes the draws the same on every run, so the checks on sawTop and sawHigh cannot
  // fail by chance from one run to the next.
  host::Random::Shared().Seed(11);
  EXPECT_EQ(U::RandRange(3, 3), 3);
  bool sawTop = false;
  for (int i = 0; i < 500; ++i) {
    const int r = U::RandRange(1, 3);
    EXPECT_GE(r, 1);
    EXPECT_LE(r, 3);
    sawTop |= r == 3;
    // A full turn is excluded, as it would be the same angle as 0.
    EXPECT_LT(U::RandAngleDegrees(), 360);
    EXPECT_LE(U::RandInsideUnitCircle().Magnitude(), 1.0f);
    EXPECT_NEAR(U::RandOnUnitCircle().Magnitude(), 1.0f, 1e-5f);
  }
  EXPECT_TRUE(sawTop) << "the upper bound is inclusive";

  // Bounds at the int range's ends: the inclusive top needs no int above it.
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Some of these spans hold more values than an int can count: kMin to kMax has 2³², so a width
  // computed in int would overflow.
  const std::pair<int, int> ranges[] = {{0, kMax}, {kMax - 1, kMax}, {kMin, kMax}, {kMin, kMin + 1}, {-1, kMax}};
  for (const auto& [low, high] : ranges) {
    bool sawHigh = false;
    for (int i = 0; i < 200; ++i) {
      const int r = U::RandRange(low, high);
      ASSERT_GE(r, low) << low << ".." << high;
      ASSERT_LE(r, high) << low << ".." << high;
      sawHigh |= r == high;
    }
    // Only a range of two values is sure enough to show its top within 200 draws. The subtraction
    // is done in 64 bits because kMax - kMin does not fit an int.
    if (int64_t{high} - low == 1) {
      EXPECT_TRUE(sawHigh) << low << ".." << high;
    }
  }
}

TEST(UtilTest, InterceptUsesTheShotSpeed) {
  // A target at (10, 0) moving up at 5; a shot at speed 5√5 meets it at t = 1, at (10, 5).
  const Vec3 hit = U::GetInterceptPositionXY({0, 0, 3}, 5 * std::sqrt(5.0f), {10, 0, 9}, {0, 5, 0});
  EXPECT_NEAR(hit.x, 10, 1e-4f);
  EXPECT_NEAR(hit.y, 5, 1e-4f);
  EXPECT_EQ(hit.z, 0);
  const Vec3 dir = U::GetInterceptDirectionXY({0, 0, 0}, 5 * std::sqrt(5.0f), {10, 0, 0}, {0, 5, 0});
  EXPECT_EQ(dir, Vec3(Vec3{2, 1, 0}.Normalized()));
  // A target that outruns the shot: aim at where it is now.
  EXPECT_EQ(U::GetInterceptPositionXY({0, 0, 0}, 1, {10, 0, 0}, {10, 0, 0}), (Vec3{10, 0, 0}));
  // The facing vector has length 2, so a result of 1 shows that both directions are normalised
  // first.
  EXPECT_FLOAT_EQ(U::DotFacingPoint({0, 0, 0}, {2, 0, 0}, {5, 0, 0}), 1);
}

TEST(UtilTest, RotationsAndBlends) {
  const Vec3 r = U::RotateXYDegrees({1, 0, 5}, 90);
  EXPECT_NEAR(r.x, 0, 1e-6f);
  EXPECT_NEAR(r.y, 1, 1e-6f);
  EXPECT_EQ(r.z, 0);
  EXPECT_NEAR(U::ToAngleDegrees({0, 1}), 90, 1e-4f);
  EXPECT_EQ(U::NormalizedXY({3, 4, 9}), (Vec3{0.6f, 0.8f, 0}));
  const host::Quat q = host::Quat::AngleAxis(30, {0, 0, 1});
  EXPECT_EQ(U::GetAngularVelocityForRotationBlend(q, q), Vec3::Zero());
  const Vec3 w = U::GetAngularVelocityForRotationBlend(host::Quat::Identity(), host::Quat::AngleAxis(10, {0, 1, 0}));
  // A blend over 10 degrees gives 500 · 10 / 20 = 250 degrees, about 4.363 in radians; the reverse
  // blend must only flip the sign.
  EXPECT_NEAR(w.y, 500 * 10 / 20.0f * 0.017453292f, 1e-3f);
  const Vec3 back = U::GetAngularVelocityForRotationBlend(host::Quat::AngleAxis(10, {0, 1, 0}), host::Quat::Identity());
  EXPECT_NEAR(back.y, -w.y, 1e-3f);
}

TEST(UtilTest, SceneLookupsAndTransforms) {
  host::Engine engine;
  host::Scene& scene = engine.GetScene();
  host::SceneObject& root = scene.CreateObject("root");
  host::SceneObject& a = scene.CreateObject("a", &root);
  host::SceneObject& b = scene.CreateObject("b", &root);
  // Both objects called "target" lie at the same depth; the one under a is found because a was
  // created before b.
  host::SceneObject& deep = scene.CreateObject("target", &a);
  scene.CreateObject("target", &b);
  EXPECT_EQ(U::FindSubObject(&root, "target"), &deep);
  // The search includes the object it starts from, compares case, and gives null for a null start.
  EXPECT_EQ(U::FindSubObject(&root, "root"), &root);
  EXPECT_EQ(U::FindSubObject(&root, "Target"), nullptr);
  EXPECT_EQ(U::FindSubObject(nullptr, "a"), nullptr);
  EXPECT_EQ(U::GetImmediateChildren(root.GetTransform()).size(), 2u);

  // The only renderer so far is a grandchild, so it is found. Once b has one too, b wins although
  // the branch of a comes first.
  auto& far = deep.AddComponent<host::MeshRenderer>();
  EXPECT_EQ(U::GetFirstComponentInChildren<host::MeshRenderer>(root), &far);
  auto& near = b.AddComponent<host::MeshRenderer>();
  EXPECT_EQ(U::GetFirstComponentInChildren<host::MeshRenderer>(root), &near) << "an immediate child first";
  EXPECT_EQ(U::GetModelRenderers(root).size(), 2u);
  // The lookup stops at an object that has the component. With no Camera anywhere on the way up,
  // it ends at the topmost transform instead.
  EXPECT_EQ(&U::GetRootPrefab<host::MeshRenderer>(deep.GetTransform()), &deep.GetTransform());
  EXPECT_EQ(&U::GetRootPrefab<host::Camera>(deep.GetTransform()), &root.GetTransform());

  root.GetTransform().SetLocalScale({2, 3, 4});
  U::SetLocalScale(a.GetTransform(), 5);
  // Only the x scales are multiplied up the chain, 2 · 5 · 1 = 10; the root's 3 and 4 on the other
  // axes have no effect.
  EXPECT_FLOAT_EQ(U::GetGlobalScaleQuick(deep.GetTransform()), 10);
  EXPECT_FLOAT_EQ(U::SetPosY(b.GetTransform(), 7), 7);
  EXPECT_FLOAT_EQ(b.GetTransform().Position().y, 7);
  U::CopyFrom(deep.GetTransform(), b.GetTransform(), false);
  EXPECT_EQ(deep.GetTransform().Position(), b.GetTransform().Position());
  U::SetLayerRecursively(&root, 5);
  EXPECT_EQ(deep.Layer(), 5);
  U::SetLayerRecursively(&root, std::string("Water"));
  EXPECT_EQ(deep.Layer(), 4);
  host::LogCapture log;
  U::SetLayerRecursively(&root, std::string("No Such Layer"));
  EXPECT_EQ(deep.Layer(), 4) << "an unknown name changes nothing";
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
  // The suffix is removed only at the very end of the name.
  EXPECT_EQ(U::RemoveCloneSuffix("Ship(Clone)"), "Ship");
  EXPECT_EQ(U::RemoveCloneSuffix("Ship(Clone) 2"), "Ship(Clone) 2");
}

TEST(UtilTest, DatesSettingsAndText) {
  using namespace std::chrono;
  EXPECT_EQ(U::GetEasterSunday(2024), year{2024} / March / 31);
  EXPECT_EQ(U::GetEasterSunday(2025), year{2025} / April / 20);
  EXPECT_EQ(U::GetEasterSunday(2019), year{2019} / April / 21);
  // 32767 is the largest year std::chrono::year can represent, so it is the last one accepted;
  // zero and negative years are refused as well.
  EXPECT_TRUE(U::GetEasterSunday(32767).ok());
  for (const int outside : {40000, 32768, 0, -5}) {
    EXPECT_THROW(U::GetEasterSunday(outside), System::ArgumentOutOfRangeException) << outside;
  }

  U::SettingsDictionary dic{{"lives", " 5 "}, {"speed", "1.5"}, {"bad", "lots"}, {"on", "TRUE"}};
  int i = 9;
  // Surrounding blanks are ignored. Text that is no number sets 0 instead of keeping the old
  // value, while a missing key leaves the variable as it was.
  U::OverrideInt(dic, "lives", i);
  EXPECT_EQ(i, 5);
  U::OverrideInt(dic, "bad", i);
  EXPECT_EQ(i, 0);
  // The assignment runs before the call and passes i itself, so 3 is the value that must survive.
  U::OverrideInt(dic, "missing", i = 3);
  EXPECT_EQ(i, 3);
  float f = 0;
  U::OverrideFloat(dic, "speed", f);
  EXPECT_FLOAT_EQ(f, 1.5f) << "read the same on every locale";
  bool b = false;
  U::OverrideBool(dic, "on", b);
  EXPECT_TRUE(b);
  U::OverrideBool(dic, "bad", b);
  EXPECT_FALSE(b);
  EXPECT_EQ(U::ToHexString(255), "FF");
  // Negative numbers show their 32-bit two's complement pattern.
  EXPECT_EQ(U::ToHexString(-1), "FFFFFFFF");
  const std::vector<int> source{1, 2, 3};
  std::vector<int> copy = U::Clone(source);
  copy[0] = 9;
  EXPECT_EQ(source[0], 1);
}

}  // namespace
