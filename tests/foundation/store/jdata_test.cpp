/*
 * Drives JData, the static front of the preference store, and checks both what it returns and the
 * raw entry it leaves behind. Values go down through a save, are looked at directly in the
 * in-memory preferences, and come back through a load, so the stored format itself is fixed by
 * these tests. Other tests write damaged entries by hand and expect the default plus one logged
 * error. The Dav wrappers are tested on top as typed views of a key, and one test goes through a
 * real file. The preferences in use and the cryptography switch are shared static state, so they
 * have to be set before a test saves.
 */
#include "foundation/store/jdata.h"

#include <filesystem>
#include <unistd.h>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/enum/enum_members.h"
#include "foundation/store/dav.h"
#include "foundation/store/pg_keys.h"
#include "foundation/store/serializers/binary_serializer.h"
#include "host/log/log.h"
#include "host/store/prefs.h"

namespace {

using Morvane::Persistency::JData;
using System::DateTime;
using System::DateTimeKind;
using System::TimeSpan;

enum class VolumeState : int32_t { Off = 0, On = 1 };
// Registers the member names that array saving writes as text. NotificationPermission does without
// them because it is only saved as a single value, which is stored as its number.
VEMTO_ENUM_MEMBERS(VolumeState, Off, On)
enum class NotificationPermission : int32_t { NotNow = 0, Deny = 1, Authorized = 2 };

struct Profile {
  std::string name;
  int level = 0;
  friend bool operator==(const Profile&, const Profile&) = default;
};
// Reading through this macro needs both members: JSON without "name" or "level" throws, and JData
// turns that into the default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Profile, name, level)

class JDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JData::UsePrefs(prefs);
    JData::ToggleCryptography(true);
  }
  // The switch is static and outlives the fixture, so a test that turned it off must not leave it
  // off for tests such as the file one, which expects scrambled text without setting it.
  void TearDown() override { JData::ToggleCryptography(true); }

  host::Prefs prefs = host::Prefs::InMemory();
};

TEST_F(JDataTest, PlainKindsAreStoredInTheirEncodings) {
  JData::SaveBool(11, true);
  EXPECT_EQ(prefs.GetInt("11", -1), 1);
  EXPECT_EQ(JData::LoadInt(11, 0), 1);
  JData::SaveBool(11, false);
  EXPECT_EQ(prefs.GetInt("11", -1), 0);
  prefs.SetInt("11", 2);
  EXPECT_FALSE(JData::LoadBool(11, true)) << "only 1 reads as true";
  EXPECT_TRUE(JData::LoadBool(12, true));

  JData::SaveEnum(PGKeys::FxVolumeState, VolumeState::Off);
  EXPECT_EQ(prefs.GetInt("1008", -1), 0);
  EXPECT_EQ(JData::LoadEnum(PGKeys::BgmVolumeState, VolumeState::On), VolumeState::On);
  JData::SaveEnum(PGKeys::NotificationPermission, NotificationPermission::Authorized, true);
  EXPECT_EQ(prefs.GetInt("1002", -1), 2);
  prefs.SetInt("1002", 7);
  EXPECT_EQ(static_cast<int>(JData::LoadEnum(PGKeys::NotificationPermission, NotificationPermission::NotNow)), 7)
      << "a number no member has still loads as that number";

  // Spans are kept as a decimal count of 100-nanosecond ticks, sign included: -1 second is
  // -10,000,000. They are text, not an integer entry, as 64-bit counts need the room.
  JData::SaveTimeSpan(PGKeys::xStats::TimePlayedAllTime, TimeSpan::FromSeconds(-1));
  EXPECT_EQ(prefs.GetString("788007"), "-10000000");
  EXPECT_EQ(JData::LoadTimeSpan(PGKeys::xStats::TimePlayedAllTime, TimeSpan()).Ticks(), -10'000'000);

  // Only the ticks are written, so the Utc kind cannot come back. Code that needs universal time
  // has to reapply the kind after loading.
  const DateTime universal(2024, 2, 29, 13, 5, 0, DateTimeKind::Utc);
  JData::SaveDateTime(PGKeys::xTimers::DateAppClosedDSKey, universal);
  EXPECT_EQ(prefs.GetString("791001"), std::to_string(universal.Ticks()));
  const DateTime loaded = JData::LoadDateTime(PGKeys::xTimers::DateAppClosedDSKey, DateTime());
  EXPECT_EQ(loaded.Ticks(), universal.Ticks());
  EXPECT_EQ(loaded.Kind(), DateTimeKind::Unspecified);
  const DateTime local(2000, 1, 1, 0, 0, 0, DateTimeKind::Local);
  const DateTime missing = JData::LoadDateTime(794001, local);
  EXPECT_EQ(missing.Ticks(), local.Ticks());
  EXPECT_EQ(missing.Kind(), DateTimeKind::Unspecified) << "the default comes back without its kind";

  JData::Save(20, 1.5f);
  JData::Save(21, "hi");
  EXPECT_FLOAT_EQ(JData::LoadFloat(20, 0), 1.5f);
  EXPECT_EQ(JData::LoadString(21, ""), "hi");
  EXPECT_EQ(JData::LoadString(22, "none"), "none");
}

