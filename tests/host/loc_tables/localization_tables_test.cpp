/*
 * Reads the eight language tables straight from their JSON files, apart from the localisation
 * service, and compares them with each other and with a list of required terms. Load parses one
 * file and Flatten turns its nested objects into slash-separated terms; Tables keeps the results
 * from first use on, so the tests share one reading. The tests check the files' shape, the English
 * terms against the list, the other languages against English, and finally the service's own
 * reading against this one.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/loc/localization.h"
#include "host/resources/resources.h"

// Checks the shipped language tables themselves: a table that does not parse, lacks a
// term or drops a placeholder only shows on a phone in that language, as a raw term or
// a number that never appears.
namespace {

// The language popup's names, which are also the tables' file names.
constexpr std::array<std::string_view, 8> kLanguages{
    "English", "Italian", "German", "French", "Spanish (Spain)", "Portuguese (Brazil)", "Russian", "Polish"};
constexpr std::string_view kReference = "English";

using Terms = std::map<std::string, std::string>;

// A file that cannot be read or parsed leaves parsed false and terms empty, though problems may
// still hold duplicate keys met before the parse failed.
struct LoadedTable {
  bool parsed = false;
  Terms terms;
  std::vector<std::string> problems;  // duplicate keys, leaves that are not texts, empty texts
};

std::filesystem::path FolderPath() { return host::Resources::Root() / std::string(host::Localization::kFolder); }

std::filesystem::path TablePath(std::string_view language) {
  return FolderPath() / (std::string(language) + ".json");
}

// Joins the keys on the way down: {"Quests": {"ItsASecret": "x"}} gives the term
// Quests/ItsASecret. A leaf with a problem is reported but gets no term, so an empty translation
// also shows up later as lacking.
void Flatten(const nlohmann::json& node, const std::string& prefix, LoadedTable& out) {
  for (const auto& [key, value] : node.items()) {
    // The top level has an empty prefix, which must not produce a leading slash.
    const std::string term = prefix.empty() ? key : prefix + "/" + key;
    if (value.is_object()) {
      Flatten(value, term, out);
    } else if (!value.is_string()) {
      out.problems.push_back("'" + term + "' is not a text");
    } else if (value.get_ref<const std::string&>().empty()) {
      out.problems.push_back("'" + term + "' is empty");
    } else {
      out.terms[term] = value.get<std::string>();
    }
  }
}

LoadedTable Load(std::string_view language) {
  LoadedTable table;
  std::ifstream file(TablePath(language), std::ios::binary);
  // A missing file comes back as an unparsed table, so the test can name the path.
  if (!file) return table;
  std::stringstream text;
  text << file.rdbuf();

  // A repeated key would silently replace the first text, so the parser reports it.
  std::vector<std::set<std::string>> keysPerObject;
  // The repeat has to be caught during parsing, because the finished object holds just one value
  // per key.
  const nlohmann::json::parser_callback_t noteDuplicates = [&](int, nlohmann::json::parse_event_t event,
                                                               nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    // One key set per open object, kept as a stack, so the same key in two groups is fine:
    // {"A":{"X":"1"},"B":{"X":"2"}} passes, while {"A":{"X":"1","X":"2"}} is reported.
    if (event == Event::object_start) keysPerObject.emplace_back();
    if (event == Event::object_end && !keysPerObject.empty()) keysPerObject.pop_back();
    if (event == Event::key && !keysPerObject.empty() && !keysPerObject.back().insert(parsed.get<std::string>()).second) {
      table.problems.push_back("key '" + parsed.get<std::string>() + "' appears twice in one object");
    }
    // Returning false would drop the element from the result; this callback only watches.
    return true;
  };
  // With exceptions off, a syntax error yields a discarded value, which the next check turns into
  // an unparsed table.
  const nlohmann::json json = nlohmann::json::parse(text.str(), noteDuplicates, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return table;
  table.parsed = true;
  Flatten(json, {}, table);
  return table;
}

// Each name in kLanguages gets an entry even when its file fails to load, so the tests can use
// find(language)->second without a check. std::less<> allows the lookup by string_view.
const std::map<std::string, LoadedTable, std::less<>>& Tables() {
  static const auto tables = [] {
    std::map<std::string, LoadedTable, std::less<>> loaded;
    for (std::string_view language : kLanguages) loaded.emplace(std::string(language), Load(language));
    return loaded;
  }();
  return tables;
}

// Relies on kReference being one of kLanguages; otherwise find would return end() here.
const Terms& Reference() { return Tables().find(kReference)->second.terms; }

// Every "{...}" of a text, in any order: translations may move a placeholder, never lose,
// add or respell one.
std::multiset<std::string> Placeholders(std::string_view text) {
  std::multiset<std::string> found;
  // The search resumes right after each opening brace, so "{{0}" passes over the first brace and
  // still finds "{0}". A brace that is never closed yields nothing.
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find_first_of("{}", open + 1);
    if (close != std::string_view::npos && text[close] == '}') found.emplace(text.substr(open, close - open + 1));
  }
  return found;
}

// A multiset iterates in sorted order, so "{1} of {0}" and "{0} / {1}" both join to "{0}{1}" and
// compare equal, while a placeholder used twice still appears twice.
std::string Joined(const std::multiset<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item;
  return text.empty() ? "(none)" : text;
}

TEST(LocalizationTablesTest, EveryOfferedLanguageHasAWellFormedTableAndNoOtherFileIsThere) {
  for (std::string_view language : kLanguages) {
    const LoadedTable& table = Tables().find(language)->second;
    EXPECT_TRUE(table.parsed) << TablePath(language) << " is missing or is not a JSON object";
    for (const std::string& problem : table.problems) ADD_FAILURE() << language << ": " << problem;
  }
  // The opposite direction: a table whose stem is not in kLanguages, such as a misspelt file name,
  // fails here. Other extensions are ignored.
  for (const auto& entry : std::filesystem::directory_iterator(FolderPath())) {
    if (entry.path().extension() != ".json") continue;
    const std::string stem = entry.path().stem().string();
    EXPECT_TRUE(std::find(kLanguages.begin(), kLanguages.end(), stem) != kLanguages.end())
        << entry.path() << " is no language the popup offers";
  }
}

TEST(LocalizationTablesTest, EnglishHoldsEveryTermTheGameAsksForWithThePlaceholdersItFills) {
  struct Expected {
    const char* term;
    const char* placeholders;
  };
  // The second column goes through Placeholders like a real text, so it simply lists them side by
  // side; an empty string means the text must hold none.
  const Expected fixedTerms[] = {
      {"GPScreen/Missed", ""},
      {"GPScreen/TooEarly", ""},
      {"GPScreen/Perfect", ""},
      {"LoseScreen/Best", "{0}"},
      {"LoseScreen/CoinsEarned", "{0}"},
      {"LoseScreen/CoinsToGo", "{0}"},
      {"LoseScreen/FreeGiftIn", ""},
      {"LoseScreen/ShareGameScoreText", "{0}{1}{2}"},
      {"LoseScreen/ShareGameScoreSelector", ""},
      {"GachaScreen/SharePrizeText", "{0}{1}{2}"},
      {"Tutorial/Perfect", ""},
      {"Tutorial/Cut", ""},
      {"Tutorial/Grow", ""},
      {"OptionsScreen/Version", "{0}"},
      {"Mix/Hour", ""},
      {"Mix/Minute", ""},
      {"Quests/ItsASecret", ""},
      {"Quests/Score_Best_AllTime", "{0}"},
      {"Quests/Score_Exactly_Onegame", "{0}"},
      {"Quests/PlayedGames_Best_Total", "{0}"},
      {"Quests/PerfectTaps_Exactly_Inarow", "{0}"},
      {"Quests/Growths_Best_Oneday", "{0}"},
      {"Quests/Shrinks_Exactly_Onegame", "{0}"},
      {"Quests/PlayDays_Best_Inarow", "{0}"},
      {"Notification/Title", ""},
      {"Notification/GiftReadyMessage", ""},
      {"Notification/ComebackShortMessage", "{0}"},
      {"Notification/DailyRewardNotif", ""},
      {"Characters/TheMoneyInfo", ""},
  };
  std::vector<Expected> expected(std::begin(fixedTerms), std::end(fixedTerms));

  // Every character ships a skin named after it, so the skins list the names to look up.
  std::vector<std::string> characterTerms;
  const std::string skinPrefix = "CharSkin_";
  for (const auto& entry : std::filesystem::directory_iterator(host::Resources::Root() / "skins")) {
    const std::string stem = entry.path().stem().string();
    // A stem such as CharSkin_Foo asks for the term Characters/Foo.
    if (stem.starts_with(skinPrefix)) characterTerms.push_back("Characters/" + stem.substr(skinPrefix.size()));
  }
  // Each matching directory entry counts, so two files sharing a stem would be counted twice.
  EXPECT_EQ(characterTerms.size(), 70u) << "the catalogue holds 70 characters";
  // Expected holds bare pointers into these strings, so characterTerms must be complete before
  // this loop and stay unchanged while expected is in use.
  for (const std::string& term : characterTerms) expected.push_back({term.c_str(), ""});

  const Terms& english = Reference();
  for (const Expected& want : expected) {
    const auto found = english.find(want.term);
    if (found == english.end()) {
      ADD_FAILURE() << "English lacks the term " << want.term;
      continue;
    }
    EXPECT_EQ(Joined(Placeholders(found->second)), Joined(Placeholders(want.placeholders))) << want.term;
  }
}

TEST(LocalizationTablesTest, EveryLanguageHasExactlyTheEnglishTermsWithTheSamePlaceholders) {
  const Terms& english = Reference();
  // Without English terms the first inner loop would compare nothing, so the test stops here.
  ASSERT_FALSE(english.empty());
  for (std::string_view language : kLanguages) {
    const Terms& terms = Tables().find(language)->second.terms;
    for (const auto& [term, text] : english) {
      const auto found = terms.find(term);
      if (found == terms.end()) {
        ADD_FAILURE() << language << " lacks " << term;
        continue;
      }
      EXPECT_EQ(Joined(Placeholders(found->second)), Joined(Placeholders(text))) << language << ": " << term;
    }
    // The loop above finds terms a language lacks; this one finds those it has beyond English.
    for (const auto& [term, text] : terms) {
      EXPECT_TRUE(english.contains(term)) << language << " has " << term << ", which English lacks";
    }
  }
}

TEST(LocalizationTablesTest, TheLocalisationServiceReadsEveryTableUnderItsLanguageName) {
  for (std::string_view language : kLanguages) {
    // A new service for each language, given no table by the test, so it has to find the texts
    // itself.
    host::Localization localization;
    EXPECT_TRUE(localization.SetCurrentLanguage(language)) << "the service refuses the name " << language;
    for (const auto& [term, text] : Tables().find(language)->second.terms) {
      const std::optional<std::string> read = localization.TranslateIn(term, language);
      if (!read) {
        ADD_FAILURE() << "the service finds no " << term << " in " << language;
        // One missing term is enough: without the break, a table the service cannot read would
        // report every term.
        break;
      }
      EXPECT_EQ(*read, text) << language << ": " << term;
    }
  }
}

}  // namespace
