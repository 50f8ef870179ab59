/*
 * Takes one GameRun on a fixed tour of the game and hands each screen to the caller's visitor once
 * it has settled. WalkTheScreens owns the run and the `rest` helper; it sets the language at home,
 * goes through the options and the popups, lends run, helper and visitor to
 * WalkTheCharacterScreens, and ends with a game that is paused, resumed and lost. Each stretch
 * begins on the screen where the last one ended, so the steps can't be reordered freely. Checks
 * are EXPECTs: a failed step is reported and the walk goes on.
 */
#include "tests/flows/main_road/screen_walk.h"

#include <gtest/gtest.h>

#include "characters/catalogue/char_bij.h"
#include "characters/gacha/gacha_screen_unit.h"
#include "characters/selection/selection_strip.h"
#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "host/input/input.h"
#include "host/loc/localization.h"
#include "navigation/juliet.h"

namespace {

// A locked character that a quest unlocks and whose quest shows without a video first.
IDCharacter LockedQuestCharacter() {
  for (IDCharacter id : CharBij::GetAllChars_list()) {
    // Filled by the call below but not read; the call's return value decides.
    bool watched = false;
    if (CharBij::GetCharUnlockability(id) == Unlockability::ByQuest && UnlockCharsModel::me()->IsCharLocked(id) &&
        !CharBij::GetCharInfoObj(id).IsMustWatchBeforeKnow_BeenSet(watched)) {
      return id;
    }
  }
  // With no match the callers get Default and use it as it is, so the list must hold a locked
  // quest character for their visits to show one.
  return IDCharacter::Default;
}

// The character screens from home and back: the selection with a locked quest character
// and the benefits popup, the gacha machine before and after a prize, the unlock popup.
void WalkTheCharacterScreens(GameRun& run, const std::function<void(std::string_view)>& rest,
                             const ScreenVisit& visit) {
  // Needs the selection on screen, since the view is looked up among the active ones on each call;
  // the half second lets the strip move.
  auto scrollTo = [&](IDCharacter id) {
    run.Scene().FindFirstActive<ScrollToSelectedCharView>()->ScrollTo(id);
    run.StepSeconds(0.5f);
  };
  EXPECT_TRUE(run.TapButton("CharSelButton"));
  rest("CharSelBackButton");
  scrollTo(LockedQuestCharacter());
  visit(run, "selection");
  scrollTo(IDCharacter::TheMoney);
  rest("BenefitsButton");
  EXPECT_TRUE(run.TapButton("BenefitsButton"));
  rest("BenefitsCloseButton");
  visit(run, "benefits popup");
  EXPECT_TRUE(run.TapButton("BenefitsCloseButton"));
  rest("CharSelBackButton");
  EXPECT_TRUE(run.TapButton("CharSelBackButton"));
  rest("PlayInvisibleButton");

  SoftCurrencyWalletModel::me()->Deposit(100);
  Juliet::ShowUnit(IDUI::M::S7Gacha);
  rest("GachaBuyButton");
  visit(run, "gacha");
  EXPECT_TRUE(run.TapButton("GachaBuyButton"));
  rest("GachaContinueButton");
  visit(run, "gacha prize");
  EXPECT_TRUE(run.TapButton("GachaContinueButton"));
  rest("PlayInvisibleButton");

  // Searched afresh, so a character unlocked since the first search is passed over, and before
  // UnlockChar, after which this one would no longer count as locked.
  const IDCharacter won = LockedQuestCharacter();
  UnlockCharsModel::me()->UnlockChar(won);
  Juliet::Warmup(IDUI::Pop::UnlockChar, won);
  Juliet::AddUnit(IDUI::Pop::UnlockChar);
  rest("UnlockOkButton");
  visit(run, "unlock popup");
  EXPECT_TRUE(run.TapButton("UnlockOkButton"));
  rest("PlayInvisibleButton");
}

}  // namespace

void WalkTheScreens(std::string_view language, const ScreenVisit& visit) {
  GameRun run;
  // A live button is the sign that its screen has come in; the extra half second lets it settle
  // before a visit or tap.
  auto rest = [&](std::string_view button) {
    EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive(button); }, 10.0f)) << button;
    run.StepSeconds(0.5f);
  };
  EXPECT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  EXPECT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
  host::Localization::Shared().SetCurrentLanguage(language);
  run.StepSeconds(0.5f);
  visit(run, "home");

  EXPECT_TRUE(run.TapButton("OptionsButton"));
  rest("OptionsBackButton");
  visit(run, "options");
  EXPECT_TRUE(run.TapButton("LanguageButton"));
  rest("LanguageCloseButton");
  visit(run, "language popup");
  EXPECT_TRUE(run.TapButton("LanguageCloseButton"));
  rest("OptionsBackButton");
  EXPECT_TRUE(run.TapButton("OptionsBackButton"));
  // The run's second arrival home brings the first daily reward.
  rest("DailyOkButton");
  visit(run, "daily popup");
  EXPECT_TRUE(run.TapButton("DailyOkButton"));
  rest("StatsButton");
  EXPECT_TRUE(run.TapButton("StatsButton"));
  rest("StatsCloseButton");
  visit(run, "statistics popup");
  EXPECT_TRUE(run.TapButton("StatsCloseButton"));
  rest("StatsButton");
  run.Runtime().GetInput().Injector().PressBack();
  rest("QuitNoButton");
  visit(run, "quit popup");
  EXPECT_TRUE(run.TapButton("QuitNoButton"));
  rest("PlayInvisibleButton");
  WalkTheCharacterScreens(run, rest, visit);

  run.Tap();
  EXPECT_TRUE(run.WaitForScreen("GPScreenUnit"));
  run.StepSeconds(0.5f);
  run.Runtime().GetInput().Injector().PressBack();
  rest("ResumeButton");
  visit(run, "pause");
  EXPECT_TRUE(run.TapButton("ResumeButton"));
  // Nothing taps after the resume, so the game is left to run to its loss.
  EXPECT_TRUE(run.WaitForRetry(30.0f));
  run.StepSeconds(1.0f);
  visit(run, "lose");
}