TEST_F(JDataTest, ArraysRoundTripThroughTheSectionSign) {
  const struct {
    std::vector<int32_t> values;
    const char* text;
  } cases[] = {{{}, ""}, {{3, 17, 5}, "3\u00A717\u00A75"}, {{42}, "42"}, {{-1, 0, 2147483647}, "-1\u00A70\u00A72147483647"}};
  for (const auto& c : cases) {
    JData::SaveArray(391001, c.values);
    EXPECT_EQ(prefs.GetString("391001"), c.text);
    // The default {99} is there to be noticed. An empty array is stored as an empty string, which
    // must load as an empty array and not be taken for a missing key.
    EXPECT_EQ(JData::LoadArray<int32_t>(391001, {99}), c.values) << c.text;
  }
  EXPECT_EQ(JData::LoadArray<int32_t>(391099, {7, 8}), (std::vector<int32_t>{7, 8})) << "missing key: the default";

  JData::SaveArray(30, std::vector<VolumeState>{VolumeState::On, VolumeState::Off});
  EXPECT_EQ(prefs.GetString("30"), "On\u00A7Off") << "enumeration elements by name";
  EXPECT_EQ(JData::LoadArray<VolumeState>(30, {}), (std::vector<VolumeState>{VolumeState::On, VolumeState::Off}));
}

TEST_F(JDataTest, DamagedEntriesGiveTheDefaultAndAnError) {
  // Each entry breaks in its own way: an empty element between two signs, a word in place of
  // ticks, a number of twenty digits that overflows 64 bits, ticks below zero, and text where an
  // integer entry is expected.
  prefs.SetString("391002", "1\u00A7\u00A72");
  prefs.SetString("788009", "yesterday");
  prefs.SetString("788007", "99999999999999999999");
  prefs.SetString("794001", "-5");
  prefs.SetString("1008", "On");
  host::LogCapture capture;
  EXPECT_EQ(JData::LoadArray<int32_t>(391002, {}), std::vector<int32_t>{});
  EXPECT_EQ(JData::LoadDateTime(788009, DateTime(5)).Ticks(), 5);
  EXPECT_EQ(JData::LoadTimeSpan(788007, TimeSpan(6)).Ticks(), 6);
  EXPECT_EQ(JData::LoadDateTime(794001, DateTime(7)).Ticks(), 7) << "before the year 1";
  EXPECT_EQ(JData::LoadEnum(1008, VolumeState::On), VolumeState::On) << "an enumeration stored as text";
  // Five loads, five errors: each failed load logs exactly once and none of them throws.
  EXPECT_EQ(capture.Count(host::LogLevel::Error), 5u);
  EXPECT_EQ(prefs.GetString("391002"), "1\u00A7\u00A72") << "the entry itself is left as it was";
}

TEST_F(JDataTest, ObjectsAreScrambledJsonAndReadBack) {
  const Profile saved{"Ann", 3};
  JData::Save(40, saved);
  const std::string stored = prefs.GetString("40");
  EXPECT_EQ(stored.find("Ann"), std::string::npos) << "the stored text is scrambled, not the plain JSON";
  EXPECT_EQ(JData::Load(40, Profile{}), saved);

  JData::ToggleCryptography(false);
  EXPECT_EQ(JData::Load(40, Profile{"default", 0}).name, "default") << "scrambled entries do not read as plain";
  JData::Save(41, saved);
  // The JSON library keeps object keys sorted, so "level" comes before "name" although the struct
  // declares them the other way round.
  EXPECT_EQ(prefs.GetString("41"), R"({"level":3,"name":"Ann"})");
  EXPECT_EQ(JData::Load(41, Profile{}), saved);
}

