/*
 * Drives one video row through its entry, its exit and its contents swap, stepping frames by hand
 * and reading back sizes, positions, active flags and running waits. The fixture builds the row
 * under a manager, and the tests act on it from outside through Toggler, the HideRilsJignal bus
 * and the earned-coins signal. Those calls take effect before they return, so many checks follow
 * with no frame in between. Smaller tests cover a part group, the coins-to-go label and the slot
 * heights.
 */
#include <gtest/gtest.h>

#include "characters/coins/coins_views.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "core/signals/jsignall.h"
#include "core/toggles/toggler.h"
#include "foundation/waller/waller.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_text.h"
#include "meta/rils/rils_graphic_manager_view.h"
#include "meta/rils/views/rils_contents.h"
#include "meta/rils/views/rils_row_views.h"
#include "tests/characters/economy_fixture.h"

namespace {

using Morvane::Library::Waller;
using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;

// The toggle id is also the base of the row's wait ids: kA1 + 1 runs during the entry and kA1 + 2
// during the animated exit.
constexpr auto A1 = IdRILS::A1_WATCH_TOGET_MONEY;
constexpr int32_t kA1 = static_cast<int32_t>(A1);

// One video row laid out as the game builds it, under a manager with default tuning, on
// the 1080-unit reference canvas.
class RilsViewsTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    Waller::Settings().DeclareAnimations({kA1 + 1, kA1 + 2}).Apply();
    host::Scene& scene = engine.GetScene();
    host::SceneObject& managerObject = scene.CreateObject("Manager");
    managerObject.AddComponent<RILSGraphicManagerView>();
    managerObject.AddComponent<RilsYSetterView>();
    host::SceneObject& rowObject = Child(managerObject, "Row");
    // Visu has to stay the row's first child, because Shown() reads Child(0).
    host::SceneObject& visu = Child(rowObject, "Visu");
    fascia = &Child(visu, "Fascia").AddComponent<RilsFasciaUnderView>();
    Rect(fascia->Object());
    host::SceneObject& over = Child(visu, "OverFascia");
    host::SceneObject& fascia1 = Child(over, "Fascia1");
    text = &Child(fascia1, "Text").AddComponent<RilsUIOverFascia1TextView>();
    Rect(text->Object());
    button = &Child(fascia1, "Button").AddComponent<RilsUIOverFascia1ButtonView>();
    fascia1.AddComponent<RilsUIOverFascia1ManagerView>();
    host::SceneObject& fascia2 = Child(over, "Fascia2");
    host::SceneObject& earned = Child(fascia2, "Earned");
    // The right side of an assignment is evaluated first, so the UIText is on the object before
    // the updater is added and pointed at it.
    earned.AddComponent<EarnedCoinsTextUpdater>().myTextField = &earned.AddComponent<host::UIText>();
    fascia2.AddComponent<RilsUIOverFascia2ManagerView>();
    fascia2.SetActive(false);
    contents = &over.AddComponent<WatchToGetMoneyUIOverFasciaView>();
    row = &rowObject.AddComponent<WatchToGetMoneyRILSView>();
    engine.StepFrame(0.01f);  // the manager's start initialises and places the row
  }

  static host::SceneObject& Child(host::SceneObject& parent, const char* name) {
    host::SceneObject& child = parent.GetScene().CreateObject(name);
    child.SetParent(&parent);
    return child;
  }
  static host::RectTransform& Rect(host::SceneObject& object) {
    auto* rect = object.GetComponent<host::RectTransform>();
    return rect != nullptr ? *rect : object.AddComponent<host::RectTransform>();
  }

  float FasciaHeight() { return Rect(fascia->Object()).SizeDelta().y; }
  // The contents are parked at -1080, one canvas width to the left, and 0 is their place in the
  // row.
  float ContentsX() { return contents->GetTransform().LocalPosition().x; }
  bool Shown() { return row->Object().Child(0).ActiveSelf(); }
  // The slack absorbs rounding in the summed steps: Step(0.16f) runs 16 frames, where a sum a hair
  // under 0.16 would otherwise add a 17th.
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.01f) engine.StepFrame(0.01f);
  }

  host::TweenService tweens{engine};
  RilsFasciaUnderView* fascia = nullptr;
  RilsUIOverFascia1TextView* text = nullptr;
  RilsUIOverFascia1ButtonView* button = nullptr;
  WatchToGetMoneyUIOverFasciaView* contents = nullptr;
  WatchToGetMoneyRILSView* row = nullptr;
};

TEST_F(RilsViewsTest, TheRowStartsHiddenAtItsSlotWithTheButtonAndTextLaidOut) {
  EXPECT_FALSE(Shown());
  EXPECT_FLOAT_EQ(row->GetTransform().LocalPosition().y, 250.0f);
  EXPECT_FLOAT_EQ(button->GetTransform().LocalPosition().x, 300.0f);
  EXPECT_FLOAT_EQ(text->texFieldWidth, 500.0f);
  EXPECT_FLOAT_EQ(text->GetTransform().LocalPosition().x, -190.0f);
  EXPECT_FLOAT_EQ(ContentsX(), -1080.0f);
  float duration = 0;
  EXPECT_TRUE(Morvane::Library::Keeper::Keeper::Get<RILSGraphicManagerView>()->GetRilsAnimInDurationSafe(duration));
  EXPECT_FLOAT_EQ(duration, 0.45f);
}

