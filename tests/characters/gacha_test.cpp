/*
 * Follows a gacha buy from the draw to its animation. The first tests set how many characters are
 * open, choose the rule and the random seed, and check which kind of prize comes out, what the
 * wallet keeps and which events are reported. The scene tests then build single parts of the
 * machine by hand, step the engine to moments around each change, and check what moves, sprays or
 * ends. The prize manager, machine, wallet and ownership model are shared singletons, so a draw
 * changes what later draws in the same test can give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "characters/catalogue/char_bij.h"
#include "characters/gacha/gacha_machine_anim_view.h"
#include "characters/gacha/gacha_machine_monos.h"
#include "characters/gacha/gacha_panels.h"
#include "characters/gacha/prizes_manager.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "foundation/analytics/tracy.h"
#include "foundation/store/jdata.h"
#include "foundation/waller/waller.h"
#include "host/log/log.h"
#include "host/render/animation_clip.h"
#include "host/render/clip_animator.h"
#include "host/render/particle_system.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/rect_transform.h"
#include "registry/pg_sig.h"
#include "registry/types/show_currency_mode.h"
#include "tests/characters/economy_fixture.h"
#include "tests/support/switch_off_deed.h"
#include "tests/support/captured_analytics.h"

namespace {

using enum IDCharacter;

class GachaTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // The machine's print raises this wall, so it is declared before any test can print.
    Morvane::Library::Waller::Settings().DeclareAnimations({GachaMachineAnimView::PrintAnimation}).Apply();
  }
  // Opens the 20 characters that no machine gives, which raises the open count without making any
  // repeat possible.
  void OpenNonGachaCharacters() {
    for (IDCharacter id : CharBij::GetAllChars_list()) {
      const Unlockability way = CharBij::GetCharUnlockability(id);
      if (way != Unlockability::OnlyByGachine && way != Unlockability::BothGachineAndIap) {
        UnlockCharsModel::me()->UnlockChar(id);
      }
    }
  }
  void OpenAllGachaCharacters() {
    for (IDCharacter id : CharBij::GetCharsUnlockableByGachine_list()) UnlockCharsModel::me()->UnlockChar(id);
  }

  PrizesManager& prizes = *PrizesManager::me();
};

TEST_F(GachaTest, ChanceOfANewCharacterFallsAboveSixtyPercentOpen) {
  struct Case {
    int open;
    float chance;
  };
  // Sixty percent of the 70 characters is 42. With 41 open the chance is still a half, and 42
  // itself already gets the lower one.
  for (const Case& c : {Case{10, 0.5f}, Case{41, 0.5f}, Case{42, 0.4f}, Case{70, 0.4f}}) {
    EXPECT_EQ(PrizesManager::NewCharChance(c.open), c.chance) << c.open;
  }
}

TEST_F(GachaTest, BelowTenOpenEveryDrawIsNew) {
  for (uint32_t seed = 0; seed < 6; ++seed) {
    host::Random::Shared().Seed(seed);
    // Every draw opens one more character, so the precondition is checked again before each of
    // them.
    ASSERT_LT(UnlockCharsModel::me()->OpenCharsNumber(), PrizesManager::MINIMUM_FOR_REPEAT);
    // Default is not in the gacha list, so a draw that failed to write the prize would be caught
    // by the last check.
    IDCharacter prize = Default;
    EXPECT_FALSE(prizes.GetRandomPrizeWithUnlocked(prize));
    EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(prize));
    EXPECT_NE(std::ranges::count(CharBij::GetCharsUnlockableByGachine_list(), prize), 0);
  }
}

TEST_F(GachaTest, WithNoGachaCharacterOwnedAFailedRollStillGivesANewOne) {
  OpenNonGachaCharacters();
  // Twenty open characters are past the minimum, so the draw does roll for new or repeat. A failed
  // roll finds no owned gacha character to repeat and has to fall back to a new one.
  ASSERT_GE(UnlockCharsModel::me()->OpenCharsNumber(), PrizesManager::MINIMUM_FOR_REPEAT);
  // Several seeds are tried because a single one might pass the roll and never reach the fallback.
  for (uint32_t seed = 0; seed < 8; ++seed) {
    // The previous draw left a gacha character owned, which would make a repeat possible. Clearing
    // what was won and opening the other characters again restores the starting state.
    UnlockCharsModel::me()->GOD_ClearWonChars();
    OpenNonGachaCharacters();
    host::Random::Shared().Seed(seed);
    IDCharacter prize = Default;
    EXPECT_FALSE(prizes.GetRandomPrizeWithUnlocked(prize)) << "seed " << seed;
  }
}

TEST_F(GachaTest, WithEveryGachaCharacterOwnedEveryBuyIsARepeat) {
  OpenAllGachaCharacters();
  EXPECT_FALSE(prizes.AnyPrize());
  GachaMachineMonos& machine = *GachaMachineMonos::me();
  // Enough for both buys at 100 each.
  SoftCurrencyWalletModel::me()->SetBalance(200);
  // These two rules ask for a new character. With none left they must still hand out a prize,
  // marked as already unlocked.
  for (GachaUnlockAlgorithm rule : {GachaUnlockAlgorithm::OnlyNew, GachaUnlockAlgorithm::ForceNewOnce}) {
    machine.gachaUnlockAlgorithm = rule;
    machine.BuyPrize();
    EXPECT_TRUE(machine.LastGrantedPrizeAlreadyUnlocked());
  }
}

TEST_F(GachaTest, ForcedBuyGivesANewCharacterAndResetsTheRule) {
  GachaMachineMonos& machine = *GachaMachineMonos::me();
  // Set to a rule other than the one expected afterwards, so the reset can be seen.
  machine.gachaUnlockAlgorithm = GachaUnlockAlgorithm::OnlyNew;
  SoftCurrencyWalletModel::me()->SetBalance(100);
  // A copy taken before the buy, because the prize leaves the available list as soon as it is
  // granted.
  const std::vector<IDCharacter> before = prizes.GetCurrentlyAvailablePrizes();
  machine.BuyPrizeForceNew();
  EXPECT_FALSE(machine.LastGrantedPrizeAlreadyUnlocked());
  EXPECT_NE(std::ranges::count(before, machine.LastGrantedPrize()), 0);
  EXPECT_EQ(machine.gachaUnlockAlgorithm, GachaUnlockAlgorithm::HalfProbNewOrOld);
  EXPECT_EQ(prizes.GetCurrentlyAvailablePrizes().size(), before.size() - 1);
}

TEST_F(GachaTest, ABuyTakesThePrice) {
  SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
  GachaMachineMonos& machine = *GachaMachineMonos::me();
  wallet.SetBalance(250);
  machine.BuyPrize();
  // The price is 100, taken from 250.
  EXPECT_EQ(wallet.GetBalance(), 150);
  EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(machine.LastGrantedPrize()));
}

// The machine does not ask the balance: short of the price it still prints, the wallet
// going below zero for a moment and stopping at zero, and the counter is told the zero.
TEST_F(GachaTest, ABuyShortOfThePricePrintsANewCharacterAndLeavesZero) {
  // Records each update sent to the counter, in order, so that an extra or intermediate one shows
  // up as well as a wrong value.
  struct ViewUpdates {
    void Seen(float balance, ShowCurrencyMode mode) { shown.emplace_back(balance, mode); }
    std::vector<std::pair<float, ShowCurrencyMode>> shown;
  };
  SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
  GachaMachineMonos& machine = *GachaMachineMonos::me();
  // Six buys in all, each opening one character. The open count stays under ten throughout, so no
  // roll can turn one of them into a repeat.
  for (const bool forced : {false, true}) {
    for (const float balance : {99.5f, 30.0f, 0.0f}) {
      SCOPED_TRACE(std::to_string(balance) + (forced ? " forced" : ""));
      wallet.SetBalance(balance);
      const size_t locked = prizes.GetCurrentlyAvailablePrizes().size();
      ViewUpdates views;
      // Connected after SetBalance, so only updates caused by the buy are recorded.
      pgSIG::Pennox().UpdateSoftCurrencyInView.AddListener<&ViewUpdates::Seen>(&views);
      test_support::CapturedAnalytics analytics;
      forced ? machine.BuyPrizeForceNew() : machine.BuyPrize();
      // The listener is a local of this pass. Left connected, the signal would call a destroyed
      // object in the next one.
      pgSIG::Pennox().UpdateSoftCurrencyInView.RemoveListener<&ViewUpdates::Seen>(&views);
      EXPECT_EQ(wallet.GetBalance(), 0);
      // The balance is stored under 1004. The fallback of -1 keeps a missing value from passing as
      // zero.
      EXPECT_EQ(Morvane::Persistency::JData::LoadFloat(1004, -1), 0);
      // Exactly one update, already at zero: the negative amount in between must not reach the
      // counter.
      EXPECT_EQ(views.shown, (std::vector<std::pair<float, ShowCurrencyMode>>{{0.0f, ShowCurrencyMode::SHOW_ANIM_YES_ALL_IN_ONE}}));
      // Fewer than ten open: always a new character.
      EXPECT_FALSE(machine.LastGrantedPrizeAlreadyUnlocked());
      EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(machine.LastGrantedPrize()));
      EXPECT_EQ(prizes.GetCurrentlyAvailablePrizes().size(), locked - 1);
      // The prize must be in the saved list too, not just open in memory, or it would be lost at
      // the next start.
      EXPECT_NE(std::ranges::count(StoredOpenList(), static_cast<int32_t>(machine.LastGrantedPrize())), 0);
      EXPECT_EQ(analytics.Events().size(), 2u);
    }
  }
}

// Every buy reports the prize and then its unlock, a repeat as well as a new character.
TEST_F(GachaTest, ABuyReportsThePrizeAndTheUnlockInThatOrderForANewPrizeAndARepeat) {
  // The new prize goes first, since opening every gacha character can't be followed by a new one.
  for (bool repeat : {false, true}) {
    SCOPED_TRACE(repeat ? "repeat" : "new prize");
    if (repeat) OpenAllGachaCharacters();
    // Made after the characters were opened, so whatever those unlocks report is not counted with
    // the buy.
    test_support::CapturedAnalytics analytics;
    SoftCurrencyWalletModel::me()->SetBalance(250);
    GachaMachineMonos& machine = *GachaMachineMonos::me();
    machine.BuyPrize();
    ASSERT_EQ(machine.LastGrantedPrizeAlreadyUnlocked(), repeat);
    // Both events carry this same shortened English name, and the check below keeps two empty
    // names from matching.
    const std::string name = CharBij::GetCharGPNameEngTruncated(machine.LastGrantedPrize());
    ASSERT_FALSE(name.empty());
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    ASSERT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(analytics.Events()[0].id, "Prize Bought From Gachine");
    EXPECT_EQ(analytics.Events()[0].pairs, (Pairs{{"Prize wom from Gachine", name}}));
    EXPECT_EQ(analytics.Events()[1].id, "Char Unlocked");
    EXPECT_EQ(analytics.Events()[1].pairs, (Pairs{{"Name char unlocked", name}, {"Origin char unlocked", "Gachine"}}));
  }
}

// The parts of the screen that only a scene's bindings move, and the granting's bursts.
class GachaScenePartsTest : public GachaTest {
 protected:
  // A prize drawn from a machine with every gacha character open, or with none.
  void DrawPrize(bool repeat) {
    // A new prize depends on fewer than ten characters being open, and a repeat on none of the
    // gacha ones being left. The assertion on the last line confirms that the draw went the way
    // the caller asked.
    if (repeat) OpenAllGachaCharacters();
    SoftCurrencyWalletModel::me()->SetBalance(100);
    GachaMachineMonos::me()->BuyPrize();
    ASSERT_EQ(GachaMachineMonos::me()->LastGrantedPrizeAlreadyUnlocked(), repeat);
  }
  // Makes another object at each call, even for a name already used. It does not look one up.
  host::SceneObject& Object(const char* name) { return engine.GetScene().CreateObject(name); }

  host::TweenService tweens{engine};
};

TEST_F(GachaScenePartsTest, TheLabelMovesAsideAndBackForANewPrizeOnly) {
  for (bool repeat : {false, true}) {
    SCOPED_TRACE(repeat ? "repeat" : "new");
    DrawPrize(repeat);
    auto& label = Object("NewPrizeTextPH").AddComponent<NewCharTextMonom>();
    host::Transform& at = label.GetTransform();
    // The label is put somewhere other than its default before it is told to move, so the way back
    // must come from the remembered place and not from a constant.
    at.SetLocalPosition({10, 540, 0});
    label.setPosition();
    EXPECT_EQ(at.LocalPosition(), repeat ? host::Vec3(10, 540, 0) : label.TextPosition);
    // After a repeat the label is shrunk to nothing and stays where it is, and resetting it must
    // not bring it back.
    EXPECT_EQ(at.LocalScale(), repeat ? host::Vec3::Zero() : label.TextScale);
    label.resetPosition();
    EXPECT_EQ(at.LocalPosition(), host::Vec3(10, 540, 0));
    EXPECT_EQ(at.LocalScale(), repeat ? host::Vec3::Zero() : host::Vec3::One());
  }
}

TEST_F(GachaScenePartsTest, TheSparePanelSlidesToItsTwoHeights) {
  auto& panel = Object("SparePanel").AddComponent<GachaPostUIInfView>();
  panel.ShowUIInf();
  // A little more than the slide's own length, so the check reads the resting height and not the
  // last moving frame.
  engine.StepSeconds(panel.inDuration + 0.05f);
  EXPECT_FLOAT_EQ(panel.GetTransform().LocalPosition().y, -760);
  panel.HideUIInf();
  engine.StepSeconds(panel.outDuration + 0.05f);
  EXPECT_FLOAT_EQ(panel.GetTransform().LocalPosition().y, -1200);
}

TEST_F(GachaScenePartsTest, TheJumpBurstsAlwaysAndThrowsConfettiForANewPrizeOnly) {
  for (bool repeat : {false, true}) {
    SCOPED_TRACE(repeat ? "repeat" : "new");
    DrawPrize(repeat);
    host::SceneObject& machine = Object("Machine");
    auto& grant = machine.AddComponent<GachaGrantingAnimView>();
    // The holder, pedestal and both effects are bound before Play, which uses them.
    host::SceneObject& holder = engine.GetScene().CreateObject("PrizePH", &machine);
    grant.PrizePH = &holder.AddComponent<host::RectTransform>();
    grant.Pedestal = &engine.GetScene().CreateObject("Pedestal", &machine).GetTransform();
    host::ParticleSettings burst;
    // Both effects stay silent until the granting starts them, so IsPlaying shows its work alone.
    burst.playOnEnable = false;
    burst.looping = false;
    auto& boom = engine.GetScene().CreateObject("Boom", &machine).AddComponent<host::ParticleSystem>(burst);
    auto& confetti = engine.GetScene().CreateObject("Confetti", &machine).AddComponent<host::ParticleSystem>(burst);
    ASSERT_FALSE(boom.IsPlaying());
    grant.startBoomEffect = &boom;
    grant.confettiExplosionw = &confetti;
    grant.Play([] {});
    // The moment just after the first burst: the pedestal has gone down and waited, and the
    // sound's delay has passed. The confetti is still to come, since it waits for the pedestal to
    // rise.
    engine.StepSeconds(grant.PedestalDownTime + grant.PedestalStayTime + grant.delay4MollaSound + 0.05f);
    EXPECT_TRUE(boom.IsPlaying());
    EXPECT_FALSE(confetti.IsPlaying());
    // The extra 0.05 s of the previous step carries over, which puts this check just past the
    // confetti's start too.
    engine.StepSeconds(grant.PedestalUpTime + grant.delay4Confetti);
    EXPECT_EQ(confetti.IsPlaying(), !repeat);
    engine.GetScene().Destroy(machine);
    // Destroy leaves the removal to the engine's step, so a frame is run before the next pass
    // builds another machine.
    engine.StepFrame();
  }
}

// The spray starts with the strokes, after the pen's descent, and stops after 0.9 of
// their 1.8 s, before the last strokes and the pen's return.
TEST_F(GachaScenePartsTest, ThePrintSprayRunsFromTheFirstStrokeForNineTenthsOfTheStrokes) {
  host::SceneObject& printing = Object("Printing");
  auto& print = printing.AddComponent<GachaPrintingAnimView>();
  host::ParticleSettings spray;
  spray.playOnEnable = false;
  auto& particles = engine.GetScene().CreateObject("Spray", &printing).AddComponent<host::ParticleSystem>(spray);
  print.PenPrintParticle = &particles;
  print.Initialize();
  bool done = false;
  print.Play([&done] { done = true; });
  struct Moment {
    float at;  // seconds after the print's start
    bool spraying;
  };
  float now = 0;
  // The pen needs 0.9 s to come down, and nine tenths of the 1.8 s of strokes is 1.62 s. The spray
  // should therefore run from 0.9 s to 2.52 s, and the moments lie about 0.05 s on either side of
  // both ends. The last one, 3.1 s, is after the whole print.
  for (const Moment& m : {Moment{0.85f, false}, Moment{0.95f, true}, Moment{0.9f + 1.57f, true},
                          Moment{0.9f + 1.67f, false}, Moment{3.1f, false}}) {
    // The moments count from the start but the engine steps by a length, so only the difference is
    // stepped.
    engine.StepSeconds(m.at - now);
    now = m.at;
    EXPECT_EQ(particles.IsPlaying(), m.spraying) << m.at << " s";
  }
  EXPECT_TRUE(done);
}

// A step's start switches its lights off; one light's switch destroys the print step: the
// machine starts the steps that are left and its print runs without it.
TEST_F(GachaScenePartsTest, AStepDestroyedWhileTheStepsStartIsPassedOver) {
  DrawPrize(false);
  host::SceneObject& machine = Object("Machine");
  host::SceneObject& starting = engine.GetScene().CreateObject("Starting", &machine);
  host::SceneObject& lights = engine.GetScene().CreateObject("Lights", &starting);
  host::SceneObject& light = engine.GetScene().CreateObject("Light", &lights);
  host::SceneObject& printing = engine.GetScene().CreateObject("Printing", &machine);
  starting.AddComponent<GachaStartingAnimView>().FatherLightSet = &lights;
  // A Ref turns false once its object is destroyed, so the test can ask about the step without
  // touching freed memory.
  const host::Ref<GachaPrintingAnimView> print(&printing.AddComponent<GachaPrintingAnimView>());
  // Runs while the starting step is switching off its lights, that is, while the machine is still
  // going through its steps. A pointer to the print step kept from before that moment would no
  // longer be valid.
  light.AddComponent<test_support::SwitchOffDeed>().deed = [this, &printing] { engine.GetScene().DestroyImmediate(printing); };
  auto& view = machine.AddComponent<GachaMachineAnimView>();
  view.Initialize();
  EXPECT_FALSE(print);
  // The light's own switch is off, so the deed ran as part of the start and not by some other
  // path.
  EXPECT_FALSE(light.ActiveSelf());

  host::LogCapture log;
  // With the print step gone the machine must still reach its end within the time it expects, and
  // log no error on the way.
  view.Print(GachaMachineMonos::me()->LastGrantedPrize());
  engine.StepSeconds(view.ExpectedSeconds() + 0.5f);
  EXPECT_FALSE(view.Printing());
  EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
}

TEST_F(GachaScenePartsTest, APrintWhoseEnterClipNeverEndsIsEndedByItsWatchdogWithAnError) {
  DrawPrize(false);
  host::SceneObject& machine = Object("Machine");
  host::SceneObject& granting = engine.GetScene().CreateObject("Granting", &machine);
  // The enter clip has lost its end event: nothing reports the grant's end.
  auto& animator = granting.AddComponent<host::ClipAnimator>();
  animator.AddState("GrantPrizeIdle", std::make_shared<host::AnimationClip>("GrantPrizeIdle", 0.1f, true));
  // This clip carries no end event, and that event is what normally tells the machine that the
  // grant is over.
  animator.AddState("GrantPrizeEnter", std::make_shared<host::AnimationClip>("GrantPrizeEnter", 0.5f));
  auto& grant = granting.AddComponent<GachaGrantingAnimView>();
  // The same 0.5 s as the clip, so the expected total matches what is really played.
  grant.enterClipLength = 0.5f;
  auto& view = machine.AddComponent<GachaMachineAnimView>();
  view.Initialize();

  host::LogCapture log;
  view.Print(GachaMachineMonos::me()->LastGrantedPrize());
  ASSERT_TRUE(Morvane::Library::Waller::IsAnimationRunning(GachaMachineAnimView::PrintAnimation));
  // The expected time has passed, but the margin has not. A late print is still allowed to run at
  // this point, and nothing is logged yet.
  engine.StepSeconds(view.ExpectedSeconds() + 0.5f);
  EXPECT_TRUE(view.Printing());
  EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);

  // Now the margin is used up as well. The watchdog ends the print, takes the wall down so that
  // the game is not left blocked behind it, and logs its error once.
  engine.StepSeconds(GachaMachineAnimView::WallMarginSeconds);
  EXPECT_FALSE(view.Printing());
  EXPECT_FALSE(Morvane::Library::Waller::IsAnimationRunning(GachaMachineAnimView::PrintAnimation));
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "did not report its end in time"));
  EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
}

}  // namespace
