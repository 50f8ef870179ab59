/*
 * These tests run the colour, bounds, scene object and general helpers against a real engine scene
 * and captured logs. Failures come in two kinds: malformed input throws, while a missing
 * component, mesh or object is only logged. Several tests change process-wide state, namely the
 * shared random generator, the TZ variable and the simulated clock. The two clock and time zone
 * changes are undone before their test ends, so that later date conversions are not affected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/time/wall_clock.h"
#include "lib/extras/scene_helpers/scene_helpers.h"

namespace Morvane::Library {
namespace {

using Extensions::EstensioniBound;
using Extensions::EstensioniColori;
using Extensions::EstensioniGO;
using Helpers::Aiutanti;

// It carries no data, so a lookup can find it by type alone; its qualified name also appears in
// the expected log text.
struct Marker : host::Component {};

// A renderer that knows its box directly.
struct BoxRenderer : host::Component {
  // Centre first, then half extents: {4, 0, 0} with 0.5 spans 3.5 to 4.5 on x.
  host::Bounds box;
  host::Bounds WorldBounds() const { return box; }
};

void ExpectColor(host::Color c, float r, float g, float b, float a) {
  EXPECT_FLOAT_EQ(c.r, r);
  EXPECT_FLOAT_EQ(c.g, g);
  EXPECT_FLOAT_EQ(c.b, b);
  EXPECT_FLOAT_EQ(c.a, a);
}

TEST(EstensioniColori, HexToColorTable) {
  // Two hex digits make one channel, so 80 is 128 and becomes 128 / 255. With six digits alpha is
  // 1; an eighth-digit form such as 000000C0 supplies it, here 192 / 255.
  ExpectColor(EstensioniColori::HexToColor("#FF8000"), 1, 128 / 255.0f, 0, 1);
  ExpectColor(EstensioniColori::HexToColor("ff8000"), 1, 128 / 255.0f, 0, 1);
  ExpectColor(EstensioniColori::HexToColor("0x000000C0"), 0, 0, 0, 192 / 255.0f);
  // A wrong digit count and a non-hex digit raise different exception types, which callers can
  // tell apart.
  EXPECT_THROW(EstensioniColori::HexToColor("#FF80"), System::ArgumentOutOfRangeException);
  EXPECT_THROW(EstensioniColori::HexToColor("#GG8000"), System::FormatException);
  ExpectColor(EstensioniColori::SetAlpha(host::Color{0.1f, 0.2f, 0.3f, 1}, 0.5f), 0.1f, 0.2f, 0.3f, 0.5f);
  // The factor 2 is clamped to 1, so the result stops at the target colour.
  ExpectColor(EstensioniColori::LerpTo(host::Color{0, 0, 0, 0}, host::Color{1, 1, 1, 1}, 2.0f), 1, 1, 1, 1);
}

// A clamping vector is the shift that brings the first argument back inside. The box at 5 reaches
// 5.5 and the limit is 4, so x is -1.5; a point at y = -6 needs +2.
TEST(EstensioniBound, ClampingVectors) {
  const host::Bounds unitAt5{{5, 0, 0}, {0.5f, 0.5f, 0.5f}};
  const host::Bounds wide{{0, 0, 0}, {4, 4, 4}};
  EXPECT_FLOAT_EQ(EstensioniBound::GetClampingVector(unitAt5, wide).x, -1.5f);
  EXPECT_FLOAT_EQ(EstensioniBound::GetClampingVector(wide, host::Vec3{6, 0, 0}).x, -2);
  EXPECT_FLOAT_EQ(EstensioniBound::GetClampingVector(wide, host::Vec3{1, -6, 0}).y, 2);
  // The box sticks out by 5 on each side, so the shifts +5 and -5 cancel to 0.
  const host::Bounds huge{{0, 0, 0}, {9, 9, 9}};
  EXPECT_FLOAT_EQ(EstensioniBound::GetClampingVector(huge, wide).x, 0);  // both overhangs offset
}

TEST(EstensioniGO, LookupsBoundsAndVertexColours) {
  host::Engine engine;
  host::Scene& scene = engine.GetScene();
  host::SceneObject& parent = scene.CreateObject("parent");
  std::vector<Marker*> markers;
  for (int i = 0; i < 3; ++i) markers.push_back(&scene.CreateObject("c", &parent).AddComponent<Marker>());
  // Room for two while three children match: the search stops at the array's size and returns how
  // many slots it filled, in child order.
  Marker* found[2] = {nullptr, nullptr};
  EXPECT_EQ(EstensioniGO::GetComponentsInChildrenNonAlloc<Marker>(parent, found), 2);
  EXPECT_EQ(found[0], markers[0]);
  EXPECT_EQ(found[1], markers[1]);
  EXPECT_EQ(EstensioniGO::GetComponentInChildrenSafe<Marker>(parent), markers[0]);

  host::LogCapture log;
  // The children have a Marker but the parent does not. This lookup ignores children, returns null
  // and logs one entry with the object's name as context.
  EXPECT_EQ(EstensioniGO::GetComponentSafe<Marker>(parent), nullptr);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].message,
            "Expected to find component of type Morvane.Library.(anonymous namespace).Marker but found none");
  EXPECT_EQ(log.Entries()[0].context, "parent");

  // No child has a BoxRenderer yet, and without a first box there is nothing to enclose, so this
  // throws rather than returning empty bounds.
  EXPECT_THROW(EstensioniGO::GetBoundsOfChildren<BoxRenderer>(parent), System::InvalidOperationException);
  scene.CreateObject("a", &parent).AddComponent<BoxRenderer>().box = {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
  scene.CreateObject("b", &parent).AddComponent<BoxRenderer>().box = {{4, 0, 0}, {0.5f, 0.5f, 0.5f}};
  // The union runs from 0 - 0.5 to 4 + 0.5; children without a BoxRenderer do not count.
  const host::Bounds all = EstensioniGO::GetBoundsOfChildren<BoxRenderer>(parent);
  EXPECT_FLOAT_EQ(all.Min().x, -0.5f);
  EXPECT_FLOAT_EQ(all.Max().x, 4.5f);

  host::SceneObject& meshObject = scene.CreateObject("mesh", &parent);
  auto mesh = host::Mesh::Quad({1, 1});
  meshObject.AddComponent<host::MeshRenderer>(mesh);
  // The call goes to the parent, yet the mesh sits on a child. The local handle refers to the mesh
  // the renderer uses, so the new colours show through it.
  Aiutanti::SetVertexColours(parent, host::Color{1, 0, 0, 1});
  // Has to stop the test on failure, since the next check indexes into the colours.
  ASSERT_EQ(mesh->colors.size(), mesh->vertices.size());
  EXPECT_EQ(mesh->colors[0].r, 255);
  Aiutanti::SetVertexColoursRandom(meshObject);
  EXPECT_TRUE(std::any_of(mesh->colors.begin(), mesh->colors.end(),
                          [](host::Color32 c) { return c.r != 0 || c.g != 0 || c.b != 0; }));
  log.Clear();
  Aiutanti::SetVertexColours(scene.CreateObject("bare"), host::Color{});
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "SetVertexColours: No Mesh on bare"));
}

TEST(Aiutanti, ShufflesAndPicks) {
  // A fixed seed makes the draws from the shared generator repeat on each run.
  host::Random::Shared().Seed(11);
  std::vector<int32_t> indices(50);
  Aiutanti::RandomIndices(indices);
  std::vector<int32_t> sorted = indices;
  std::sort(sorted.begin(), sorted.end());
  // Sorting must give back 0 to 49, which proves that no index is missing or repeated.
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
  // Every order can come out: a shuffle that lets only the first half of the positions
  // draw a partner never puts the third of three entries second.
  std::set<std::vector<int>> orders;
  // Three entries have 3! = 6 orders, and 300 rounds leave ample room for each to turn up.
  for (int round = 0; round < 300; ++round) {
    std::vector<int> three = {0, 1, 2};
    Aiutanti::ShuffleArray(three);
    orders.insert(three);
  }
  EXPECT_EQ(orders.size(), 6u);

  const std::vector<char> source = {'a', 'b', 'c'};
  // The slots start filled with z to show that those beyond the two requested picks are emptied,
  // not left alone.
  std::vector<std::optional<char>> dest(4, 'z');
  Aiutanti::SelectRandomNoRepeat<char>(2, dest, source);
  ASSERT_TRUE(dest[0] && dest[1]);
  EXPECT_NE(*dest[0], *dest[1]);
  EXPECT_FALSE(dest[2].has_value());
  EXPECT_FALSE(dest[3].has_value());
}

// A local date converts with the offset in force on that date, not today's.
TEST(Aiutanti, LocalDatesUseTheirOwnDaylightSavingOffset) {
  const char* previous = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer from getenv. Afterwards the pointer
  // serves only to tell an unset variable from an empty one.
  const std::string saved = previous != nullptr ? previous : "";
  setenv("TZ", "Europe/Rome", 1);
  // Makes the C library read the changed TZ; it is called again after the restore for the same
  // reason.
  tzset();
  struct Case {
    int month;
    int utcHour;
  };
  // Rome is two hours ahead of UTC in July and one in January, so local noon is 10:00 and 11:00
  // UTC.
  for (const Case& c : {Case{7, 10}, Case{1, 11}}) {
    const System::DateTime local(2026, c.month, 15, 12, 0, 0, System::DateTimeKind::Local);
    const System::DateTime utc(2026, c.month, 15, c.utcHour, 0, 0, System::DateTimeKind::Utc);
    EXPECT_EQ(Aiutanti::GetJSMillisFromDateTime(local), Aiutanti::GetJSMillisFromDateTime(utc)) << c.month;
  }
  if (previous != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(Aiutanti, DatesAndTexts) {
  EXPECT_EQ(Aiutanti::GetJSMillisFromDateTime(Aiutanti::EPOCH_START), 0);
  EXPECT_EQ(Aiutanti::GetDateTimeFromJSMillis(0), Aiutanti::EPOCH_START);
  // A tick is 100 nanoseconds, so 1500 ms is 15,000,000 ticks past the epoch.
  EXPECT_EQ(Aiutanti::GetDateTimeFromJSMillis(1500).Ticks(), Aiutanti::GetTotalTicksTillEpoch() + 15'000'000);
  EXPECT_THROW(Aiutanti::GetDateTimeFromJSMillis(INT64_MAX), System::ArgumentOutOfRangeException);
  // Simulates a local offset of two hours, so local noon equals 10:00 UTC whatever the machine's
  // zone.
  host::WallClock::Simulate(host::WallClock::Now(), std::chrono::hours(2));
  const System::DateTime localNoon(2026, 1, 1, 12, 0, 0, System::DateTimeKind::Local);
  const System::DateTime utcTen(2026, 1, 1, 10, 0, 0, System::DateTimeKind::Utc);
  EXPECT_EQ(Aiutanti::GetJSMillisFromDateTime(localNoon), Aiutanti::GetJSMillisFromDateTime(utcTen));
  host::WallClock::UseRealTime();
  // The bytes are the euro sign in UTF-8. The literal is split because a hex escape would
  // otherwise swallow the following 1. Digits and the point survive; the sign, the comma and a
  // minus do not.
  EXPECT_EQ(Aiutanti::StripCurrency("\xe2\x82\xac" "1,2.50"), "12.50");
  EXPECT_EQ(Aiutanti::StripCurrency("-3"), "3");
  EXPECT_EQ(Aiutanti::StringToHash("Speed"), Aiutanti::StringToHash("Speed"));
  EXPECT_NE(Aiutanti::StringToHash("Speed"), Aiutanti::StringToHash("speed"));
  host::LogCapture log;
  Aiutanti::CheckNotNull(nullptr);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Attento. Il GO e' nullo"));
}

}  // namespace
}  // namespace Morvane::Library
