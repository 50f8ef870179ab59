/*
 * Checks the options screen, whose rows come in and go out in waves, and the two-icon toggle
 * button. Input and the end of a transition are tied to the waves: the bridge goes on only after
 * the in-wave, and goes off as soon as the way back begins.
 */
#include <gtest/gtest.h>

#include "tests/ui/screen_fixture.h"
#include "ui/screens/options_screen.h"
#include "ui/screens/options_widgets.h"

namespace {

class OptionsTest : public TweenedSceneNavigatorTest {
 protected:
  void SetUp() override {
    TweenedSceneNavigatorTest::SetUp();
    frameSeconds = 0.01f;
    StartAtHome();
    host::Scene& scene = engine.GetScene();
    host::SceneObject& object = scene.CreateObject("Options");
    // Inactive until the rows and the unit are in place, so the screen starts up with its three
    // rows known.
    object.SetActive(false);
    host::SceneObject& visu = scene.CreateObject("Visu", &object);
    bridge = &visu.AddComponent<CountingBridge>();
    auto& script = object.AddComponent<OptionsScreenAnimScript>();
    for (int row = 0; row < 3; ++row) {
      script.comps.emplace_back(&scene.CreateObject("row", &visu).GetTransform(), row);
    }
    options = &object.AddComponent<OptionsScreenUnit>();
    object.SetActive(true);
    engine.StepFrame(0.01f);
  }

  CountingBridge* bridge = nullptr;
  OptionsScreenUnit* options = nullptr;
};

TEST_F(OptionsTest, ButtonsReactOnlyOnceTheInWaveHasEndedAndTheScreenShrinksAfterTheOutWave) {
  ASSERT_NE(options->optionsScreenAnimScript, nullptr);
  EXPECT_EQ(options->Visu()->GetTransform().LocalScale(), host::Vec3::Zero());
  Juliet::ShowUnit(IDUI::M::S5Options);
  // The visu jumps to full size at once, as the rows could not be seen moving inside a visu of
  // scale zero. For the same reason it shrinks only after the out-wave.
  EXPECT_EQ(options->Visu()->GetTransform().LocalScale(), host::Vec3::One());
  EXPECT_FALSE(bridge->on);
  // The in-wave is still running after 0.1 s and over after 0.3 s.
  Run(0.1f);
  EXPECT_TRUE(Juliet::IsMainBusy());
  Run(0.2f);
  EXPECT_FALSE(Juliet::IsMainBusy());
  EXPECT_TRUE(bridge->on);

  Juliet::GoBack();
  EXPECT_FALSE(bridge->on);
  Run(0.4f);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home);
  EXPECT_EQ(options->Visu()->GetTransform().LocalScale(), host::Vec3::Zero());
}

TEST(ToggleIcons, FlipOncePerTapAndWarnAboutAWrongStart) {
  host::Engine engine;
  host::SceneObject& object = engine.GetScene().CreateObject("Toggle");
  object.SetActive(false);
  host::SceneObject& a = engine.GetScene().CreateObject("A", &object);
  host::SceneObject& b = engine.GetScene().CreateObject("B", &object);
  auto& icons = object.AddComponent<ToggleIconButtonView>();
  icons.IconA = &a;
  icons.IconB = &b;
  host::LogCapture capture;
  object.SetActive(true);
  // New objects are active, so both icons are on when the toggle wakes up, and it warns.
  // ActiveA_DeactiveB then sets a proper start, from which each toggle swaps the two.
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Attention, BOTH icons are active."));
  icons.ActiveA_DeactiveB();
  icons.ToggleIcon();
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_TRUE(b.ActiveSelf());
  icons.ToggleIcon();
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_FALSE(b.ActiveSelf());
  engine.GetScene().Clear();
}

}  // namespace
