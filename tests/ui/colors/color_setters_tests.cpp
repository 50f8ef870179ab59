/*
 * Tests the components that paint a tuned or skin colour onto their target. For tuning colours,
 * views on one object author the candidates, a ColorTuningManager picks among them, and setters
 * take the picked colour some frames after they are enabled. For skin colours, setters read a
 * static source and repaint when a signal announces a new skin. Both need frames stepped before a
 * first paint can be checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "registry/pg_sig.h"
#include "host/engine/engine.h"
#include "host/render/sprite_renderer.h"
#include "host/schedule/scheduler.h"
#include "host/ui/ui_image.h"
#include "ui/colors/color_tune_views.h"
#include "ui/colors/color_tuning_manager.h"
#include "ui/colors/skin_world_color_setters.h"
#include "ui/colors/tuning_color_setters.h"

namespace {

const host::Color kRed{1, 0, 0, 1};
const host::Color kGreen{0, 1, 0, 1};
const host::Color kBlue{0, 0, 1, 1};
const host::Color kWhite{1, 1, 1, 1};

class ColorSettersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SceneObject& root = engine.GetScene().CreateObject("ColorTuning");
    auto& buttons = root.AddComponent<ButtonCat1_ColorTuneView>();
    // Two candidates, so that pick 0 gives red and pick 1 gives green.
    buttons.FirstUpperColors = {kRed, kGreen};
    auto& rows = root.AddComponent<RILS_ColorTuneView>();
    rows.RilsButtonsUpColors = {kRed};
    rows.RilsButtonsDownColors = {kGreen};
    rows.RilsButtonsUpBlinkColors = {kBlue};
    rows.RilsButtonsDownBlinkColors = {kWhite};
    manager = &root.AddComponent<ColorTuningManager>();
  }
  // Destroys the components while the engine and the scheduler still exist.
  void TearDown() override { engine.GetScene().Clear(); }

  host::Engine engine;
  host::Scheduler scheduler{engine};
  ColorTuningManager* manager = nullptr;
};

TEST_F(ColorSettersTest, ASetterIsPaintedAFrameAfterEachEnablingAndNeverWhileDisabled) {
  host::SceneObject& object = engine.GetScene().CreateObject("Button");
  // Kept inactive while it is put together, so that the setter's first enabling already sees its
  // category and its image.
  object.SetActive(false);
  auto& image = object.AddComponent<host::UIImage>();
  auto& setter = object.AddComponent<ImageTuningColorSetterView>();
  setter.ColorCategory = ColorCategory::FirstUpperButton;
  object.SetActive(true);
  EXPECT_EQ(image.GetColor(), kWhite);
  // Painting is deferred: the image is still white right after enabling and red once these two
  // frames have passed.
  engine.StepFrame();
  engine.StepFrame();
  EXPECT_EQ(image.GetColor(), kRed);

  object.SetActive(false);
  // Disabling takes the setter off the manager's list, which is why the pick changed next does not
  // reach it.
  EXPECT_EQ(manager->SetterCount(), 0u);
  manager->pickedCandidate = 1;
  engine.StepFrame();
  EXPECT_EQ(image.GetColor(), kRed) << "not repainted while disabled";
  object.SetActive(true);
  engine.StepFrame();
  engine.StepFrame();
  EXPECT_EQ(image.GetColor(), kGreen) << "the current pick once enabled again";
}

TEST_F(ColorSettersTest, TheButtonBlinkerSetterGivesTheRowsBlinkStates) {
  host::SceneObject& object = engine.GetScene().CreateObject("Row");
  object.SetActive(false);
  auto& upper = engine.GetScene().CreateObject("Up", &object).AddComponent<host::SpriteRenderer>();
  auto& blinker = object.AddComponent<ButtonBlinker>();
  blinker.UpperButton = &upper;
  object.AddComponent<ButtonBlinkerTuningColorSetterView>();
  object.SetActive(true);
  // The first state comes from the row's plain up and down colours, the second from its blink
  // colours.
  engine.StepFrames(3);
  ASSERT_EQ(blinker.BlinkStates.size(), 2u);
  EXPECT_EQ(blinker.BlinkStates[0].UpperColor, kRed);
  EXPECT_EQ(blinker.BlinkStates[0].BottomColor, kGreen);
  EXPECT_EQ(blinker.BlinkStates[1].UpperColor, kBlue);
  EXPECT_EQ(blinker.BlinkStates[1].BottomColor, kWhite);
  EXPECT_FALSE(blinker.IsBlinking()) << "a stopped blinker stays stopped";
}

}  // namespace

namespace {

// A skin with one fixed answer for every colour. Its alpha of 0.5 differs from the sprite's 0.8,
// so the test can tell which of the two is kept.
class FixedSkinColors : public ICharSkinWorldColors {
 public:
  host::Color GetColor(SkinWorldColor) const override { return {0.2f, 0.4f, 0.6f, 0.5f}; }
  const std::vector<host::Color>& GetBgColors() const override { return _bg; }

 private:
  std::vector<host::Color> _bg;
};

TEST(SkinWorldColorSetters, PaintAFrameAfterCreationAndAtEverySkinChangeKeepingTheSpriteAlpha) {
  host::Engine engine;
  host::Scheduler scheduler{engine};
  FixedSkinColors skin;
  const ICharSkinWorldColors* loaded = nullptr;
  // Captures the pointer by reference, so assigning loaded later switches the skin without setting
  // the source again.
  SkinWorldColorSetterBase::ColorsSource() = [&loaded] { return loaded; };
  host::SceneObject& object = engine.GetScene().CreateObject("Edge");
  auto& sprite = object.AddComponent<host::SpriteRenderer>();
  sprite.SetColor(host::Color(1, 1, 1, 0.8f));
  object.AddComponent<SpriteSkinWorldColorSetterView>();
  engine.StepFrames(2);
  EXPECT_EQ(sprite.GetColor(), host::Color(1, 1, 1, 0.8f)) << "no skin loaded yet: unchanged";

  loaded = &skin;
  pgSIG::Char().NewSkinWorldColorAvailable.Fire();
  // No frame is stepped after the signal: the repaint happens inside Fire. Red, green and blue
  // come from the skin, while the alpha stays 0.8 and not 0.5.
  EXPECT_EQ(sprite.GetColor(), host::Color(0.2f, 0.4f, 0.6f, 0.8f));
  engine.GetScene().Clear();
  // The source is static and its function refers to the local loaded, so it must be reset before
  // this test returns.
  SkinWorldColorSetterBase::ColorsSource() = nullptr;
}

}  // namespace
