/*
 * Tests the offer rows from their table to the screen: a rule picks a row for each of three slots,
 * the chooser decides which picks appear, and the shower switches them on one after another while
 * the state model remembers them for switching off. The first fixture takes the real models from
 * an injection binder and changes the balance, prizes, timer or review they depend on. The second
 * wires chooser, state and shower by hand over fixed picks, and records each toggle with its time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "characters/catalogue/char_bij.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "shell/inject/global_context.h"
#include "registry/pg_sig.h"
#include "core/toggles/toggler.h"
#include "foundation/store/jdata.h"
#include "foundation/waller/wallen.h"
#include "host/inject/injection_binder.h"
#include "host/scene/scene_object.h"
#include "meta/ads/ads_director.h"
#include "meta/rils/rils_bij.h"
#include "meta/rils/rils_graphic_manager_view.h"
#include "meta/rils/rils_stand_ins.h"
#include "meta/rils/rils_test_and_tuner.h"
#include "meta/rils/views/rils_row_views.h"
#include "tests/characters/economy_fixture.h"

namespace {

using enum IdRILS;
using Morvane::Library::Wallen;
using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;
using Binder = host::inject::InjectionBinder;

// A row model whose answer the test sets.
template <class Interface>
class SetRow : public Interface {
 public:
  void SetIdRils(IdRILS id) override { row = id; }
  IdRILS GetIdRils() const override { return row; }
  bool CanBeShown() override {
    ++asked;
    return shown;
  }
  IdRILS row = R0_NO_RILS;
  bool shown = false;
  int asked = 0;
};

// The offer-row bindings and the free-gift timer they read, as the global context makes them.
void BindRils(Binder& binder) {
  RilsBindings(binder);
  // A singleton, so the timer that a test winds forward is the same one the centre rule reads.
  binder.BindSingleton<INextFreeGiftTimerModel, NextFreeGiftTimerModel>();
}

class RilsModelsTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    BindRils(binder);
  }
  template <class I>
  I& Get() {
    return *binder.GetInstance<I>();
  }
  IdRILS Pick(IRilsChooserRulesRow& rule) { return rule.GetChoosenRils(); }

  Binder binder;
};

TEST_F(RilsModelsTest, TableAndRulesPlaceEachRowInItsSlot) {
  EXPECT_EQ(RilsBij::getRilsByYCategory(RilsYCategory::UP), (std::vector<IdRILS>{A1_WATCH_TOGET_MONEY, A2_RATE_GAME}));
  EXPECT_EQ(RilsBij::getRilsByYCategory(RilsYCategory::OUTSIDER), (std::vector<IdRILS>{O9_WATCH_TOGET_DOUBLE_MONEY}));
  EXPECT_EQ(RilsBij::getYCategory(R0_NO_RILS), std::nullopt);
  EXPECT_EQ(RilsBij::getAllRils().size(), 8u);
  auto& rows = Get<IRilsModelBij>();
  // This row is in the table but has no row model, so a caller must expect null even for a listed
  // id.
  EXPECT_EQ(rows.getRilsModelById(O9_WATCH_TOGET_DOUBLE_MONEY), nullptr);
  EXPECT_EQ(rows.getRilsModelById(R0_NO_RILS), nullptr);
  for (IdRILS id : {A1_WATCH_TOGET_MONEY, A2_RATE_GAME, B1_1_GET_FREE_GIFT, B1_2_TIME_TO_NEXT_FREE_GIFT, C1_1_GET_PRIZE,
                    C1_2_COINS_TO_GO}) {
    ASSERT_NE(rows.getRilsModelById(id), nullptr);
    EXPECT_EQ(rows.getRilsModelById(id)->GetIdRils(), id) << "post-constructed with its id";
  }
}

TEST_F(RilsModelsTest, BottomSlotFollowsTheBalanceAndThePrizesLeft) {
  struct Case {
    float balance;
    bool everyPrizeWon;
    IdRILS pick;
  };
  // A balance of 100 is enough for the prize row and 99.9 is not. Once the prizes are won the
  // balance no longer matters: 500 and 10 both give no row. Those cases come last because
  // unlocking is not undone between passes.
  auto& bottom = Get<IRilsChooserRulesBottom>();
  for (const Case& c : {Case{100.0f, false, C1_1_GET_PRIZE}, Case{99.9f, false, C1_2_COINS_TO_GO},
                        Case{0.0f, false, C1_2_COINS_TO_GO}, Case{500.0f, true, R0_NO_RILS},
                        Case{10.0f, true, R0_NO_RILS}}) {
    SoftCurrencyWalletModel::me()->SetBalance(c.balance);
    if (c.everyPrizeWon) {
      for (IDCharacter id : CharBij::GetCharsUnlockableByGachine_list()) UnlockCharsModel::me()->UnlockChar(id);
    }
    EXPECT_EQ(Pick(bottom), c.pick) << c.balance << (c.everyPrizeWon ? " all won" : "");
  }
}

TEST_F(RilsModelsTest, CentreSlotFollowsTheGiftCountdown) {
  // The cast holds because BindRils binds this interface to NextFreeGiftTimerModel.
  auto& timer = static_cast<NextFreeGiftTimerModel&>(Get<INextFreeGiftTimerModel>());
  auto& centre = Get<IRilsChooserRulesCenter>();
  EXPECT_EQ(Pick(centre), B1_1_GET_FREE_GIFT) << "never started";
  // The qualified name calls the base class's Start directly, so the test sets the length itself.
  timer.TimerCountdownBaseModel::Start(120);
  EXPECT_EQ(Pick(centre), B1_2_TIME_TO_NEXT_FREE_GIFT);
  timer.Stop();
  EXPECT_EQ(Pick(centre), B1_1_GET_FREE_GIFT) << "stopped";
  // Runs the stopped timer again, so that the gift row below comes from a countdown that ended and
  // not from the stop before it.
  timer.Resume();
  timer.MakeTimerElapse();
  timer.DecreaseTimer(0.02f);
  EXPECT_EQ(Pick(centre), B1_1_GET_FREE_GIFT) << "elapsed";
}

TEST_F(RilsModelsTest, TopSlotPrefersTheVideoAndCountsTheOfferAsShown) {
  auto& top = Get<IRilsChooserRulesUp>();
  // The rates 0 and 2 are extremes meant to take chance out of the pick: no row with the first,
  // the rate row with the second.
  RilsTestAndTuner::me()->ProbabilityRate = 0.0f;
  EXPECT_EQ(Pick(top), R0_NO_RILS);
  RilsTestAndTuner::me()->ProbabilityRate = 2.0f;
  EXPECT_EQ(Pick(top), A2_RATE_GAME);
  // The rate stays at 2, so only the review can explain why the row is gone.
  Get<IRateGameRILSModel>().PGaveReview();
  EXPECT_EQ(Pick(top), R0_NO_RILS) << "no rate row after a review";
}

TEST_F(RilsModelsTest, ReviewFlagCountsOnlyWithItsVersion) {
  using Morvane::Persistency::JData;
  auto& rate = static_cast<RateGameRILSModel&>(Get<IRateGameRILSModel>());
  // Writes the flag alone, without the version key that a real review stores beside it; Load must
  // then treat the review as not given.
  JData::SaveBool(790001, true);
  rate.Load();
  EXPECT_FALSE(rate.ReviewWasGiven) << "flag without the version key";
  rate.PGaveReview();
  EXPECT_FALSE(prefs.HasUnsavedChanges()) << "committed";
  // Cleared by hand so that the true value after Load can only come from storage.
  rate.ReviewWasGiven = false;
  rate.Load();
  EXPECT_TRUE(rate.ReviewWasGiven);
}

// The chooser and the shower over slot picks that the test sets.
class RilsChoiceTest : public EconomyFixture {
 protected:
  // Implements all three slot interfaces, so one type serves for each slot and a single override
  // answers for the three of them.
  struct FixedRule : IRilsChooserRulesUp, IRilsChooserRulesCenter, IRilsChooserRulesBottom {
    // Returns a reference, so the empty list has to be a member that lives as long as the rule.
    const std::vector<IdRILS>& GetAwailable() override { return none; }
    IdRILS GetChoosenRils() override { return pick; }
    IdRILS pick = R0_NO_RILS;
    std::vector<IdRILS> none;
  };

  void SetUp() override {
    EconomyFixture::SetUp();
    // No binder builds these models here, so their pointers are filled by hand, and Postor is
    // called on the chooser only after its three rules are in place.
    chooser.rilsChooser_Up = &up;
    chooser.rilsChooser_Center = &centre;
    chooser.rilsChooser_Bottom = &bottom;
    chooser.Postor();
    state.Postor();
    shower.rilsGeneralChooserModel = &chooser;
    shower.rilsStateModel = &state;
    for (IdRILS id : RilsBij::getAllRils()) {
      // The toggle passes on only its state, so each subscription captures the id of its own row.
      Toggler::SubscribeToggle(static_cast<int32_t>(id), host::Delegate<void(ToggleState)>::FromCallable(
                                                             this, &switches, [this, id](ToggleState s) {
                                                               switches.push_back({id, s, engine.Time().Time()});
                                                             }));
    }
  }
  void TearDown() override {
    for (IdRILS id : RilsBij::getAllRils()) {
      // The toggler outlives the fixture, and a subscription left behind would call into a dead
      // object. The callable differs from the one in SetUp, so the match relies on the two
      // pointers, which must stay the same.
      Toggler::UnsubscribeToggle(static_cast<int32_t>(id),
                                 host::Delegate<void(ToggleState)>::FromCallable(this, &switches, [](ToggleState) {}));
    }
  }
  void Picks(IdRILS top, IdRILS middle, IdRILS low) {
    up.pick = top;
    centre.pick = middle;
    bottom.pick = low;
  }

  struct Switch {
    IdRILS id;
    ToggleState state;
    float time;
  };
  FixedRule up, centre, bottom;
  RilsGeneralChooserModel chooser;
  RilsStateModel state;
  RilsShower shower;
  std::vector<Switch> switches;
};

TEST_F(RilsChoiceTest, ForcedRowsAlwaysComeAndNoSlotTwice) {
  struct Case {
    std::vector<IdRILS> picks;
    std::set<std::vector<IdRILS>> possible;
  };
  // A1, B1_1 and C1_1 come whenever they are picked. B1_2 comes for certain when alone but may be
  // left out beside A1. A2 and C1_2 may each be left out, which gives the last case its 2 x 2 = 4
  // outcomes. R0 never appears in a result.
  const std::vector<Case> cases{
      {{A1_WATCH_TOGET_MONEY, B1_1_GET_FREE_GIFT, C1_1_GET_PRIZE},
       {{A1_WATCH_TOGET_MONEY, B1_1_GET_FREE_GIFT, C1_1_GET_PRIZE}}},
      {{R0_NO_RILS, B1_2_TIME_TO_NEXT_FREE_GIFT, R0_NO_RILS}, {{B1_2_TIME_TO_NEXT_FREE_GIFT}}},
      {{A1_WATCH_TOGET_MONEY, B1_2_TIME_TO_NEXT_FREE_GIFT, R0_NO_RILS},
       {{A1_WATCH_TOGET_MONEY}, {A1_WATCH_TOGET_MONEY, B1_2_TIME_TO_NEXT_FREE_GIFT}}},
      {{A2_RATE_GAME, B1_1_GET_FREE_GIFT, C1_2_COINS_TO_GO},
       {{B1_1_GET_FREE_GIFT},
        {A2_RATE_GAME, B1_1_GET_FREE_GIFT},
        {B1_1_GET_FREE_GIFT, C1_2_COINS_TO_GO},
        {A2_RATE_GAME, B1_1_GET_FREE_GIFT, C1_2_COINS_TO_GO}}},
  };
  for (const Case& c : cases) {
    Picks(c.picks[0], c.picks[1], c.picks[2]);
    std::set<std::vector<IdRILS>> seen;
    for (uint32_t seed = 0; seed < 60; ++seed) {
      // Fixed seeds make the run repeatable, and 60 of them leave room for each possible
      // combination to turn up, which the comparison after the loop demands.
      host::Random::Shared().Seed(seed);
      const std::vector<IdRILS> rows = chooser.GetRilsToShow();
      EXPECT_TRUE(c.possible.contains(rows)) << "seed " << seed;
      seen.insert(rows);
    }
    EXPECT_EQ(seen, c.possible) << "every combination comes up";
  }
}

TEST_F(RilsChoiceTest, RevealSwitchesRowsOnApartAndEndsTheOperationAfterTheLastEntry) {
  struct Case {
    std::vector<IdRILS> picks;
    bool withViews;
    std::vector<float> onTimes;
    float end;
  };
  // Three rows start 0.4 s apart; with the centre slot empty, the two left are 0.5 s apart. The
  // end is the last start plus the entry duration of 0.45 s, as in 0.8 + 0.45 = 1.25. Without a
  // row view nothing is added, so the last case ends at 0.4.
  for (const Case& c : {Case{{A1_WATCH_TOGET_MONEY, B1_1_GET_FREE_GIFT, C1_1_GET_PRIZE}, true, {0, 0.4f, 0.8f}, 1.25f},
                        Case{{A1_WATCH_TOGET_MONEY, R0_NO_RILS, C1_1_GET_PRIZE}, true, {0, 0.5f}, 0.95f},
                        Case{{R0_NO_RILS, B1_1_GET_FREE_GIFT, R0_NO_RILS}, true, {0}, 0.45f},
                        Case{{R0_NO_RILS, B1_1_GET_FREE_GIFT, C1_1_GET_PRIZE}, false, {0, 0.4f}, 0.4f}}) {
    // The manager takes its entry duration from the first row view it finds at its start;
    // the row used is one no pick switches, so only the shower's own switches are recorded.
    host::SceneObject& views = engine.GetScene().CreateObject("RowViews");
    views.AddComponent<RILSGraphicManagerView>();
    if (c.withViews) engine.GetScene().CreateObject("Row", &views).AddComponent<WatchToGetDoubleMoneyRILSView>();
    // Lets the manager start and look for its row view before the reveal asks for the duration.
    engine.StepFrame(0.01f);
    Picks(c.picks[0], c.picks[1], c.picks[2]);
    // Drops the switches recorded while the previous case was being hidden.
    switches.clear();
    const float start = engine.Time().Time();
    shower.ShowRils();
    EXPECT_TRUE(Wallen::IsOperationExecuting(IRilsShower::ShowRilsOperation));
    float ended = -1;
    // Runs on past the latest expected end, so a switch that comes too late or twice is recorded
    // as well.
    while (engine.Time().Time() - start < 2.0f) {
      engine.StepFrame(0.01f);
      if (ended < 0 && !Wallen::IsOperationExecuting(IRilsShower::ShowRilsOperation)) ended = engine.Time().Time() - start;
    }
    ASSERT_EQ(switches.size(), c.onTimes.size());
    for (size_t i = 0; i < switches.size(); ++i) {
      EXPECT_EQ(switches[i].state, ToggleState::On);
      // The tolerance is two frames of 0.01 s and a little for rounding.
      EXPECT_NEAR(switches[i].time - start, c.onTimes[i], 0.021f) << i;
    }
    EXPECT_NEAR(ended, c.end, 0.021f);
    state.HideRilsShown();
    // Removed at once, so that the last case, which has no row view, cannot find one from an
    // earlier pass.
    engine.GetScene().DestroyImmediate(views);
  }
}

TEST_F(RilsChoiceTest, RetrySwitchesOffExactlyTheRowsStillShown) {
  Picks(A1_WATCH_TOGET_MONEY, B1_1_GET_FREE_GIFT, C1_1_GET_PRIZE);
  shower.ShowRils();
  engine.StepSeconds(2);
  // One row leaves and another joins after the reveal, so the state now holds A1, B1_1 and C1_2;
  // hiding must follow this list and not the original picks.
  state.RemoveRilsShown(C1_1_GET_PRIZE, true);
  state.AddRilsShown(C1_2_COINS_TO_GO, true);
  switches.clear();
  state.HideRilsShown();
  std::vector<IdRILS> off;
  for (const Switch& s : switches) {
    EXPECT_EQ(s.state, ToggleState::Off);
    off.push_back(s.id);
  }
  // The comparison fixes the order too, and C1_1, already removed, must not be switched off again.
  EXPECT_EQ(off, (std::vector<IdRILS>{B1_1_GET_FREE_GIFT, A1_WATCH_TOGET_MONEY, C1_2_COINS_TO_GO}));
  EXPECT_FALSE(state.IsRilsShown(A1_WATCH_TOGET_MONEY));
}

}  // namespace
