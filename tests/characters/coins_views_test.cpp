/*
 * Drives the coin views through the signals and calls that the game uses, then reads the text,
 * layer and order they show after stepping the engine. The fountain changes the wallet at once and
 * the counter follows later, so the tests compare the two at chosen moments. Both views live in
 * one scene and share the wallet model, the tween service and the declared fountain wall. Times
 * are checked slightly before or after a boundary, not on it.
 */
#include <gtest/gtest.h>

#include "host/render/particle_system.h"
#include "characters/coins/coins_views.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "registry/pg_sig.h"
#include "foundation/waller/waller.h"
#include "host/loc/localization.h"
#include "host/render/particle_system.h"
#include "host/render/sorting_layers.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/ui_text.h"
#include "tests/characters/economy_fixture.h"
#include "navigation/juliet.h"

namespace {

using Morvane::Library::Waller;

class CoinsViewsTest : public EconomyFixture {
 protected:
  // The base SetUp comes first because it provides the store and the scene that the rest builds
  // on. The wall is declared before any fountain can raise it, and the counter's text child is
  // made before the counter itself. The balance of 120 is the starting number in the tests below.
  void SetUp() override {
    EconomyFixture::SetUp();
    Juliet::Reinitialize();
    Waller::Settings().DeclareAnimations({CoinsFountainView::FountainWall}).Apply();
    SoftCurrencyWalletModel::me()->SetBalance(120);
    host::SceneObject& counterObject = engine.GetScene().CreateObject("CoinShower");
    engine.GetScene().CreateObject("Text", &counterObject).AddComponent<host::UIText>();
    counter = &counterObject.AddComponent<CoinsShowerView>();
    fountain = &engine.GetScene().CreateObject("Fountain").AddComponent<CoinsFountainView>();
    engine.StepFrame();
  }

  // Bound to the base class's engine, which is built before it and destroyed after it.
  host::TweenService tweens{engine};
  // The scene's objects own both views, so these are plain pointers for the tests to use.
  CoinsShowerView* counter = nullptr;
  CoinsFountainView* fountain = nullptr;
};

TEST_F(CoinsViewsTest, FountainPaysAtOnceAndTheCounterCountsUpASecondLater) {
  pgSIG::UI().ShowCoinsFountain.Fire(CoinsFountainType::Normal, host::Vec3{}, 50);
  // The wallet has the full 120 + 50 before any time passes. Only the shown number is delayed.
  EXPECT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), 170);
  EXPECT_TRUE(Waller::IsAnimationRunning(CoinsFountainView::FountainWall));
  engine.StepSeconds(0.95f);
  EXPECT_EQ(counter->ShownText(), "120");
  engine.StepSeconds(0.5f);
  // About 1.45 s after the start the number must lie beyond 145, the midpoint between 120 and 170,
  // and still short of the end.
  const int halfway = std::stoi(counter->ShownText());
  EXPECT_GT(halfway, 145) << "sine-out runs ahead of a straight count";
  EXPECT_LT(halfway, 170);
  engine.StepSeconds(0.6f);
  EXPECT_FALSE(Waller::IsAnimationRunning(CoinsFountainView::FountainWall)) << "down 2 s after the start";
  engine.StepSeconds(0.2f);
  EXPECT_EQ(counter->ShownText(), "170");
}

TEST_F(CoinsViewsTest, BalanceTextIsTruncated) {
  // Fractions are dropped, not rounded, and a negative balance shows as zero. The float 2147483648
  // is one more than the largest int, so it is the smallest value that tests the upper limit.
  for (const auto& [balance, text] : {std::pair{99.9f, "99"}, std::pair{-5.0f, "0"},
                                      // Past the int range the text saturates instead of wrapping negative.
                                      std::pair{3.0e9f, "2147483647"}, std::pair{2147483648.0f, "2147483647"}}) {
    counter->UpdateCoinsText(balance);
    EXPECT_EQ(counter->ShownText(), text) << balance;
  }
}

