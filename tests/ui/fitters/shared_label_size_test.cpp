#include <gtest/gtest.h>

#include "host/backend/text_metrics.h"
#include "host/engine/engine.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_text.h"
#include "ui/popups/shared_label_size.h"

namespace {

// A panel with buttons side by side, each with a caption filling a 300 by 120 box.
class SharedLabelSizeTest : public ::testing::Test {
 protected:
  SharedLabelSizeTest() { panel.SetActive(false); }

  host::UIText& Button(const char* name, const char* caption) {
    host::SceneObject& button = engine.GetScene().CreateObject(name, &panel);
    button.AddComponent<host::RectTransform>().SetSize({300, 120});
    button.AddComponent<host::UIButton>();
    host::SceneObject& label = engine.GetScene().CreateObject("Label", &button);
    label.AddComponent<host::RectTransform>().SetSize({300, 120});
    auto& text = label.AddComponent<host::UIText>(caption);
    text.SetFontSize(64.0f);
    text.SetBold(true);
    return text;
  }
  void Start() {
    panel.AddComponent<SharedLabelSize>();
    panel.SetActive(true);
    engine.StepFrame();
  }

  host::Engine engine;
  host::SceneObject& panel = engine.GetScene().CreateObject("Panel");
};

TEST_F(SharedLabelSizeTest, CaptionsSideBySideTakeTheSizeOfTheOneThatShrinksMost) {
  if (host::TextMetrics::Width("Ok", 64.0f, true) <= 0.0f) GTEST_SKIP() << "no font to measure with";
  host::UIText& shortOne = Button("Retry", "Retry");
  host::UIText& longOne = Button("Ranks", "Classement");
  host::UIText& title = engine.GetScene().CreateObject("Title", &panel).AddComponent<host::UIText>("A title");
  title.SetFontSize(90.0f);
  Start();
  const float fitted = SharedLabelSize::FittedSize(longOne, 64.0f);
  ASSERT_LT(fitted, 60.0f) << "the long caption has to shrink on its own";
  ASSERT_GT(fitted, SharedLabelSize::kLegibleFloor);
  EXPECT_FLOAT_EQ(longOne.FontSize(), fitted);
  EXPECT_FLOAT_EQ(shortOne.FontSize(), fitted) << "its neighbour is drawn at the same size";
  EXPECT_FLOAT_EQ(title.FontSize(), 90.0f) << "a text that is no button's caption keeps its size";
  EXPECT_LE(host::TextMetrics::Width(longOne.Text(), fitted, true), 300.0f * SharedLabelSize::kFill + 0.5f);

  // A new language: the short texts now fit, and both grow back, never past their size.
  longOne.SetText("Ranks");
  engine.StepFrame();
  EXPECT_FLOAT_EQ(longOne.FontSize(), 64.0f);
  EXPECT_FLOAT_EQ(shortOne.FontSize(), 64.0f);

  // A caption out of sight does not count.
  longOne.SetText("Classement");
  longOne.Object().Parent()->SetActive(false);
  engine.StepFrame();
  EXPECT_FLOAT_EQ(shortOne.FontSize(), 64.0f);
  longOne.Object().Parent()->SetActive(true);
  engine.StepFrame();
  EXPECT_FLOAT_EQ(shortOne.FontSize(), fitted);
}

// Where the set would have to go below the legible floor, it stops there: a caption with
// spaces takes two lines at that size, and a single word too long for its button even so
// is drawn smaller on its own; its neighbours never follow it down.
TEST_F(SharedLabelSizeTest, BelowTheFloorALongCaptionTakesTwoLinesAndNeverShrinksItsNeighbours) {
  if (host::TextMetrics::Width("Ok", 64.0f, true) <= 0.0f) GTEST_SKIP() << "no font to measure with";
  constexpr float kFloor = SharedLabelSize::kLegibleFloor;
  host::UIText& shortOne = Button("Retry", "Retry");
  host::UIText& longOne = Button("Ranks", "Classement général");
  Start();
  ASSERT_LT(SharedLabelSize::FittedSize(longOne, 64.0f), kFloor) << "on one line it would go below the floor";
  EXPECT_FLOAT_EQ(shortOne.FontSize(), kFloor);
  EXPECT_FLOAT_EQ(longOne.FontSize(), kFloor) << "it takes two lines at the shared size";
  const float box = 300.0f * SharedLabelSize::kFill;
  EXPECT_GT(host::TextMetrics::Width("Classement général", kFloor, true), box) << "so it is wrapped";
  EXPECT_LE(host::TextMetrics::Width("Classement", kFloor, true), box);
  EXPECT_LE(host::TextMetrics::Width("général", kFloor, true), box);
  EXPECT_LE(2 * SharedLabelSize::kLineHeight * kFloor, 120.0f) << "and both lines fit the box";

  // One word cannot be broken: it alone is drawn as small as it must be.
  longOne.SetText("Compartilhamentos");
  engine.StepFrame();
  const float word = SharedLabelSize::FittedSize(longOne, 64.0f);
  ASSERT_LT(word, kFloor);
  EXPECT_FLOAT_EQ(longOne.FontSize(), word);
  EXPECT_FLOAT_EQ(longOne.MinFontSize(), word) << "the back end draws it at that size, no smaller";
  EXPECT_FLOAT_EQ(shortOne.FontSize(), kFloor) << "its neighbour keeps the floor";
}

}  // namespace
