#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "characters/catalogue/char_bij.h"
#include "characters/gacha/gacha_screen_unit.h"
#include "characters/selection/selection_strip.h"
#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "host/input/input.h"
#include "host/loc/localization.h"
#include "host/render/text_renderer.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_text.h"
#include "tests/flows/main_road/game_run.h"
#include "navigation/juliet.h"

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

// A locked character that a quest unlocks and whose quest shows without a video first.
IDCharacter LockedQuestCharacter() {
  for (IDCharacter id : CharBij::GetAllChars_list()) {
    bool watched = false;
    if (CharBij::GetCharUnlockability(id) == Unlockability::ByQuest && UnlockCharsModel::me()->IsCharLocked(id) &&
        !CharBij::GetCharInfoObj(id).IsMustWatchBeforeKnow_BeenSet(watched)) {
      return id;
    }
  }
  return IDCharacter::Default;
}

// The character screens from home and back: the selection with a locked quest character
// and the benefits popup, the gacha machine before and after a prize, the unlock popup.
void WalkTheCharacterScreens(GameRun& run, const std::function<void(std::string_view)>& rest,
                             std::map<std::string, Texts>& screens) {
  auto scrollTo = [&](IDCharacter id) {
    run.Scene().FindFirstActive<ScrollToSelectedCharView>()->ScrollTo(id);
    run.StepSeconds(0.5f);
  };
  EXPECT_TRUE(run.TapButton("CharSelButton"));
  rest("CharSelBackButton");
  scrollTo(LockedQuestCharacter());
  Collect(run.Scene(), screens["selection"]);
  scrollTo(IDCharacter::TheMoney);
  rest("BenefitsButton");
  EXPECT_TRUE(run.TapButton("BenefitsButton"));
  rest("BenefitsCloseButton");
  Collect(run.Scene(), screens["benefits popup"]);
  EXPECT_TRUE(run.TapButton("BenefitsCloseButton"));
  rest("CharSelBackButton");
  EXPECT_TRUE(run.TapButton("CharSelBackButton"));
  rest("PlayInvisibleButton");

  SoftCurrencyWalletModel::me()->Deposit(100);
  Juliet::ShowUnit(IDUI::M::S7Gacha);
  rest("GachaBuyButton");
  Collect(run.Scene(), screens["gacha"]);
  EXPECT_TRUE(run.TapButton("GachaBuyButton"));
  rest("GachaContinueButton");
  Collect(run.Scene(), screens["gacha prize"]);
  EXPECT_TRUE(run.TapButton("GachaContinueButton"));
  rest("PlayInvisibleButton");

  const IDCharacter won = LockedQuestCharacter();
  UnlockCharsModel::me()->UnlockChar(won);
  Juliet::Warmup(IDUI::Pop::UnlockChar, won);
  Juliet::AddUnit(IDUI::Pop::UnlockChar);
  rest("UnlockOkButton");
  Collect(run.Scene(), screens["unlock popup"]);
  EXPECT_TRUE(run.TapButton("UnlockOkButton"));
  rest("PlayInvisibleButton");
}

// The screens a player walks through, each one's texts collected when it rests.
std::map<std::string, Texts> WalkTheScreens(std::string_view language) {
  std::map<std::string, Texts> screens;
  GameRun run;
  auto rest = [&](std::string_view button) {
    EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive(button); }, 10.0f)) << button;
    run.StepSeconds(0.5f);
  };
  EXPECT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  EXPECT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
  host::Localization::Shared().SetCurrentLanguage(language);
  run.StepSeconds(0.5f);
  Collect(run.Scene(), screens["home"]);

  EXPECT_TRUE(run.TapButton("OptionsButton"));
  rest("OptionsBackButton");
  Collect(run.Scene(), screens["options"]);
  EXPECT_TRUE(run.TapButton("LanguageButton"));
  rest("LanguageCloseButton");
  Collect(run.Scene(), screens["language popup"]);
  EXPECT_TRUE(run.TapButton("LanguageCloseButton"));
  rest("OptionsBackButton");
  EXPECT_TRUE(run.TapButton("OptionsBackButton"));
  // The run's second arrival home brings the first daily reward.
  rest("DailyOkButton");
  Collect(run.Scene(), screens["daily popup"]);
  EXPECT_TRUE(run.TapButton("DailyOkButton"));
  rest("StatsButton");
  EXPECT_TRUE(run.TapButton("StatsButton"));
  rest("StatsCloseButton");
  Collect(run.Scene(), screens["statistics popup"]);
  EXPECT_TRUE(run.TapButton("StatsCloseButton"));
  rest("StatsButton");
  run.Runtime().GetInput().Injector().PressBack();
  rest("QuitNoButton");
  Collect(run.Scene(), screens["quit popup"]);
  EXPECT_TRUE(run.TapButton("QuitNoButton"));
  rest("PlayInvisibleButton");
  WalkTheCharacterScreens(run, rest, screens);

  run.Tap();
  EXPECT_TRUE(run.WaitForScreen("GPScreenUnit"));
  run.StepSeconds(0.5f);
  run.Runtime().GetInput().Injector().PressBack();
  rest("ResumeButton");
  Collect(run.Scene(), screens["pause"]);
  EXPECT_TRUE(run.TapButton("ResumeButton"));
  EXPECT_TRUE(run.WaitForRetry(30.0f));
  run.StepSeconds(1.0f);
  Collect(run.Scene(), screens["lose"]);
  return screens;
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

TEST(ScreenLanguages, EveryTextOnTheScreensIsInTheChosenLanguage) {
  const std::map<std::string, Texts> english = WalkTheScreens("English");
  for (const auto& [screen, texts] : english) EXPECT_FALSE(texts.empty()) << screen;
  for (std::string_view language : kLanguages) {
    if (language == "English") continue;
    const std::map<std::string, Texts> other = WalkTheScreens(language);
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
