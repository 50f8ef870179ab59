#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/loc/localization.h"
#include "host/render/text_renderer.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_text.h"
#include "tests/flows/main_road/screen_walk.h"

// Every text a player can read on the screens is in the language they chose: none stays
// in the language the screen was built in.
namespace {

constexpr std::array<std::string_view, 8> kLanguages{
    "English", "Italian", "German", "French", "Spanish (Spain)", "Portuguese (Brazil)", "Russian", "Polish"};

bool HasLetters(const std::string& text) {
  for (unsigned char c : text) {
    if (std::isalpha(c) != 0 || c >= 0x80) return true;
  }
  return false;
}

std::string PathOf(const host::SceneObject& object) {
  return object.Parent() != nullptr ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

// Texts with letters on active objects, by where they sit, for one screen.
using Texts = std::map<std::string, std::string>;

void Collect(const host::Scene& scene, Texts& out) {
  auto add = [&](const host::SceneObject& object, const std::string& text) {
    if (!HasLetters(text)) return;
    std::string key = PathOf(object);
    while (out.contains(key)) key += "'";
    out[key] = text;
  };
  for (const host::UIText* text : scene.FindAllActive<host::UIText>()) add(text->Object(), text->Text());
  for (const host::TextRenderer* text : scene.FindAllActive<host::TextRenderer>()) add(text->Object(), text->Text());
}

// Whether a text is a table text with its placeholders filled by anything: the literal
// pieces between the placeholders appear in order, the first at the start and the last
// at the end.
bool FillsPattern(const std::string& text, const std::string& pattern) {
  std::vector<std::string> pieces{""};
  for (size_t i = 0; i < pattern.size(); ++i) {
    const bool placeholder = pattern[i] == '{' && i + 2 < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i + 1])) != 0 &&
                             pattern[i + 2] == '}';
    if (placeholder) {
      pieces.emplace_back();
      i += 2;
    } else {
      pieces.back() += pattern[i];
    }
  }
  if (pieces.size() == 1) return text == pattern;
  if (!text.starts_with(pieces.front()) || !text.ends_with(pieces.back())) return false;
  if (pieces.front().size() + pieces.back().size() > text.size()) return false;
  size_t at = pieces.front().size();
  const size_t last = text.size() - pieces.back().size();
  for (size_t i = 1; i + 1 < pieces.size(); ++i) {
    at = text.find(pieces[i], at);
    if (at == std::string::npos || at + pieces[i].size() > last) return false;
    at += pieces[i].size();
  }
  return true;
}

// A text may read the same in two languages only where the tables say so.
bool SameInBoth(const std::string& text, std::string_view language) {
  host::Localization& loc = host::Localization::Shared();
  for (const std::string& term : loc.Terms("English")) {
    const auto english = loc.TranslateIn(term, "English");
    const auto other = loc.TranslateIn(term, language);
    if (english && other && *english == *other && FillsPattern(text, *english)) return true;
  }
  return false;
}

// The texts of every screen of the walk, by screen.
std::map<std::string, Texts> ScreenTexts(std::string_view language) {
  std::map<std::string, Texts> screens;
  WalkTheScreens(language, [&screens](GameRun& run, std::string_view screen) {
    Collect(run.Scene(), screens[std::string(screen)]);
  });
  return screens;
}

TEST(ScreenLanguages, EveryTextOnTheScreensIsInTheChosenLanguage) {
  const std::map<std::string, Texts> english = ScreenTexts("English");
  for (const auto& [screen, texts] : english) EXPECT_FALSE(texts.empty()) << screen;
  for (std::string_view language : kLanguages) {
    if (language == "English") continue;
    const std::map<std::string, Texts> other = ScreenTexts(language);
    for (const auto& [screen, texts] : english) {
      const auto found = other.find(screen);
      ASSERT_NE(found, other.end()) << screen;
      for (const auto& [where, text] : texts) {
        const auto translated = found->second.find(where);
        if (translated == found->second.end()) continue;  // a row or state that did not come up
        if (translated->second != text) continue;
        EXPECT_TRUE(SameInBoth(text, language))
            << "'" << text << "' stays English in " << language << " on the " << screen << " (" << where << ")";
      }
    }
  }
  host::Localization::Shared().SetCurrentLanguage("English");
}

}  // namespace
