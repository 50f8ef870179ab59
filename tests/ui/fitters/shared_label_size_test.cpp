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
  host::UIText& longOne = Button("Ranks", "Classement général");
  host::UIText& title = engine.GetScene().CreateObject("Title", &panel).AddComponent<host::UIText>("A title");
  title.SetFontSize(90.0f);
  Start();
  const float fitted = SharedLabelSize::FittedSize(longOne, 64.0f);
  ASSERT_LT(fitted, 40.0f) << "the long caption has to shrink on its own";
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
  longOne.SetText("Classement général");
  longOne.Object().Parent()->SetActive(false);
  engine.StepFrame();
  EXPECT_FLOAT_EQ(shortOne.FontSize(), 64.0f);
  longOne.Object().Parent()->SetActive(true);
  engine.StepFrame();
  EXPECT_FLOAT_EQ(shortOne.FontSize(), fitted);
}

}  // namespace