TEST_F(JDataTest, ObjectLoadFailuresAreReportedOnce) {
  host::LogCapture capture;
  EXPECT_EQ(JData::Load(50, Profile{"default", 1}).name, "default");
  EXPECT_TRUE(capture.Entries().empty()) << "a missing key is not a failure";

  prefs.SetString("51", "not base64!");
  EXPECT_EQ(JData::Load(51, Profile{"default", 1}).name, "default");
  JData::ToggleCryptography(false);
  prefs.SetString("52", "{not json");
  EXPECT_EQ(JData::Load(52, Profile{"default", 1}).name, "default");
  // This one is valid JSON and fails later than the entry before it, when the number 5 is
  // converted to a string. Parsing and conversion must both end in the default.
  prefs.SetString("53", R"({"name":5})");
  EXPECT_EQ(JData::Load(53, Profile{"default", 1}).name, "default");
  EXPECT_EQ(capture.Count(host::LogLevel::Error), 3u);
  for (const auto& entry : capture.Entries()) EXPECT_EQ(entry.message.rfind("JSave load failed: ", 0), 0u);

  capture.Clear();
  JData::Save(54, Profile{"\xFF", 1});  // not UTF-8: the JSON writer refuses it
  // A failed save writes nothing, so no half-made entry is found by a later load.
  EXPECT_FALSE(JData::Exists(54));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "JSave save failed: "));
}

TEST_F(JDataTest, UncommittedSavesAreSeenAndDeletesWork) {
  // Without the auto-commit argument a save changes only the preferences in memory. Loads see it
  // at once, but it counts as unsaved until CommitChanges.
  JData::SaveInt(PGKeys::xGameSession::BestScore, 12);
  EXPECT_EQ(JData::LoadInt(PGKeys::xGameSession::BestScore, 0), 12);
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  JData::CommitChanges();
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  JData::SaveInt(60, 1, true);
  EXPECT_FALSE(prefs.HasUnsavedChanges()) << "auto-commit writes at once";

  JData::Delete(60);
  EXPECT_FALSE(JData::Exists(60));
  prefs.SetString("foreign", "x");
  // This empties the whole store, including keys that were written around JData.
  JData::DeleteAll();
  EXPECT_FALSE(prefs.HasKey("foreign"));
  EXPECT_FALSE(JData::Exists(PGKeys::xGameSession::BestScore));
}

TEST_F(JDataTest, PersistedValuesShareTheirKey) {
  using namespace Morvane::Persistency;
  // Both objects name key 5 but carry different defaults. The default belongs to the object and is
  // not stored, so it shows again as soon as the shared entry is deleted.
  IntDav plain(5);
  IntDav withDefault(5, 9);
  EXPECT_EQ(plain.Load(), 0);
  EXPECT_EQ(withDefault.Load(), 9);
  plain.Save(3);
  EXPECT_EQ(withDefault.Load(), 3);
  withDefault.Delete();
  EXPECT_FALSE(plain.Exists());
  EXPECT_EQ(withDefault.Load(), 9);

  ArrayDav<int32_t> quests(391001, {});
  EXPECT_TRUE(quests.Load().empty());
  // Saving an empty array creates an entry, which makes "saved as empty" different from "never
  // saved" even though both load as empty here.
  quests.Save({}, true);
  EXPECT_TRUE(quests.Exists());
  EXPECT_TRUE(quests.Load().empty());

  prefs.SetInt("788010", 40);
  EXPECT_EQ(IntDav(PGKeys::xStats::GrowsAllTime).Load(), 0) << "growths live under 780010";

  EnumDav<VolumeState> fx(PGKeys::FxVolumeState, VolumeState::On);
  fx.Save(VolumeState::Off);
  EXPECT_EQ(prefs.GetInt("1008", -1), 0);
  TimeSpanDav span(70);
  span.Save(TimeSpan::FromSeconds(2));
  EXPECT_EQ(span.Load().Ticks(), 20'000'000);
}

TEST(JDataFile, ScrambledTextSurvivesTheFileStore) {
  // The process id keeps test runs going on side by side out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("jdata_file_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // 'Q' is the password's first unit, so the scrambled text starts with U+0000, and "£"
  // puts a non-ASCII unit into the mix.
  const Profile saved{"Q\u00A3\u00A3 \xF0\x9F\x98\x80", 7};
  {
    // The inner scope destroys the first store before the second opens the same file, so the value
    // can only come from disk. The save commits at once for the same reason.
    host::Prefs prefs(dir / "prefs.db");
    JData::UsePrefs(prefs);
    JData::Save(80, saved, true);
  }
  host::Prefs reopened(dir / "prefs.db");
  JData::UsePrefs(reopened);
  EXPECT_EQ(JData::Load(80, Profile{}), saved);
  std::filesystem::remove_all(dir);
}

TEST(BinarySerializer, RoundTripsAnyByteCount) {
  Morvane::Persistency::Internal::Serializers::BinarySerializer serializer;
  // As CBOR these take 1, 3 and 7 bytes. Odd lengths are the hard case, since the text is made
  // from pairs of bytes.
  for (const nlohmann::json& value : {nlohmann::json(1), nlohmann::json("ab"), nlohmann::json{{"k", {1, 2, 3}}}}) {
    EXPECT_EQ(serializer.Deserialize(serializer.Serialize(value)), value);
  }
}

}  // namespace
