#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "gameplay/hud/park_result_feedback_view.h"
#include "gameplay/park/perfect_streak_manager.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/render/draw_list_collector.h"
#include "tests/flows/gameplay/gameplay_flow.h"

// What the play and lose screens say about the parks, as drawn.
namespace {

std::string Term(const char* term) { return host::Localization::Shared().Translate(term); }

class ParkFeedbackFlow : public GameplayFlow {
 protected:
  // The texts the next frame draws.
  std::vector<std::string> DrawnTexts() {
    Runtime().SetCollectDrawLists(true);
    Step();
    std::vector<std::string> texts;
    const host::DrawList& list = Runtime().Render()->Frame();
    for (const host::DrawCommand& command : list.Commands()) {
      if (const auto* text = std::get_if<host::TextCommand>(&command)) texts.emplace_back(list.String(text->text));
    }
    Runtime().SetCollectDrawLists(false);
    return texts;
  }
};

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(ParkFeedbackFlow, APerfectParkSaysSoWithItsStreakAndAGoodParkClearsIt) {
  StartGame();
  const ParkResultFeedbackView* view = Runtime().GetScene().FindFirstActive<ParkResultFeedbackView>();
  ASSERT_NE(view, nullptr);
  ParkPerfectly();
  EXPECT_TRUE(Has(DrawnTexts(), Term("GPScreen/Perfect")));
  const float firstPunch = view->PunchScale();
  EXPECT_FLOAT_EQ(firstPunch, std::min(ParkResultFeedbackView::MaxPunchScale,
                                       static_cast<float>(PerfectStreakManager::GetStreakCount()) *
                                           ParkResultFeedbackView::MaxPunchScale * 0.125f));
  ParkPerfectly();
  EXPECT_GT(view->PunchScale(), firstPunch) << "a longer streak punches harder";
  EXPECT_EQ(view->Text(), Term("GPScreen/Perfect"));

  TapWithin(1.0f);
  ASSERT_EQ(parks.back().ParkingMode, ParkingMode::Good);
  EXPECT_EQ(view->Text(), "");
  EXPECT_FALSE(Has(DrawnTexts(), Term("GPScreen/Perfect")));
}

// A first game that sets a best: no celebration, so the lose screen shows the score, the
// best and the loss word, and shows them again when the player comes back from the gift.
TEST_F(ParkFeedbackFlow, TheLoseScreenShowsWhatItShowedWhenThePlayerComesBackFromTheGift) {
  StartGame();
  ParkPerfectly();
  WaitForLoseScreen();
  const std::string best = host::Format(Term("LoseScreen/Best"), 1);
  const std::vector<std::string> first = DrawnTexts();
  ASSERT_TRUE(Has(first, Term("GPScreen/Missed")));
  ASSERT_TRUE(Has(first, best));
  ASSERT_TRUE(Has(first, "1"));

  ASSERT_TRUE(StepUntil([&] { return ButtonLive("RilsGetGiftButton"); }, 5.0f));
  ASSERT_TRUE(TapButton("RilsGetGiftButton"));
  ASSERT_TRUE(WaitForScreen("FreeGiftScreenUnit"));
  EXPECT_FALSE(Has(DrawnTexts(), Term("GPScreen/Missed"))) << "not over the gift screen";
  // The gift screen's buttons wave in once its box has entered.
  const host::SceneObject* giftBack = Runtime().GetScene().FindObjectByName("GiftBackButton", true);
  ASSERT_NE(giftBack, nullptr);
  ASSERT_TRUE(StepUntil([&] { return giftBack->GetTransform().LocalScale().x > 0.99f && ButtonLive("GiftBackButton"); },
                        5.0f));
  ASSERT_TRUE(TapButton("GiftBackButton"));
  ASSERT_TRUE(WaitForScreen("LoseScreenUnit"));
  StepSeconds(0.5f);
  const std::vector<std::string> back = DrawnTexts();
  EXPECT_TRUE(Has(back, Term("GPScreen/Missed")));
  EXPECT_TRUE(Has(back, best));
  EXPECT_TRUE(Has(back, "1"));

  RetryToHome();
  StartGame();
  EXPECT_FALSE(Has(DrawnTexts(), Term("GPScreen/Missed"))) << "the next game starts without it";
}

}  // namespace
