// Generated documents thrown at every reader of outside JSON: each must end in a clean
// result or a clear error, never a crash, a hang or a silent half-read.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "app/options.h"
#include "foundation/store/serializers/binary_serializer.h"
#include "foundation/store/serializers/json_text_serializer.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/scene/scene_object.h"
#include "host/store/prefs.h"
#include "meta/remsett/remsett_director.h"
#include "platform/push/push_file.h"
#include "tests/support/temp_dir.h"

namespace {

// Valid documents of each reader, the seeds the mutations start from.
const std::vector<std::string>& Seeds() {
  // Built on first use and kept for the whole run, so the returned reference stays valid. In
  // order: a settings file, a remote settings document, a push file and nested data for the
  // serializers.
  static const std::vector<std::string> seeds = {
      R"({"StandIns": {"network": {"online": false}}, "ConnectivitySettings": {"requestTimeoutMilliseconds": 2000}})",
      R"({"android":{"interstitialFrequency":3,"rewardedFrequency":3,"overlapDelay":1,"rewardAmount":20,)"
      R"("coinsPack":[{"coins":80,"rate":0.05},{"coins":100,"rate":0.95}]}})",
      R"({"title":"Gift","body":"Coins","data":{"currency":"100"},"opened":true,"deliverAfter":"2026-12-26T03:17:23Z"})",
      R"({"owned":[1,2,3],"name":"skin","price":1.5e3,"nested":{"a":[{"b":null}]}})",
  };
  return seeds;
}

// Draws documents from a seeded engine, so the same build repeats the same sequence and a failing
// document can be found again by its number. Another standard library may give other documents, as
// the distribution's algorithm is not fixed by the standard.
class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  std::string Next() {
    // Six equally likely kinds. The last joins two complete values, so a reader meets trailing
    // data after a finished document.
    switch (Pick(6)) {
      case 0:
        return Mutated(Seeds()[Pick(Seeds().size())]);
      case 1:
        return Mutated(Mutated(Seeds()[Pick(Seeds().size())]));
      case 2:
        return Value(Pick(12));
      case 3: {
        // Nesting around and far beyond any cap, of either kind of container.
        const size_t depth = std::vector<size_t>{63, 64, 65, 1000, 20'000}[Pick(5)];
        std::string text = R"({"android":)";
        for (size_t i = 0; i < depth; ++i) text += Pick(2) ? "[" : R"({"a":)";
        return text;  // unterminated on purpose as often as not
      }
      case 4: {
        // From 0 to 299 bytes of any value, so the document may be empty, hold zero bytes or be
        // invalid UTF-8.
        std::string bytes(Pick(300), '\0');
        for (char& c : bytes) c = static_cast<char>(Pick(256));
        return bytes;
      }
      default:
        return Value(3) + std::string(Pick(3), ' ') + Value(2);
    }
  }

 private:
  // Uniform from 0 to n - 1. n must be at least 1, since 0 - 1 wraps round to the largest size_t.
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

  std::string Number() {
    // Numbers at the edges: 1e999 is beyond a double, 1e-400 underflows to zero, 2147483648 and
    // -2147483649 lie one past the signed 32-bit limits, and the row of nines exceeds 64 bits.
    static const char* const kNumbers[] = {"0", "-0", "1e999", "-1e999", "2147483648", "-2147483649",
                                           "1.5", "9999999999999999999999", "1e-400", "3"};
    return kNumbers[Pick(std::size(kNumbers))];
  }

  std::string Text() {
    static const char* const kTexts[] = {R"("")", R"("2263-01-01T00:00:00Z")", R"("\u0000")", R"("\ud800")",
                                         R"("Saturday, 26 December 2026 03:17:23")", R"("watched")"};
    return kTexts[Pick(std::size(kTexts))];
  }

  std::string Value(size_t depth) {
    // At depth 0 only the scalar kinds 0 to 3 can come up, which ends the recursion, as containers
    // pass on depth - 1.
    const size_t kind = depth == 0 ? Pick(4) : Pick(6);
    switch (kind) {
      case 0:
        return Number();
      case 1:
        return Text();
      case 2:
        return Pick(2) ? "true" : "null";
      case 3:
        return "false";
      case 4: {
        static const char* const kKeys[] = {"android", "ios", "coinsPack", "coins", "rate", "title", "data",
                                            "deliverAfter", "opened", "StandIns", "network", "online", "owned"};
        std::string text = "{";
        // Takes 0 to 3 members, so empty objects occur; the keys are drawn independently, so one
        // may appear twice.
        for (size_t i = 0, n = Pick(4); i < n; ++i) {
          if (i > 0) text += ",";
          text += std::string("\"") + kKeys[Pick(std::size(kKeys))] + "\":" + Value(depth - 1);
        }
        return text + "}";
      }
      default: {
        std::string text = "[";
        for (size_t i = 0, n = Pick(4); i < n; ++i) text += (i > 0 ? "," : "") + Value(depth - 1);
        return text + "]";
      }
    }
  }

