/*
 * Checks small value helpers for colours, random draws, timestamps, callbacks, enum flags,
 * rectangles, rotations and vectors. The tests call a helper and compare its result with one
 * worked out by hand, using a tolerance where floating point rounding matters. Parsing a colour
 * also reports problems through the log, so that test captures it and checks both the returned
 * colour and the message.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>

#include "host/log/log.h"
#include "host/math/quat.h"
#include "host/util/random.h"
#include "lib/utility/general/colors/callbacks.h"
#include "lib/utility/general/colors/color_extensions.h"
#include "lib/utility/general/colors/date_time_extention.h"
#include "lib/utility/general/colors/general_extensions_values.h"
#include "lib/utility/general/colors/numeric_extensions.h"
#include "lib/utility/general/colors/random_extensions.h"

namespace CX = Kovra::Extensions::ColorExtensions;
namespace GE = Kovra::Extensions::General::GeneralExtensions;
namespace EM = Kovra::Extensions::ExtensionMethods;
using host::Color;
using host::Vec3;

namespace {

TEST(ColorExtensions, TextsTruncateAndReportBadComponents) {
  // 0.5 x 255 is 127.5, which is cut to 127 and not rounded to 128.
  EXPECT_EQ(CX::ColorToString({1.0f, 0.5f, 0.0f, 1.0f}, ';'), "255;127;0;255");
  host::LogCapture log;
  // Three components instead of four reject the whole text, while a single unreadable component,
  // as below, only sets its own channel to 0.
  EXPECT_EQ(CX::StringToColor("255;0;0", ';'), Color::Clear());
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Not enough colour components! [255;0;0]"));
  EXPECT_EQ(CX::StringToColor("255;x;0;255", ';'), (Color{1, 0, 0, 1}));
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Error decoding green from x"));
  // Spaces and a plus sign are accepted and a fifth component is ignored. 256 does not fit a
  // channel, so blue becomes 0 and is reported.
  EXPECT_EQ(CX::StringToColor(" +255 ;0;256;0;9", ';'), (Color{1, 0, 0, 0}));
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Error decoding blue from 256"));
  // A channel that is not a number truncates to 0, as one below 0 does.
  EXPECT_EQ(CX::ToColor32Truncated({std::numeric_limits<float>::quiet_NaN(), -1.0f, 2.0f, 0.5f}),
            (host::Color32{0, 0, 255, 127}));
}

TEST(ColorExtensions, PositionInBoundsCubeAndApproximateEquality) {
  // The box has its centre at 0 and reaches 1 to each side, so a position p maps to (p + 1) / 2.
  // That turns 0, 1 and 3 into 0.5, 1 and 2: points outside the box are not clamped.
  const host::Bounds box{{0, 0, 0}, {1, 1, 1}};
  EXPECT_EQ(CX::GetColorFromPositionInBounds({0, 1, 3}, box), (Color{0.5f, 1.0f, 2.0f, 1.0f}));
  const auto cube = CX::GetColorCube(2);
  ASSERT_EQ(cube.size(), 2u);
  EXPECT_EQ(cube[1][0][1], (Color{0.5f, 1.0f, 0.5f, 1.0f}));
  EXPECT_TRUE(CX::Approximately(Color{0.3f, 0.2f, 0.1f, 1}, Color{0.3000001f, 0.2f, 0.1f, 1}));
  EXPECT_FALSE(CX::Approximately(Color{0.3f, 0.2f, 0.1f, 1}, Color{0.301f, 0.2f, 0.1f, 1}));
  EXPECT_FALSE(CX::Approximately(host::Color32{1, 2, 3, 4}, host::Color32{1, 2, 3, 5}));
  // The false flag leaves alpha out of the multiplication, and the 2 shows that channels may go
  // above 1.
  EXPECT_EQ(CX::Multiply({0.5f, 0.5f, 0.5f, 0.5f}, 4.0f, false), (Color{2, 2, 2, 0.5f}));
}

TEST(RandomExtensions, DrawsStayInsideTheirRanges) {
  namespace RX = Kovra::Extensions::RandomExtensions;
  // The draws are random, so the limits are checked over many rounds instead of one.
  for (int i = 0; i < 200; ++i) {
    EXPECT_FALSE(RX::Bool(0.0f));
    EXPECT_TRUE(RX::Bool(1.5f));
    const Vec3 p = RX::GetXZInBounds({{10, 10, 10}, {1, 2, 3}});
    // Only x and z are drawn; y keeps the height of the centre.
    EXPECT_EQ(p.y, 10.0f);
    EXPECT_LE(std::fabs(p.x - 10), 1.0f);
    EXPECT_LE(std::fabs(p.z - 10), 3.0f);
    const Color c = RX::GetColor(0.25f, 0.5f);
    EXPECT_GE(c.r, 0.25f);
    EXPECT_LE(c.b, 0.5f);
    EXPECT_EQ(c.a, 1.0f);
  }
}

TEST(DateTimeExtention, PosixTimestampTruncatesAndSaturates) {
  using namespace std::chrono;
  namespace DT = Kovra::Extensions::DateTimeExtention;
  EXPECT_EQ(DT::GetPosixTimestamp(DT::unixTimestampStart + seconds(1)), 1);
  // Half a second before the epoch gives 0 because the cut goes towards zero; rounding down would
  // give -1.
  EXPECT_EQ(DT::GetPosixTimestamp(sys_time<milliseconds>(milliseconds(-500))), 0);
  // 2 to the power of 40 seconds does not fit in 32 bits, so the result stops at the maximum
  // instead of wrapping round.
  EXPECT_EQ(DT::GetPosixTimestamp(sys_seconds(seconds(int64_t{1} << 40))), std::numeric_limits<int32_t>::max());
}

TEST(Callbacks, SafeInvokeCallsOnlyPresentCallables) {
  int calls = 0;
  std::function<void(int, int)> add = [&](int a, int b) { calls += a + b; };
  std::function<void(int, int)> none;
  Kovra::Extensions::ActionExtentions::SafeInvoke(add, 2, 3);
  // Calling an empty std::function directly would throw; here nothing happens and the sum stays at
  // 2 + 3 = 5.
  Kovra::Extensions::ActionExtentions::SafeInvoke(none, 2, 3);
  EXPECT_EQ(calls, 5);
  const void* seenSender = nullptr;
  std::function<void(const void*, const Kovra::Extensions::EventArgs&)> handler =
      [&](const void* sender, const Kovra::Extensions::EventArgs& args) {
        seenSender = sender;
        // Comparing addresses proves that the shared Empty object is passed, not a fresh one with
        // equal content.
        EXPECT_EQ(&args, &Kovra::Extensions::EventArgs::Empty);
      };
  Kovra::Extensions::EventHandlerExtensions::SafeInvoke(handler, &calls);
  EXPECT_EQ(seenSender, &calls);
}

enum class Flags32 : int32_t { None = 0, A = 1, B = 2, AB = 3 };
enum class Small : int8_t { Minus = -1, One = 1 };

TEST(ExtensionMethods, FlagsRemapAndSignedKinds) {
  EXPECT_TRUE(EM::HasFlag(Flags32::AB, Flags32::A));
  // All bits of the asked flag must be present: A has bit 1 but lacks bit 2 of AB. A flag of 0
  // asks for nothing and so holds, as the next check shows.
  EXPECT_FALSE(EM::HasFlag(Flags32::A, Flags32::AB));
  EXPECT_TRUE(EM::HasFlag(Flags32::A, Flags32::None));
  EXPECT_TRUE(EM::HasFlag(Small::One, Small::One));
  EXPECT_THROW(EM::HasFlag(Small::Minus, Small::One), System::OverflowException);
  EXPECT_FALSE(EM::CheckIfSigned(EM::TypeCode::SByte));
  EXPECT_TRUE(EM::CheckIfSigned(EM::TypeCode::Int16));
  EXPECT_FLOAT_EQ(EM::Remap(5, 0, 10, 100, 200), 150.0f);
}

TEST(GeneralExtensions, ExtentsPickTheStrictlySmallestOrLargest) {
  EXPECT_EQ(GE::GetSmallestExtent({{}, {1, 2, 3}}), 1.0f);
  // x and y tie, so neither is strictly the smallest and z is returned: 2 for the extents 1, 1, 2.
  // The largest search treats ties the same way.
  EXPECT_EQ(GE::GetSmallestExtent({{}, {1, 1, 2}}), 2.0f);
  EXPECT_EQ(GE::GetLargestExtent({{}, {2, 2, 1}}), 1.0f);
  EXPECT_EQ(GE::GetLargestExtent({{}, {1, 5, 2}}), 5.0f);
}

TEST(GeneralExtensions, RectangleDistanceAndOverlap) {
  const host::Rect a{0, 0, 1, 1};
  const host::Rect touching{1, 0, 1, 1};
  // Sharing only the edge at x = 1 already counts as overlap, and the distance is then 0.
  EXPECT_TRUE(GE::Overlaps(a, touching));
  EXPECT_EQ(GE::Distance(a, touching), 0.0f);
  // The rectangles are apart on both axes, so the distance runs from corner (1, 1) to corner (3,
  // 5). Where one axis overlaps, as in the last distance check, only the gap on the other counts:
  // 4 - 1 = 3.
  EXPECT_FLOAT_EQ(GE::Distance(a, host::Rect{3, 5, 1, 1}), host::Vec2::Distance({1, 1}, {3, 5}));
  EXPECT_FLOAT_EQ(GE::Distance(host::Rect{0, 3, 1, 1}, a), 2.0f);
  EXPECT_FLOAT_EQ(GE::Distance(a, host::Rect{4, 0.5f, 1, 1}), 3.0f);
  EXPECT_FALSE(GE::Overlaps(a, host::Rect{2, 2, 1, 1}));
  // The amount is added to the full size, 1 + 2 = 3, so each side moves out by 1.
  EXPECT_EQ(GE::ExpandFromCenter(a, 2), (host::Rect{-1, -1, 3, 3}));
}

TEST(GeneralExtensions, ClampAxisRotationKeepsEachAngleNearZero) {
  const auto clamped = GE::ClampAxisRotation(host::Quat::Euler(30, 0, 0), {10, 10, 10});
  EXPECT_NEAR(clamped.EulerAngles().x, 10.0f, 1e-3f);
  // -30 degrees can also be read as 330. It has to be clamped as -30, giving -10, which the Euler
  // angles report as 350.
  const auto negative = GE::ClampAxisRotation(host::Quat::Euler(-30, 0, 0), {10, 10, 10});
  EXPECT_NEAR(negative.EulerAngles().x, 350.0f, 1e-3f);
}

TEST(GeneralExtensions, ToleranceDistanceAndRotation) {
  EXPECT_TRUE(GE::EqualsWithEpsilon(1.0f, 1.000001f));
  // A difference of 0.00002 is too large for this tolerance but passes the looser one in the next
  // check.
  EXPECT_FALSE(GE::EqualsWithEpsilon(Vec3{0, 0, 0}, Vec3{0, 0.00002f, 0}));
  EXPECT_TRUE(GE::EqualsWithEpsilonLower(Vec3{0, 0, 0}, Vec3{0, 0.00002f, 0}));
  EXPECT_TRUE(GE::Near(2.0f, 2.0f));
  // The literal becomes the next float after 2, so even the smallest possible step is no longer
  // near.
  EXPECT_FALSE(GE::Near(2.0f, 2.0000002f));
  EXPECT_FLOAT_EQ(GE::DistanceXZ({0, 9, 0}, {3, -9, 4}), 5.0f);
  EXPECT_FLOAT_EQ(GE::SquareDistanceXZ({0, 9, 0}, {3, -9, 4}), 25.0f);
  EXPECT_FLOAT_EQ(GE::magnitudeXZ({3, 100, 4}), 5.0f);
  const host::Vec2 turned = GE::Rotate({1, 0}, 90);
  EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
  EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
  EXPECT_TRUE(std::isinf(GE::Divide(Vec3{1, 1, 1}, Vec3{0, 1, 1}).x));
}

}  // namespace