TEST_F(CoinsViewsTest, PushGiftFountainBurstsOnItsLayerAndReturnsToRest) {
  host::ParticleSettings settings;
  settings.looping = false;
  // With automatic play off, a playing burst can only have been started by the fountain.
  settings.playOnEnable = false;
  host::SceneObject& burstObject = engine.GetScene().CreateObject("Burst");
  auto& burst = burstObject.AddComponent<host::ParticleSystem>(settings);
  fountain->particle = &burstObject;
  pgSIG::Pennox().ShowCoinsFountain_n_ChangeSortingLayer.Fire(host::Vec3{}, 10, -526019511, 70);
  EXPECT_TRUE(burst.IsPlaying());
  EXPECT_EQ(burst.SortingLayerId(), -526019511);
  // The particles are drawn one above the order given, so 70 becomes 71. After the two seconds
  // they return to 10001, and the order passed by this signal must not stick.
  EXPECT_EQ(burst.SortingOrder(), 71);
  engine.StepSeconds(2.1f);
  EXPECT_EQ(fountain->ParticleOrder(), 10001);
  EXPECT_EQ(burst.SortingOrder(), 10001);
}

// On one canvas the drawing order is the hierarchy's: the counter sits right under the
// popups' dimming on a layer up to the dimming's, right over it on a higher one.
TEST_F(CoinsViewsTest, TheCountersLayerPutsItUnderOrOverThePopupsDimming) {
  host::Scene& scene = engine.GetScene();
  host::SceneObject& canvas = scene.CreateObject("Canvas");
  scene.CreateObject("Screen", &canvas);
  // The children are now Screen, counter, Dimming and Popup. For a higher layer they become
  // Screen, Dimming, counter, Popup. Removing the counter shifts the dimming's own index, so the
  // expected place is always worked out from where the dimming is now.
  counter->Object().SetParent(&canvas);
  host::SceneObject& dimming = scene.CreateObject("Dimming", &canvas);
  scene.CreateObject("Popup", &canvas);
  counter->popupDimming = &dimming;
  struct Case {
    int32_t layer;
    bool over;
  };
  // The list repeats each side and crosses both ways, so it also covers a counter that is already
  // in the right place and must not move further.
  for (const Case& c : {Case{host::SortingLayers::kPopupEffects, true}, Case{host::SortingLayers::kAbovePopup, true},
                        Case{host::SortingLayers::kPauseDimming, false}, Case{host::SortingLayers::kPopupDimming, false},
                        Case{host::SortingLayers::kPopupEffects, true}, Case{host::SortingLayers::kDefault, false}}) {
    pgSIG::Pennox().CoinsShowerChangeItsSortingLayer.Fire(c.layer);
    EXPECT_EQ(counter->SortingLayer(), c.layer);
    EXPECT_EQ(counter->Object().SiblingIndex(), dimming.SiblingIndex() + (c.over ? 1 : -1)) << c.layer;
    // The counter is moved among its siblings, neither added again nor pushed below the screen.
    EXPECT_EQ(canvas.ChildCount(), 4u);
    EXPECT_EQ(canvas.Child(0).Name(), "Screen");
  }
}

TEST_F(CoinsViewsTest, CounterAnswersEveryShowAndHideOnce) {
  for (Animode mode : {Animode::OneFrame, Animode::MultiFrame, Animode::Default}) {
    int done = 0;
    counter->Show([&] { ++done; }, mode);
    engine.StepSeconds(0.3f);
    counter->Hide([&] { ++done; }, mode);
    engine.StepSeconds(0.3f);
    // One answer for the show and one for the hide. A mode that dropped a callback would give less
    // than 2, and one that answered twice would give more.
    EXPECT_EQ(done, 2) << static_cast<int>(mode);
  }
}

TEST_F(CoinsViewsTest, EarnedCoinsTextWaitsASecondThenCounts) {
  host::Localization::Shared().SetTable("English", {{"LoseScreen/CoinsEarned", "+{0}"}});
  host::SceneObject& row = engine.GetScene().CreateObject("Row");
  engine.GetScene().CreateObject("Text", &row).AddComponent<host::UIText>();
  auto& earned = row.AddComponent<EarnedCoinsTextUpdater>();
  // Gives the row a shown value to start from. It must stay at "+0" through the first second and
  // reach "+100" by 2.15 s.
  earned.SetText(0);
  earned.UpdateTextWithAnimation(0, 100);
  engine.StepSeconds(0.95f);
  EXPECT_EQ(earned.MessageToShow_Full, "+0");
  engine.StepSeconds(1.2f);
  EXPECT_EQ(earned.MessageToShow_Full, "+100");
  host::Localization::Shared().ReloadTables();
}

}  // namespace