  // Makes one random edit: overwrites a byte, erases up to 8, inserts up to 4 copies of a
  // structural character, cuts the tail or repeats a piece of up to 40 bytes.
  std::string Mutated(std::string text) {
    // Pick needs a non-empty range. A cut at position 0 leaves an empty text, which a second
    // mutation then receives.
    if (text.empty()) return text;
    const size_t at = Pick(text.size());
    switch (Pick(5)) {
      case 0:
        text[at] = static_cast<char>(Pick(256));
        break;
      case 1:
        text.erase(at, 1 + Pick(8));
        break;
      case 2:
        // The literal holds seven characters, so indexes 0 to 6 stop short of its closing zero.
        text.insert(at, std::string(1 + Pick(4), "[{\"]},:"[Pick(7)]));
        break;
      case 3:
        text.resize(at);
        break;
      default:
        // substr returns a copy, shortened when fewer bytes remain, so the text is not read while
        // it is being changed.
        text.insert(at, text.substr(Pick(text.size()), 1 + Pick(40)));
        break;
    }
    return text;
  }

  std::mt19937 random_;
};

constexpr int kDocuments = 3000;

// Passes each document to the settings file reader, the remote settings, the push file parser and
// both serializers. The engine and the remote settings component live through the whole loop, so
// they also meet each document in the state the earlier ones left.
TEST(BadInputFuzz, EveryReaderOfOutsideJsonEndsCleanlyOrSaysWhy) {
  test_support::TempDir dir{"vemto-fuzz"};
  host::Engine engine;
  auto& remsett = engine.GetScene().CreateObject("Remsett").AddComponent<RemsettDirector>();
  remsett.jsonState = JsonState::UseLocalSettings;
  int applied = 0;
  const auto counts = host::Delegate<void()>::FromCallable(&applied, &applied, [&applied] { ++applied; });
  remsett.remSettsDowloaded().Add(counts);
  engine.StepFrame();

  using namespace Morvane::Persistency::Internal::Serializers;
  const JsonTextSerializer text;
  const BinarySerializer binary;
  Generator generator(20261226);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kDocuments; ++i) {
    const std::string document = generator.Next();
    // Cut to 120 bytes because a deeply nested document runs to tens of thousands.
    SCOPED_TRACE("document " + std::to_string(i) + ": " + document.substr(0, 120));
    host::LogCapture capture;

    const auto file = dir.Path() / "settings.json";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read; binary mode keeps the bytes unchanged.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << document;
    const auto settings = app::ReadSettingsFile(file);
    if (const auto* error = std::get_if<app::ParseError>(&settings)) {
      ASSERT_FALSE(error->message.empty());
    } else {
      // Accepted overrides are really installed, then cleared at once so they do not reach the
      // readers that follow.
      app::InstallSettingsOverrides(std::get<app::SettingsOverrides>(settings));
      host::Resources::ClearJsonOverrides();
    }

    const int appliedBefore = applied;
    const size_t warningsBefore = capture.Count(host::LogLevel::Warning);
    remsett.ProcessJson(document);
    // A non-empty document must either raise the applied count by exactly one or add a warning; an
    // empty one may be passed over in silence.
    ASSERT_TRUE(document.empty() || applied == appliedBefore + 1 ||
                capture.Count(host::LogLevel::Warning) > warningsBefore)
        << "a refused remote document is always named";

    std::string why;
    if (!platform::ParsePushFile(document, &why)) {
      ASSERT_FALSE(why.empty());
    }

    for (const ISerializer* serializer : {static_cast<const ISerializer*>(&text), static_cast<const ISerializer*>(&binary)}) {
      try {
        // The dump walks the whole value that was read. Its replace handler substitutes invalid
        // UTF-8 instead of throwing.
        const nlohmann::json value = serializer->Deserialize(document);
        (void)value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      } catch (const std::exception& e) {
        ASSERT_NE(std::string(e.what()), "");
      }
    }
  }
  // Fails when the readers are slow over the whole run; it cannot interrupt one that never
  // returns.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(40));
}

// A store file of generated junk is never taken for an empty store: it is moved aside with
// an error, and the run goes on with a fresh one.
TEST(BadInputFuzz, JunkStoreFilesAreMovedAsideNeverReadAsEmpty) {
  Generator generator(7);
  for (int i = 0; i < 60; ++i) {
    // A new directory each round, so the store meets only this round's junk and no file moved
    // aside earlier.
    test_support::TempDir dir{"vemto-fuzz-store"};
    const auto file = dir.Path() / "prefs.sqlite";
    std::string junk = generator.Next();
    // SQLite takes a zero-length file for a valid empty database, so an empty document would not
    // count as junk.
    if (junk.empty()) junk = "x";
    std::ofstream(file, std::ios::binary) << junk;
    // In place before Prefs is constructed, because the error checked below is logged while the
    // store opens.
    host::LogCapture capture;
    host::Prefs prefs(file);
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "moved to")) << i;
    // A write and a save show that the fresh store works, not merely that the junk was moved.
    prefs.SetInt("k", 1);
    EXPECT_TRUE(prefs.Save()) << i;
  }
}

}  // namespace