// The fascia has its full 210 units by 0.16 s and the contents are in place by 0.32 s. The wait
// outlasts both: with an entry of 0.45 s it still runs at 0.32 s and is over at 0.47 s.
TEST_F(RilsViewsTest, TheEntryGrowsTheFasciaSlidesTheContentsAndEndsItsInWaitOnTime) {
  Toggler::Toggle(kA1, ToggleState::On);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Waller::IsAnimationRunning(kA1 + 1));
  Step(0.16f);
  EXPECT_NEAR(FasciaHeight(), 210.0f, 0.01f);
  EXPECT_LT(ContentsX(), 0.0f) << "the contents have only started to slide";
  Step(0.16f);
  EXPECT_NEAR(ContentsX(), 0.0f, 0.01f);
  EXPECT_TRUE(Waller::IsAnimationRunning(kA1 + 1));
  Step(0.15f);
  EXPECT_FALSE(Waller::IsAnimationRunning(kA1 + 1));
}

// Switching off at 0.1 s hides the row and parks its contents, but does not cut the wait short. It
// runs on and is found ended at 0.5 s, so nothing that waits for the entry is left hanging.
TEST_F(RilsViewsTest, ARowSwitchedOffMidEntryHidesAtOnceAndStillEndsItsInWait) {
  Toggler::Toggle(kA1, ToggleState::On);
  Step(0.1f);
  Toggler::Toggle(kA1, ToggleState::Off);
  EXPECT_FALSE(Shown());
  EXPECT_FLOAT_EQ(ContentsX(), -1080.0f);
  Step(0.4f);
  EXPECT_FALSE(Waller::IsAnimationRunning(kA1 + 1));
  Toggler::Toggle(kA1, ToggleState::On);
  // No frame has run since the toggle, so this is the height an entry starts from, not one left
  // over from the interrupted entry.
  EXPECT_FLOAT_EQ(FasciaHeight(), 0.0f) << "a new entry grows from nothing";
}

TEST_F(RilsViewsTest, TheExitFoldsTheRowAwayOnlyForItsOwnAnimatedRecordAndNotWhenDisabled) {
  using Bus = Morvane::Library::JSignal::JSignall<HideRilsJignal>;
  Toggler::Toggle(kA1, ToggleState::On);
  Step(0.5f);
  // Neither record may start the exit: the first is for this row but not animated, the second is
  // animated but for another row.
  Bus::Fire({A1, RilsAnims::ExitImmeditely});
  Bus::Fire({IdRILS::A2_RATE_GAME, RilsAnims::ExitWithAnim});
  EXPECT_FALSE(Waller::IsAnimationRunning(kA1 + 2));
  Bus::Fire({A1, RilsAnims::ExitWithAnim});
  EXPECT_TRUE(Waller::IsAnimationRunning(kA1 + 2));
  Step(0.1f);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Waller::IsAnimationRunning(kA1 + 2));
  // The y scale must be back at 1 after the exit, or the next entry would show a flattened row.
  EXPECT_FLOAT_EQ(row->GetTransform().LocalScale().y, 1.0f);

  // Hidden already: the exit still runs and ends.
  Bus::Fire({A1, RilsAnims::ExitWithAnim});
  Step(0.1f);
  EXPECT_FALSE(Waller::IsAnimationRunning(kA1 + 2));

  // A disabled row view does not answer the bus, so even its own animated record starts no wait.
  row->SetEnabled(false);
  Bus::Fire({A1, RilsAnims::ExitWithAnim});
  EXPECT_FALSE(Waller::IsAnimationRunning(kA1 + 2));
}

TEST_F(RilsViewsTest, EarnedCoinsSwitchTheVideoContentsForTheirOwnRowOnlyUntilTheNextHide) {
  // The row is never switched on here, so both fascias hang under a hidden parent. ActiveSelf
  // reads each one's own flag whatever its parents do.
  auto& fascia1 = contents->Fascia1->Object();
  auto& fascia2 = contents->Fascia2->Object();
  // The gift's and the double-coins row's payments belong to other rows.
  for (IdRILS other : {IdRILS::B1_1_GET_FREE_GIFT, IdRILS::O9_WATCH_TOGET_DOUBLE_MONEY}) {
    pgSIG::UI().UpdateTextEarnedCoins.Fire(60, other);
    EXPECT_TRUE(fascia1.ActiveSelf()) << RilsEnumText(other);
    EXPECT_FALSE(fascia2.ActiveSelf()) << RilsEnumText(other);
  }
  pgSIG::UI().UpdateTextEarnedCoins.Fire(60, A1);
  EXPECT_FALSE(fascia1.ActiveSelf());
  EXPECT_TRUE(fascia2.ActiveSelf());
  EXPECT_EQ(contents->textUpdaterCoinsEarned->MessageToShow_Full.empty(), false);
  // Off reaches a row that was never on, and still puts the first fascia back in place of the
  // second.
  Toggler::Toggle(kA1, ToggleState::Off);
  EXPECT_TRUE(fascia1.ActiveSelf());
  EXPECT_FALSE(fascia2.ActiveSelf());
}

