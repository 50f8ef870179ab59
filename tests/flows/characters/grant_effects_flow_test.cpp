/*
 * Buys prizes from the gacha machine in the running game and watches its particle effects frame by
 * frame until the screen reaches PostPrize. The first test runs the purchase twice, once with
 * characters still to win and once with all of them unlocked, and compares which effects appeared
 * and in what order. The second follows the ink and checks that it starts and stops while the
 * print is still going on.
 */
#include <gtest/gtest.h>

#include "characters/gacha/gacha_machine_monos.h"
#include "characters/gacha/gacha_screen_unit.h"
#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "host/scene/scene.h"
#include "host/ui/ui_particles.h"
#include "tests/flows/main_road/game_run.h"
#include "navigation/juliet.h"

// The gacha machine's grant in the real scene: the puff under the thrown prize every
// time, the confetti only for a character the player did not have.
namespace {

// Null stands both for an object that is not in the scene and for one without a UI particle
// system, so callers check the pointer before using it.
host::ParticleSystem* Effect(GameRun& run, const char* name) {
  host::SceneObject* object = run.Scene().FindObjectByName(name, true);
  return object != nullptr ? object->GetComponent<host::UIParticleSystem>() : nullptr;
}

TEST(GrantEffects, ThePuffComesWithEveryPrizeAndTheConfettiOnlyWithANewOne) {
  struct Case {
    const char* name;
    bool ownsEverything;
    bool confetti;
  };
  // Each pass builds its own GameRun, so the effect pointers found below belong to that pass alone
  // and must not be kept for the next one.
  for (const Case& each : {Case{"new prize", false, true}, Case{"repeat", true, false}}) {
    SCOPED_TRACE(each.name);
    GameRun run;
    ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
    if (each.ownsEverything) UnlockCharsModel::me()->GOD_UnlockAllChars();
    SoftCurrencyWalletModel::me()->SetBalance(100);
    Juliet::ShowUnit(IDUI::M::S7Gacha);
    ASSERT_TRUE(run.WaitForScreen("GachaScreenUnit"));
    host::ParticleSystem* puffEffect = Effect(run, "StartBoomEffect");
    host::ParticleSystem* confettiEffect = Effect(run, "ConfettiExplosion");
    ASSERT_TRUE(puffEffect != nullptr && confettiEffect != nullptr);
    host::ParticleSystem& puff = *puffEffect;
    host::ParticleSystem& confetti = *confettiEffect;
    ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("GachaBuyButton"); }, 2.0f));
    EXPECT_FALSE(puff.IsAlive() || confetti.IsAlive()) << "nothing shows before the grant";

    ASSERT_TRUE(run.TapButton("GachaBuyButton"));
    bool puffed = false;
    bool confettiBeforePuff = false;
    bool confettied = false;
    auto* gacha = run.Scene().FindFirstActive<GachaScreenUnit>();
    ASSERT_TRUE(run.StepUntil(
        [&] {
          // The effects are short, so each flag is latched once set and sampled every frame. The
          // puff is updated first: if both effects start in the same frame, puffed is already true
          // and the confetti does not count as early.
          puffed = puffed || puff.ParticleCount() > 0;
          confettiBeforePuff = confettiBeforePuff || (confetti.IsAlive() && !puffed);
          confettied = confettied || confetti.IsAlive();
          return gacha->State() == GachaScreenState::PostPrize;
        },
        15.0f));
    EXPECT_EQ(GachaMachineMonos::me()->LastGrantedPrizeAlreadyUnlocked(), each.ownsEverything);
    EXPECT_TRUE(puffed);
    EXPECT_EQ(confettied, each.confetti);
    EXPECT_FALSE(confettiBeforePuff);
  }
}

// The pen's ink shows only while the prize is printed, and is gone before the grant ends.
TEST(GrantEffects, ThePenSpraysInkWhileThePrizePrints) {
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  SoftCurrencyWalletModel::me()->SetBalance(100);
  Juliet::ShowUnit(IDUI::M::S7Gacha);
  ASSERT_TRUE(run.WaitForScreen("GachaScreenUnit"));
  host::ParticleSystem* ink = Effect(run, "PenPrintParticle");
  ASSERT_NE(ink, nullptr);
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("GachaBuyButton"); }, 2.0f));
  EXPECT_FALSE(ink->IsAlive());

  ASSERT_TRUE(run.TapButton("GachaBuyButton"));
  auto* gacha = run.Scene().FindFirstActive<GachaScreenUnit>();
  ASSERT_TRUE(run.StepUntil([&] { return ink->ParticleCount() > 0; }, 4.0f));
  EXPECT_TRUE(gacha->Printing());
  // The wait ends on the first frame without live ink, so the next check sees whether the print is
  // still running at that very moment.
  ASSERT_TRUE(run.StepUntil([&] { return !ink->IsAlive(); }, 3.0f));
  EXPECT_TRUE(gacha->Printing()) << "the spray ends before the print does";
  EXPECT_TRUE(run.StepUntil([&] { return gacha->State() == GachaScreenState::PostPrize; }, 10.0f));
  EXPECT_FALSE(ink->IsAlive());
}

}  // namespace
