/*
 * Plays the game up to a lost park and checks the rows of the lose screen: which are shown, how
 * they are stacked, what their buttons fire and how one leaves. LoseAGame has to run first in each
 * test, because the rows are chosen and revealed only on that path. The shower's list says which
 * rows to expect, while RowView and RowShown read what the scene holds. Toggles take the row id
 * itself, and the waits are keyed from it: id + 1 for coming in, id + 2 for going out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scene/game_scene.h"
#include "shell/inject/context_boot_roots.h"
#include "registry/pg_sig.h"
#include "core/signals/jsignall.h"
#include "core/toggles/toggler.h"
#include "foundation/analytics/tracy.h"
#include "foundation/waller/wallen.h"
#include "foundation/waller/waller.h"
#include "host/scene/scene.h"
#include "meta/rils/hide_rils_jignal.h"
#include "meta/rils/rils_shower.h"
#include "meta/rils/views/rils_row_views.h"
#include "tests/flows/main_road/game_run.h"
#include "navigation/models/tutorial_model.h"

namespace {

using Morvane::Library::Waller;
using Morvane::Library::Wallen;
using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;

// A hidden row is still found, because what gets switched off is its first child and not the
// view's own object; nullptr means no active view has the id.
RILSCommonView* RowView(GameRun& run, IdRILS id) {
  for (RILSCommonView* view : run.Scene().FindAllActive<RILSCommonView>()) {
    if (view->getIdRils() == id) return view;
  }
  return nullptr;
}

// A missing view also counts as not shown, so a caller that must tell the two apart checks RowView
// first.
bool RowShown(GameRun& run, IdRILS id) {
  const RILSCommonView* view = RowView(run, id);
  return view != nullptr && view->Object().Child(0).ActiveSelf();
}

// From a fresh start to the lose screen with its rows revealed, by missing the first park.
void LoseAGame(GameRun& run) {
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  // The screen can be up before it takes input, so the tap waits for the button as well.
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
  // The first game teaches and waits for the player; these flows want a plain game to lose.
  TutorialModel::me()->Deactivate();
  run.Tap();
  ASSERT_TRUE(run.WaitForScreen("GPScreenUnit"));
  // Nothing is tapped after the start of play, so the first park is missed and the end text gets
  // filled in.
  ASSERT_TRUE(run.StepUntil([] { return !app::ReadGameSummary().lastGameEnd.empty(); }, 15.0f));
  ASSERT_TRUE(run.WaitForRetry());
  ASSERT_TRUE(run.StepUntil([] { return !Wallen::IsOperationExecuting(IRilsShower::ShowRilsOperation); }, 5.0f))
      << "the reveal of the rows ends";
}

const std::vector<IdRILS>& ChosenRows() {
  static const std::vector<IdRILS> none;
  // The binding is made under the interface, but the list belongs to the concrete shower. The
  // static empty list keeps the returned reference valid when the cast fails.
  auto* shower = dynamic_cast<RilsShower*>(GlobalContextBootRoot::GetBinding<IRilsShower>());
  return shower != nullptr ? shower->rilsToShow : none;
}

// Switches one row on as the shower does and lets its entry play out; the chosen rows go,
// since two rows of one slot would cover each other.
void ShowRow(GameRun& run, IdRILS id) {
  // Only the shower's own choice is cleared here. A row put up by an earlier ShowRow stays on
  // until the test turns it off.
  for (IdRILS shown : ChosenRows()) Toggler::Toggle(static_cast<int32_t>(shown), ToggleState::Off);
  Toggler::Toggle(static_cast<int32_t>(id), ToggleState::On);
  run.StepSeconds(1.0f);
  ASSERT_TRUE(RowShown(run, id));
}

// Records the signals that the row buttons fire. The listeners are bound to this object's address,
// so it must stay in place while it lives and unhook itself at the end.
struct Requests {
  Requests() {
    pgSIG::Mix().WatchVideoRequested.AddListener<&Requests::OnVideo>(this);
    pgSIG::Mix().GiveReviewRequest.AddListener<&Requests::OnReview>(this);
  }
  ~Requests() {
    pgSIG::Mix().WatchVideoRequested.RemoveListener<&Requests::OnVideo>(this);
    pgSIG::Mix().GiveReviewRequest.RemoveListener<&Requests::OnReview>(this);
  }
  void OnVideo(int32_t product) { videos.push_back(product); }
  void OnReview() { ++reviews; }
  std::vector<int32_t> videos;
  int reviews = 0;
};

TEST(MetaRows, TheLoseScreenShowsExactlyTheChosenRowsTopToBottom) {
  GameRun run;
  LoseAGame(run);
  const std::vector<IdRILS> chosen = ChosenRows();
  ASSERT_FALSE(chosen.empty());
  for (IdRILS id : {IdRILS::A1_WATCH_TOGET_MONEY, IdRILS::A2_RATE_GAME, IdRILS::B1_1_GET_FREE_GIFT,
                    IdRILS::B1_2_TIME_TO_NEXT_FREE_GIFT, IdRILS::C1_1_GET_PRIZE, IdRILS::C1_2_COINS_TO_GO}) {
    ASSERT_NE(RowView(run, id), nullptr) << static_cast<int>(id);
    const bool wanted = std::find(chosen.begin(), chosen.end(), id) != chosen.end();
    EXPECT_EQ(RowShown(run, id), wanted) << static_cast<int>(id);
  }
  for (size_t i = 1; i < chosen.size(); ++i) {
    EXPECT_GT(RowView(run, chosen[i - 1])->GetTransform().LocalPosition().y,
              RowView(run, chosen[i])->GetTransform().LocalPosition().y)
        << "row " << i << " stands below the one before";
  }
  for (IdRILS id : chosen) {
    EXPECT_FALSE(Waller::IsAnimationRunning(static_cast<int32_t>(id) + 1)) << "in-wait of " << static_cast<int>(id);
  }
}

TEST(MetaRows, EachRowButtonDoesWhatItsRowOffers) {
  GameRun run;
  LoseAGame(run);
  Requests requests;

  ShowRow(run, IdRILS::A2_RATE_GAME);
  ASSERT_TRUE(run.TapButton("RilsRateButton"));
  EXPECT_EQ(requests.reviews, 1) << "the rate row asks to rate the game";

  Toggler::Toggle(static_cast<int32_t>(IdRILS::A2_RATE_GAME), ToggleState::Off);
  ShowRow(run, IdRILS::A1_WATCH_TOGET_MONEY);
  ASSERT_TRUE(run.TapButton("RilsWatchVideoButton"));
  // Comparing the whole list proves both the product and that just one request came.
  EXPECT_EQ(requests.videos, std::vector<int32_t>{200}) << "the video row asks for a random-coins video";

  EXPECT_EQ(requests.reviews, 1);

  ShowRow(run, IdRILS::C1_1_GET_PRIZE);
  ASSERT_TRUE(run.TapButton("RilsGetPrizeButton"));
  EXPECT_NE(Morvane::Library::Tracy::LastLogMessage().find("Lose::Rils:: Get prize"), std::string::npos);
}

TEST(MetaRows, ARowLeavingWithItsAnimationEndsHiddenWithItsOutWaitDown) {
  GameRun run;
  LoseAGame(run);
  const IdRILS id = ChosenRows().front();
  // The out-wait is expected right after the signal, with no step between; half a second later it
  // must be over.
  Morvane::Library::JSignal::JSignall<HideRilsJignal>::Fire({id, RilsAnims::ExitWithAnim});
  EXPECT_TRUE(Waller::IsAnimationRunning(static_cast<int32_t>(id) + 2));
  run.StepSeconds(0.5f);
  EXPECT_FALSE(RowShown(run, id));
  EXPECT_FALSE(Waller::IsAnimationRunning(static_cast<int32_t>(id) + 2));
  EXPECT_FLOAT_EQ(RowView(run, id)->GetTransform().LocalScale().y, 1.0f);
}

}  // namespace