// A row part that counts the calls it gets on a tally of the test's.
struct CountingPart : host::Component, IRilsComponent {
  // The counter lives outside the part, so it can be read after the part is destroyed. It must be
  // set before the first call, which writes straight through it.
  int* tally = nullptr;
  void InitMe() override { ++*tally; }
  void ShowMe() override { ++*tally; }
  void HideMe() override { ++*tally; }
};

// InitMe reaches both parts, then one is destroyed. ShowMe and HideMe must pass over it, so its
// count stays at 1 while the kept part gets three calls.
TEST_F(RilsViewsTest, ATextGroupSkipsAPartDestroyedSinceItWasListed) {
  int goneCalls = 0;
  int keptCalls = 0;
  host::SceneObject& groupObject = engine.GetScene().CreateObject("Group");
  host::SceneObject& gone = Child(groupObject, "Gone");
  gone.AddComponent<CountingPart>().tally = &goneCalls;
  Child(groupObject, "Kept").AddComponent<CountingPart>().tally = &keptCalls;
  auto& group = groupObject.AddComponent<RilsUIOverFascia2ManagerView>();
  group.InitMe();
  engine.GetScene().DestroyImmediate(gone);
  group.ShowMe();
  group.HideMe();
  EXPECT_EQ(goneCalls, 1);
  EXPECT_EQ(keptCalls, 3);
}

// One second is well past the 0.45 s entry, so a slide or punch left running would have shown by
// then. The values compared are taken right after Off.
TEST_F(RilsViewsTest, ARowSwitchedOffMidEntryStaysStillButEndsItsWait) {
  Toggler::Toggle(kA1, ToggleState::On);
  Step(0.05f);
  Toggler::Toggle(kA1, ToggleState::Off);
  const float hiddenX = ContentsX();
  const host::Vec3 buttonScale = button->GetTransform().LocalScale();
  Step(1.0f);
  EXPECT_FLOAT_EQ(ContentsX(), hiddenX) << "the contents did not slide in";
  EXPECT_EQ(button->GetTransform().LocalScale().x, buttonScale.x) << "no attention punch";
  EXPECT_FALSE(Waller::IsAnimationRunning(kA1 + 1)) << "the in-wait ended";
}

// The missing coins cut toward zero: half a coin short shows 0 to go.
TEST_F(RilsViewsTest, CoinsToGoAreTheMissingCoinsCutToAWholeNumber) {
  host::SceneObject& object = engine.GetScene().CreateObject("CoinsToGo");
  auto& label = object.AddComponent<host::UIText>();
  auto& view = object.AddComponent<CoinsToGoUIOverFasciaTextView>();
  // Each pair is a balance and the whole coins missing from 100: 36.5 leaves 63.5, shown as 63.
  // Rounding would turn 99.5 into 1 to go, and rounding up would do so for 99.99 too. The balance
  // is set before InitMe, which reads it.
  for (auto [balance, toGo] : {std::pair{99.5f, 0}, std::pair{99.99f, 0}, std::pair{37.0f, 63}, std::pair{36.5f, 63}, std::pair{0.0f, 100}}) {
    SoftCurrencyWalletModel::me()->SetBalance(balance);
    view.InitMe();
    EXPECT_EQ(view.coinsToGo, toGo) << balance;
    EXPECT_EQ(label.Text(), view.MessageToShow_Full);
  }
}

TEST(RilsYSetter, EachRowStandsAtItsSlotsHeight) {
  host::Engine engine;
  host::Scene& scene = engine.GetScene();
  auto& setter = scene.CreateObject("Setter").AddComponent<RilsYSetterView>();
  host::SceneObject& o9 = scene.CreateObject("O9");
  o9.AddComponent<WatchToGetDoubleMoneyRILSView>();
  // Looking up the base RILSCommonView finds the concrete row view, and the setter places it with
  // no graphic manager in the scene.
  setter.setRilsY(*o9.GetComponent<RILSCommonView>());
  EXPECT_FLOAT_EQ(o9.GetTransform().LocalPosition().y, -100.0f);
  host::SceneObject& c12 = scene.CreateObject("C1_2");
  c12.AddComponent<CoinsToGoRILSView>();
  setter.setRilsY(*c12.GetComponent<RILSCommonView>());
  EXPECT_FLOAT_EQ(c12.GetTransform().LocalPosition().y, -250.0f);
}

}  // namespace
