/*
 * Plays whole character flows through GameRun with taps, key presses and frame steps, then
 * compares what the screens show with the models and the game summary. Each test builds a run of
 * its own and passes through ReachHome before anything else. Screens and buttons need several
 * frames to come in, so the tests wait for them with a time limit before acting on them. ASSERT
 * guards the steps that later ones build on, while EXPECT records results and lets the flow go on.
 * Tests about stored progress restart the run and read the same values again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/scene/game_scene.h"
#include "characters/catalogue/char_bij.h"
#include "characters/gacha/gacha_machine_monos.h"
#include "characters/gacha/gacha_screen_events.h"
#include "characters/gacha/gacha_screen_unit.h"
#include "characters/popups/char_popups.h"
#include "characters/selection/char_sel_screen.h"
#include "characters/selection/char_ui_view.h"
#include "characters/selection/selection_strip.h"
#include "characters/skins/char_skin_loader.h"
#include "characters/skins/character_skin_model.h"
#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "foundation/waller/waller.h"
#include "host/input/input.h"
#include "host/input/input_injector.h"
#include "host/render/particle_system.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_text.h"
#include "meta/quests/locked_by_quest_button_view.h"
#include "meta/quests/quests_director.h"
#include "host/runtime/memory_reclaim.h"
#include "host/scene/scene.h"
#include "tests/flows/main_road/game_run.h"
#include "navigation/juliet.h"
#include "navigation/models/tutorial_model.h"
#include "registry/pg_sig.h"

// The character screens played headless: choosing and wearing a character, buying at the
// gacha machine, the unlock popup and the back key on each of them.
namespace {

// The home screen can be up before its buttons react, so the button to the selection is awaited as
// well. The helper returns void because the ASSERT macros require it; a failed one leaves this
// helper, not the calling test.
void ReachHome(GameRun& run) {
  ASSERT_TRUE(run.WaitForHome());
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("CharSelButton"); }, 5.0f));
}

// Starts from home with a live selection button, the state that ReachHome leaves behind.
void OpenSelection(GameRun& run) {
  ASSERT_TRUE(run.TapButton("CharSelButton"));
  ASSERT_TRUE(run.WaitForScreen("CharSelScreenUnit"));
  // Gives the screen time to settle after it has become the current one, before its elements are
  // read or scrolled.
  run.StepSeconds(0.3f);
}

// Puts a character under the selector, as a drag that snaps there would.
void ScrollTo(GameRun& run, IDCharacter id) {
  // The strip is searched among active components, so the selection screen has to be open by now.
  auto* strip = run.Scene().FindFirstActive<ScrollToSelectedCharView>();
  ASSERT_NE(strip, nullptr);
  strip->ScrollTo(id);
  // The selector and the button group follow the strip over the next frames, so callers read them
  // after this pause.
  run.StepSeconds(0.2f);
}

// Call only while the selection screen is open, since the view has to be active to be found.
const CharButtonsShowerView& Buttons(GameRun& run) { return *run.Scene().FindFirstActive<CharButtonsShowerView>(); }

// Gives the first gacha character that is still locked. Default means that none is left, so
// callers rely on a run in which at least one is still closed.
IDCharacter LockedGachaCharacter() {
  for (IDCharacter id : CharBij::GetCharsUnlockableByGachine_list()) {
    if (UnlockCharsModel::me()->IsCharLocked(id)) return id;
  }
  return IDCharacter::Default;
}

// Enters by a navigation call instead of a tap. The screen that was current before, home in these
// tests, is where leaving the machine leads back to.
void OpenGacha(GameRun& run) {
  Juliet::ShowUnit(IDUI::M::S7Gacha);
  ASSERT_TRUE(run.WaitForScreen("GachaScreenUnit"));
  run.StepSeconds(0.3f);
}

// Needs the gacha screen to be active, so it is called after OpenGacha.
GachaScreenUnit& Gacha(GameRun& run) { return *run.Scene().FindFirstActive<GachaScreenUnit>(); }

float Balance() { return SoftCurrencyWalletModel::me()->GetBalance(); }

TEST(CharacterSelection, ShowsEveryCharacterAndCountsTheOpenOnes) {
  GameRun run;
  ReachHome(run);
  OpenSelection(run);
  std::vector<CharUIView*> elements = run.Scene().FindAllActive<CharUIView>();
  EXPECT_EQ(elements.size(), CharBij::GetAllChars_list().size());
  int locked = 0;
  for (CharUIView* view : elements) locked += view->Locked() ? 1 : 0;
  // Ties the strip to the model instead of a fixed number: views shown as locked and characters
  // counted as open must add up to the full set.
  EXPECT_EQ(locked, CharBij::CharsCardinality - UnlockCharsModel::me()->OpenCharsNumber());
  const app::GameSummary summary = app::ReadGameSummary();
  EXPECT_EQ(summary.currentUnit, "CharSelScreenUnit");
  // The worn character is under the selector when the screen opens.
  EXPECT_EQ(CharSelector::me()->currentSelectedChar, CharacterSkinModel::me()->CurrentSkin);
}

TEST(CharacterSelection, LockedCharacterIsRefusedAndShakes) {
  GameRun run;
  ReachHome(run);
  OpenSelection(run);
  const IDCharacter locked = LockedGachaCharacter();
  // Remembered before the attempt, to show at the end that a refused character changes nothing.
  const IDCharacter worn = CharacterSkinModel::me()->CurrentSkin;
  ScrollTo(run, locked);
  EXPECT_EQ(CharSelector::me()->currentSelectedChar, locked);
  EXPECT_EQ(Buttons(run).ShownGroup()->Name(), "GachaGroup");
  EXPECT_FALSE(run.ButtonLive("CharSelPlayButton"));
  auto* lockedButton = run.Scene().FindFirstActive<LockeCharSelectedButtonView>();
  ASSERT_NE(lockedButton, nullptr);
  // The press is given straight to the button's handlers, with two frames between down and up, as
  // a short touch would have.
  lockedButton->OnPointerDown({});
  run.Step(2);
  lockedButton->OnPointerUp({});
  EXPECT_TRUE(lockedButton->Shaking());
  // Lets half a second pass first, so that a delayed change of skin or screen would still be
  // caught.
  run.StepSeconds(0.5f);
  EXPECT_EQ(CharacterSkinModel::me()->CurrentSkin, worn);
  EXPECT_EQ(app::ReadGameSummary().currentUnit, "CharSelScreenUnit");
}

// The worn character is offered too: playing with it again is a plain way home. The
// always-open entries have nothing to share.
TEST(CharacterSelection, PlayWithItIsOfferedForEveryOpenCharacterTheWornOneIncluded) {
  GameRun run;
  ReachHome(run);
  OpenSelection(run);
  const IDCharacter worn = CharacterSkinModel::me()->CurrentSkin;
  struct Case {
    IDCharacter id;
    bool shared;
  };
  // The worn character's row is worked out, since it depends on the run: sharing is expected only
  // if TheMoney itself is worn. With Default worn, for example, the row expects no share button.
  for (const Case& c : {Case{IDCharacter::TheMoney, true}, Case{worn, worn == IDCharacter::TheMoney},
                        Case{IDCharacter::Default, false}, Case{IDCharacter::Random, false}}) {
    SCOPED_TRACE(CharBij::IdText(c.id));
    ScrollTo(run, c.id);
    // Waits beyond the pause in ScrollTo, because buttons of a newly shown group may take longer
    // to become live than the group takes to appear.
    run.StepSeconds(0.5f);
    EXPECT_EQ(Buttons(run).ShownGroup()->Name(), "PlayGroup");
    EXPECT_TRUE(run.ButtonLive("CharSelPlayButton"));
    EXPECT_EQ(run.ButtonLive("ShareSelectedCharButton"), c.shared);
  }
  // Playing with the worn one goes home and keeps it on.
  ScrollTo(run, worn);
  ASSERT_TRUE(run.TapButton("CharSelPlayButton"));
  ASSERT_TRUE(run.WaitForHome());
  EXPECT_EQ(CharacterSkinModel::me()->CurrentSkin, worn);
}

TEST(CharacterSelection, PlayingWithAnOpenCharacterWearsItAndKeepsItAfterARestart) {
  GameRun run;
  ReachHome(run);
  OpenSelection(run);
  ScrollTo(run, IDCharacter::TheMoney);
  EXPECT_EQ(Buttons(run).ShownGroup()->Name(), "PlayGroup");
  // The group can be on show while its button does not react yet, so the tap waits for the button
  // itself.
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("CharSelPlayButton"); }, 2.0f));
  ASSERT_TRUE(run.TapButton("CharSelPlayButton"));
  ASSERT_TRUE(run.WaitForHome());
  EXPECT_EQ(CharacterSkinModel::me()->CurrentSkin, IDCharacter::TheMoney);

  // Switched off before play begins, so that the game started below is not a tutorial.
  TutorialModel::me()->Deactivate();
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
  // Names no button: the wait above makes sure that the invisible play button is there to take a
  // tap on the screen.
  run.Tap();
  ASSERT_TRUE(run.WaitForScreen("GPScreenUnit"));
  EXPECT_EQ(app::ReadGameSummary().wornSkin, "TheMoney");

  run.Restart();
  ReachHome(run);
  // The selected and the worn skin are separate entries of the summary, and both have to come back
  // from storage.
  EXPECT_EQ(app::ReadGameSummary().selectedSkin, "TheMoney");
  EXPECT_EQ(app::ReadGameSummary().wornSkin, "TheMoney");
}

// A finger on the strip: a quick swipe to the left, lifted while moving. The strip glides
// on, slows down and snaps its nearest element under the selector, which selects it.
TEST(CharacterSelection, ASwipeGlidesOnAndSnapsAnElementUnderTheSelector) {
  GameRun run;
  ReachHome(run);
  OpenSelection(run);
  // A fixed starting point with room on the side the swipe uncovers; the slot check near the end
  // relies on it.
  ScrollTo(run, IDCharacter::Default);
  const std::vector<IDCharacter>& all = CharBij::GetAllChars_list();
  auto* content = run.Scene().FindObjectByName("StripContent")->GetComponent<host::RectTransform>();
  auto* snap = run.Scene().FindFirstActive<CharSelectionTouchUpHelper>();
  ASSERT_NE(content, nullptr);
  ASSERT_NE(snap, nullptr);
  const float start = content->AnchoredPosition().x;

  host::InputInjector& finger = run.Runtime().GetInput().Injector();
  // The strip's middle: the canvas is the screen, origin at the bottom left.
  const float y = 960 + 60;
  finger.TouchDown({800, y});
  run.Step();
  // Seven moves of 40, one per frame, from 760 down to 520. With the touch at 800 the finger
  // travels 280 in all.
  for (float x = 760; x >= 520; x -= 40) {
    finger.TouchMove({x, y});
    run.Step();
  }
  // Lifted where the last move ended and without a resting frame, so the strip still has speed to
  // glide on.
  finger.TouchUp({520, y});
  run.Step();
  const float released = content->AnchoredPosition().x;
  // Asks for 200 of the finger's 280, which leaves room for a part of the travel that does not
  // move the strip.
  EXPECT_LT(released, start - 200);
  run.Step(5);
  // Inertia: it keeps going the finger's way after the release.
  EXPECT_LT(content->AnchoredPosition().x, released - 20);

  // Both conditions are needed: the scroll speed can be zero while the snap is still moving the
  // strip into place.
  ASSERT_TRUE(run.StepUntil([&] { return snap->ScrollSpeed() == 0 && !snap->Gliding(); }, 6.0f));
  run.StepSeconds(0.3f);
  const float at = content->AnchoredPosition().x;
  // Slots are 300 apart and the content moves to the left as the slot rises, so x = -600 gives
  // slot 2. The tolerance of 0.01 slot allows 3 units of offset.
  const float slot = -at / 300.0f;
  EXPECT_NEAR(slot, std::round(slot), 0.01f) << at;
  // A negative slot would turn into a huge index in this cast, and the ASSERT below stops the test
  // before the list is read with it.
  const size_t index = static_cast<size_t>(std::lround(slot));
  ASSERT_LT(index, all.size());
  // At least one slot further than the start, so a strip that fell back to where it began does not
  // pass.
  EXPECT_GE(index, 1u);
  EXPECT_EQ(CharSelector::me()->currentSelectedChar, all[index]);
  EXPECT_EQ(Buttons(run).charCurrentlySelected, all[index]);
}

TEST(CharacterSelection, ALockedQuestCharacterShowsItsGoalOrFirstItsVideoButton) {
  GameRun run;
  ReachHome(run);
  OpenSelection(run);
  for (IDCharacter id : CharBij::GetAllChars_list()) {
    bool watched = false;
    // Looks only at quest characters that are still locked; the others show different groups.
    if (CharBij::GetCharUnlockability(id) != Unlockability::ByQuest || UnlockCharsModel::me()->IsCharOpen(id)) continue;
    // The call has to stay on the left of the &&, since watched is passed to it and read only
    // afterwards.
    const bool videoFirst = CharBij::GetCharInfoObj(id).IsMustWatchBeforeKnow_BeenSet(watched) && !watched;
    SCOPED_TRACE(CharBij::IdText(id));
    ScrollTo(run, id);
    // Looked up in both cases, because the holder is hidden by a scale of 0 and not by being
    // absent.
    const host::SceneObject* watchHolder = run.Scene().FindObjectByName("WatchToKnowHolder", true);
    ASSERT_NE(watchHolder, nullptr);
    if (videoFirst) {
      EXPECT_EQ(Buttons(run).ShownGroup()->Name(), "WatchGroup");
      EXPECT_FLOAT_EQ(watchHolder->GetTransform().LocalScale().x, 1);
      EXPECT_TRUE(run.ButtonLive("WatchToKnowMoreButton"));
    } else {
      EXPECT_EQ(Buttons(run).ShownGroup()->Name(), "QuestGroup");
      EXPECT_FLOAT_EQ(watchHolder->GetTransform().LocalScale().x, 0);
      const std::string goal = QuestsDirector::me()->GetQuestDescription(CharBij::GetQuestIdByCharId(id), false);
      // Without this check an empty goal and an empty label would count as a match.
      EXPECT_FALSE(goal.empty());
      const auto* label = run.Scene().FindFirstActive<LockedByQuestButtonView>();
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->infoText->Text(), goal);
    }
  }
}

TEST(CharacterSelection, BackKeyReturnsHome) {
  GameRun run;
  ReachHome(run);
  OpenSelection(run);
  run.Runtime().GetInput().Injector().PressBack();
  EXPECT_TRUE(run.WaitForScreen("HomeScreenUnit"));
}

TEST(GachaFlow, BuyingWithEnoughCoinsUnlocksANewCharacterAndStoresIt) {
  GameRun run;
  ReachHome(run);
  // Enough for two draws at the price of 100, so the balance afterwards shows that exactly one was
  // charged.
  SoftCurrencyWalletModel::me()->Deposit(250);
  const int open = UnlockCharsModel::me()->OpenCharsNumber();
  OpenGacha(run);
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("GachaBuyButton"); }, 2.0f));
  ASSERT_TRUE(run.TapButton("GachaBuyButton"));
  run.Step(2);
  EXPECT_TRUE(Gacha(run).Printing());
  // The price is taken when the printing starts, not when the prize comes out: 250 - 100 = 150.
  EXPECT_FLOAT_EQ(Balance(), 150);
  // The back key is off while the machine prints.
  run.Runtime().GetInput().Injector().PressBack();
  run.StepSeconds(0.5f);
  EXPECT_EQ(app::ReadGameSummary().currentUnit, "GachaScreenUnit");
  int reclaims = 0;
  // Added after the purchase, so only reclaims from here on are counted. The callback refers to a
  // local variable and is therefore removed by its id before the test ends.
  const int32_t reclaimer = host::MemoryReclaim::Add([&] { ++reclaims; });
  ASSERT_TRUE(run.StepUntil([&] { return Gacha(run).State() == GachaScreenState::PostPrize; }, 15.0f));
  const IDCharacter prize = GachaMachineMonos::me()->LastGrantedPrize();
  // A character that was locked before the draw must not be reported as a repeat, which is why the
  // open count grows by one below.
  EXPECT_FALSE(GachaMachineMonos::me()->LastGrantedPrizeAlreadyUnlocked());
  EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(prize));
  EXPECT_EQ(UnlockCharsModel::me()->OpenCharsNumber(), open + 1);
  // The prize is worn from now on.
  EXPECT_EQ(CharacterSkinModel::me()->CurrentSkin, prize);
  // Memory is given back once the print is over, before the continue panel comes.
  EXPECT_EQ(reclaims, 0);
  // The count is still 0 when the prize state begins and must be exactly 1 after this wait, so a
  // missing reclaim fails as well as a repeated one.
  run.StepSeconds(1.1f);
  EXPECT_EQ(reclaims, 1);
  EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive("GachaContinueButton"); }, 4.0f));
  host::MemoryReclaim::Remove(reclaimer);

  run.Restart();
  ReachHome(run);
  EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(prize));
  EXPECT_FLOAT_EQ(Balance(), 150 + 20) << "what the buy left, and the first day of the daily chain";
  // The summary holds the open characters as plain numbers, hence the cast in the search.
  const std::vector<int> ids = app::ReadGameSummary().openCharacters;
  EXPECT_NE(std::find(ids.begin(), ids.end(), static_cast<int>(prize)), ids.end());
}

// Short of the price the buy button is as live as ever; leaving before a draw takes
// nothing and goes back where the machine was opened.
TEST(GachaFlow, LeavingBeforeADrawTakesNothingAndGoesBack) {
  GameRun run;
  ReachHome(run);
  // Below the price of 100, yet the button is still expected to be live.
  SoftCurrencyWalletModel::me()->SetBalance(60);
  // A copy of the list, so that a change in the model would show up in the comparison at the end.
  const std::vector<IDCharacter> open = UnlockCharsModel::me()->Get_OpenChars_list();
  OpenGacha(run);
  EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive("GachaBuyButton"); }, 2.0f));
  run.Runtime().GetInput().Injector().PressBack();
  EXPECT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  EXPECT_FLOAT_EQ(Balance(), 60);
  EXPECT_EQ(UnlockCharsModel::me()->Get_OpenChars_list(), open);
  // Leaving the screen must also end the animation with this id, not just hide it.
  EXPECT_FALSE(Morvane::Library::Waller::IsAnimationRunning(264052));
}

TEST(GachaFlow, APrizeAlreadyOwnedIsARepeat) {
  GameRun run;
  ReachHome(run);
  // With everything open, whichever prize is drawn has to be a repeat.
  UnlockCharsModel::me()->GOD_UnlockAllChars();
  // Exactly the price, so the balance must end at 0: a repeat is paid for like a new character.
  SoftCurrencyWalletModel::me()->SetBalance(100);
  const int open = UnlockCharsModel::me()->OpenCharsNumber();
  OpenGacha(run);
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("GachaBuyButton"); }, 2.0f));
  ASSERT_TRUE(run.TapButton("GachaBuyButton"));
  ASSERT_TRUE(run.StepUntil([&] { return Gacha(run).State() == GachaScreenState::PostPrize; }, 15.0f));
  EXPECT_TRUE(GachaMachineMonos::me()->LastGrantedPrizeAlreadyUnlocked());
  EXPECT_EQ(UnlockCharsModel::me()->OpenCharsNumber(), open);
  EXPECT_FLOAT_EQ(Balance(), 0);
  // No "new character" label for a repeat.
  const host::SceneObject* label = run.Scene().FindObjectByName("NewPrizeTextPH", true);
  ASSERT_NE(label, nullptr);
  // The label object exists either way, and a scale of 0 is what keeps it out of sight.
  EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 0);
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("GachaContinueButton"); }, 4.0f));
  ASSERT_TRUE(run.TapButton("GachaContinueButton"));
  EXPECT_TRUE(run.WaitForScreen("HomeScreenUnit"));
}

TEST(UnlockPopup, OkWearsTheCharacterAndBackCloses) {
  GameRun run;
  ReachHome(run);
  const IDCharacter won = LockedGachaCharacter();
  // Opened in the model first, since the popup presents a character that is already won.
  UnlockCharsModel::me()->UnlockChar(won);
  // Hands the character to the popup and has to come before AddUnit, which puts the popup on
  // screen.
  Juliet::Warmup(IDUI::Pop::UnlockChar, won);
  Juliet::AddUnit(IDUI::Pop::UnlockChar);
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("UnlockOkButton"); }, 3.0f));
  EXPECT_NE(run.Scene().FindFirstActive<UnlockCharPopup>()->Picture(), nullptr);
  ASSERT_TRUE(run.TapButton("UnlockOkButton"));
  ASSERT_TRUE(run.WaitForHome());
  EXPECT_EQ(CharacterSkinModel::me()->CurrentSkin, won);
  // One entry means that only home is left: confirming took the popup off the stack as well.
  EXPECT_EQ(app::ReadGameSummary().navigationStack.size(), 1u);

  // Shown a second time in the same run, which also proves that the popup can be filled again
  // after it was closed.
  Juliet::Warmup(IDUI::Pop::UnlockChar, won);
  Juliet::AddUnit(IDUI::Pop::UnlockChar);
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("UnlockOkButton"); }, 3.0f));
  run.Runtime().GetInput().Injector().PressBack();
  run.StepSeconds(0.5f);
  EXPECT_FALSE(run.ButtonLive("UnlockOkButton"));
  // The popup component can still be found after closing, but it must have let go of its picture.
  EXPECT_EQ(run.Scene().FindFirstActive<UnlockCharPopup>()->Picture(), nullptr);
}

// Gives null if either the object or its particle system is absent, so callers check the result
// before use.
host::ParticleSystem* Confetti(GameRun& run, const char* name) {
  host::SceneObject* object = run.Scene().FindObjectByName(name, true);
  return object != nullptr ? object->GetComponent<host::ParticleSystem>() : nullptr;
}

// The popup throws its confetti as it shows; the goal's check mark pops in half a second
// later, swelling as much across as up, and stands at its size.
TEST(UnlockPopup, ShowsWithConfettiAndTheCheckMarkPopsIn) {
  GameRun run;
  ReachHome(run);
  // Both objects are fetched before the popup is shown, so that the loop can watch them from its
  // first frame.
  host::ParticleSystem* confetti = Confetti(run, "UnlockConfetti");
  host::SceneObject* check = run.Scene().FindObjectByName("QuestCheck", true);
  ASSERT_TRUE(confetti != nullptr && check != nullptr);
  const IDCharacter won = LockedGachaCharacter();
  UnlockCharsModel::me()->UnlockChar(won);
  Juliet::Warmup(IDUI::Pop::UnlockChar, won);
  Juliet::AddUnit(IDUI::Pop::UnlockChar);
  // Collected over the whole loop, because the burst and the swelling may last only a few frames
  // and a single look could miss them.
  bool thrown = false;
  bool early = false;
  bool swelled = false;
  bool uneven = false;
  // Here t is the time before the current step, so the scale is read up to one frame later than t
  // says. The limit of 0.4 used below keeps that clear of the half second at which the mark is
  // due.
  for (float t = 0; t < 1.5f; t += run.Engine().Time().UnscaledDeltaTime()) {
    run.Step();
    const host::Vec3 scale = check->GetTransform().LocalScale();
    thrown = thrown || confetti->IsAlive();
    early = early || (t < 0.4f && scale.x != 0);
    // The final size is 1, so a height above 1.05 proves that the mark overshoots before it
    // settles.
    swelled = swelled || scale.y > 1.05f;
    // Compared in each frame, so even a brief stretch in one direction is noticed.
    uneven = uneven || std::abs(scale.x - scale.y) > 1e-4f;
  }
  EXPECT_TRUE(thrown);
  EXPECT_FALSE(early) << "the check mark waits";
  EXPECT_TRUE(swelled);
  EXPECT_FALSE(uneven);
  EXPECT_EQ(check->GetTransform().LocalScale(), host::Vec3::One());
}

// A character opened while the strip is on screen turns open with confetti over the strip.
TEST(CharacterSelection, ACharacterOpenedOnTheStripThrowsConfetti) {
  GameRun run;
  ReachHome(run);
  OpenSelection(run);
  const IDCharacter locked = LockedGachaCharacter();
  ScrollTo(run, locked);
  host::ParticleSystem* confetti = Confetti(run, "StripConfetti");
  ASSERT_NE(confetti, nullptr);
  // The model changes before the signal goes out, so whoever hears the signal already finds the
  // character open.
  UnlockCharsModel::me()->UnlockChar(locked);
  pgSIG::Char().ChatBought.Fire(locked);
  run.Step();
  EXPECT_FALSE(confetti->IsAlive()) << "a moment after the unlock";
  // The burst starts after a short delay: nothing one frame after the signal, particles once
  // another 0.15 seconds have passed.
  run.StepSeconds(0.15f);
  EXPECT_TRUE(confetti->IsAlive());
}

TEST(BenefitsPopup, OpensFromTheSelectionAndClosesWithTheBackKey) {
  GameRun run;
  ReachHome(run);
  OpenSelection(run);
  ScrollTo(run, IDCharacter::TheMoney);
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("BenefitsButton"); }, 2.0f));
  ASSERT_TRUE(run.TapButton("BenefitsButton"));
  // Waits for the navigation to be idle too, so the back key does not arrive in the middle of the
  // opening.
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("BenefitsCloseButton") && !Juliet::IsAnyBusy(); }, 3.0f));
  run.Runtime().GetInput().Injector().PressBack();
  run.StepSeconds(0.5f);
  EXPECT_FALSE(run.ButtonLive("BenefitsCloseButton"));
  // Back closes only the popup; a key that also reached the screen below would have led home.
  EXPECT_EQ(app::ReadGameSummary().currentUnit, "CharSelScreenUnit");
}

}  // namespace
