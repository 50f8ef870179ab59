#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gameplay/hud/park_result_feedback_view.h"
#include "host/backend/sdl_backend.h"
#include "host/render/text_renderer.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_view.h"
#include "ui/popups/language_preference.h"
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

// The offer rows in sight on the lose screen, in the draw list's pixels.
std::vector<host::Rect> ShownRows(host::Scene& scene) {
  std::vector<host::Rect> rows;
  const host::SceneObject* all = scene.FindObjectByName("AllRils");
  if (all == nullptr) return rows;
  for (size_t i = 0; i < all->ChildCount(); ++i) {
    const host::SceneObject& row = all->Child(i);
    const auto* rect = row.GetComponent<host::RectTransform>();
    const host::Canvas* canvas = host::Canvas::Of(row);
    if (!row.ActiveInHierarchy() || row.ChildCount() == 0 || !row.Child(0).ActiveSelf() || rect == nullptr ||
        canvas == nullptr) {
      continue;
    }
    rows.push_back(host::UIView(*canvas).BoxOf(*rect).box);
  }
  return rows;
}

// The world texts over the lose screen (the loss word, the score, the best) are drawn
// whole within the screen's width in every language, and clear of the offer rows.
class LoseScreenWordsFlow : public ParkFeedbackFlow, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(LoseScreenWordsFlow, FitTheScreenClearOfTheOfferRows) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  const std::string_view language = GetParam();
  host::Localization::Shared().SetCurrentLanguage(language);
  StartGame();
  Tap();  // far too early: the longer of the loss words in most languages
  WaitForLoseScreen();
  StepSeconds(1.0f);
  Runtime().SetCollectDrawLists(true);
  Step();
  const host::DrawList& list = Runtime().Render()->Frame();
  backend->Draw(list);
  const std::vector<host::Rect> rows = ShownRows(Runtime().GetScene());
  EXPECT_FALSE(rows.empty());
  // UI texts keep to their boxes (the screen layout flow); these are the world's.
  std::vector<std::string> worldTexts;
  for (const host::TextRenderer* renderer : Runtime().GetScene().FindAllActive<host::TextRenderer>()) {
    worldTexts.push_back(renderer->Text());
  }
  bool sawLossWord = false;
  for (const host::DrawCommand& command : list.Commands()) {
    const auto* text = std::get_if<host::TextCommand>(&command);
    if (text == nullptr || !Has(worldTexts, std::string(list.String(text->text)))) continue;
    const std::optional<host::Rect> drawn = backend->PlaceText(list, *text);
    if (!drawn) continue;
    const std::string what = "'" + std::string(list.String(text->text)) + "'";
    sawLossWord |= list.String(text->text) == Term("GPScreen/TooEarly");
    EXPECT_GE(drawn->x, 0.0f) << what << " is cut at the left edge";
    EXPECT_LE(drawn->x + drawn->width, list.CanvasSize().x) << what << " is cut at the right edge";
    for (const host::Rect& row : rows) EXPECT_FALSE(drawn->Overlaps(row)) << what << " runs into an offer row";
  }
  EXPECT_TRUE(sawLossWord);
  Runtime().SetCollectDrawLists(false);
  host::Localization::Shared().SetCurrentLanguage("English");
}

INSTANTIATE_TEST_SUITE_P(Languages, LoseScreenWordsFlow, ::testing::ValuesIn(LanguagePreference::Languages),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                           std::string name;
                           for (char c : info.param) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

}  // namespace
