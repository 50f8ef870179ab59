/*
 * Checks the home screen's show and hide, its input and the screens that depend on it. Two things
 * can end a show, the character's arrival signal or the in-animation's end event, while a hide
 * ends with the out-animation. The arrival also decides about input: home's bridges stay off until
 * it has come once. The tests fire it by hand and use Run to let the clips play out, at 0.05 s a
 * frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "registry/pg_sig.h"
#include "host/render/clip_animator.h"
#include "host/schedule/scheduler.h"
#include "tests/ui/screen_fixture.h"
#include "ui/background/screen_background_view.h"
#include "ui/screens/gp_screen_unit.h"
#include "ui/screens/home_screen_unit.h"
#include "ui/screens/screen_events.h"
#include "navigation/units/common_button_view.h"

namespace {

// A home screen with its in- and out-animations, each ending with its event.
class HomeTest : public TweenedSceneNavigatorTest {
 protected:
  void SetUp() override {
    TweenedSceneNavigatorTest::SetUp();
    frameSeconds = 0.05f;
    host::Scene& scene = engine.GetScene();
    host::SceneObject& object = scene.CreateObject("Home");
    host::SceneObject& visu = scene.CreateObject("Visu", &object);
    // Live when built, as the scene's buttons are.
    bridge = &visu.AddComponent<CountingBridge>(true);
    auto& animator = object.AddComponent<host::ClipAnimator>();
    auto in = std::make_shared<host::AnimationClip>("UI_In", 0.5f);
    // The clips report their end by event name, and the home unit's show and hide wait for these
    // events. Showing takes 0.5 s and hiding 0.3 s, which is why the tests run 0.6 s and 0.4 s.
    in->AddEndEvent("OnUnitShowed");
    auto out = std::make_shared<host::AnimationClip>("UI_Out", 0.3f);
    out->AddEndEvent("OnUnitHided");
    animator.AddState("UI_In", in).AddState("UI_Out", out);
    home = &object.AddComponent<HomeScreenUnit>();
    host::SceneObject& gp = scene.CreateObject("GP");
    scene.CreateObject("Visu", &gp);
    gp.AddComponent<GPScreenUnit>();
    Listen(pgSIG::UI().HomeFirstEnter, [this] { order.push_back("HomeFirstEnter"); });
    // Notes the bridge's state at the moment the signal reaches this listener, so the recorded
    // order also proves that home had opened its input by then.
    Listen(pgSIG::Char().CharEnteredInHome, [this] { order.push_back(bridge->on ? "arrival, bridges on" : "arrival"); });
  }

  host::Scheduler scheduler{engine};
  CountingBridge* bridge = nullptr;
  HomeScreenUnit* home = nullptr;
  std::vector<std::string> order;
};

TEST_F(HomeTest, TheFirstArrivalOpensInputOnceAndBeforeItsListenersHearIt) {
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home);
  EXPECT_EQ(Juliet::NavigationDepth(), 1u);
  EXPECT_TRUE(home->Visu()->ActiveSelf());
  EXPECT_FALSE(bridge->on);
  int cameraMoves = 0;
  home->SetCameraForHome = [&cameraMoves] { ++cameraMoves; };
  Run(0.2f);
  EXPECT_EQ(cameraMoves, 1) << "the camera goes home 0.1 s after the first frame";

  // The first arrival reaches the listener with the bridges on and then raises HomeFirstEnter; the
  // second reaches only the listener. That gives three entries for two signals.
  pgSIG::Char().CharEnteredInHome.Fire();
  pgSIG::Char().CharEnteredInHome.Fire();
  EXPECT_TRUE(bridge->on);
  EXPECT_EQ(order, (std::vector<std::string>{"arrival, bridges on", "HomeFirstEnter", "arrival, bridges on"}));
}

// A popup closing over home switches home's input on again; before the character's first
// arrival that would let a tap start a game that withdraws the arrival.
TEST_F(HomeTest, NothingOpensHomeInputBeforeTheFirstArrival) {
  MakeUnit(IDUI::Pop::Quit);
  Juliet::AddUnit(IDUI::Pop::Quit);
  Juliet::GoBack();
  ASSERT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home);
  EXPECT_FALSE(bridge->on) << "closing a popup before the arrival";
  home->EnableBridges();
  EXPECT_FALSE(bridge->on);

  // Now the arrival comes while the popup covers home. Home must remember it without switching its
  // bridges on, and do so when the popup has gone.
  Juliet::AddUnit(IDUI::Pop::Quit);
  pgSIG::Char().CharEnteredInHome.Fire();
  EXPECT_FALSE(bridge->on) << "the arrival came while the popup was in front";
  Juliet::GoBack();
  ASSERT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home);
  EXPECT_TRUE(bridge->on) << "home is back in front, after the arrival";
}

// Takes home through a hide, a show ended by the arrival, and a show ended by the in-animation. An
// arrival counts only while home is shown or coming in, and whichever end comes second must find
// the show already finished.
TEST_F(HomeTest, ShowsEndAtTheArrivalOrTheInAnimationAndHidesAtTheOutAnimation) {
  Juliet::ShowUnit(IDUI::M::S2GP);
  EXPECT_TRUE(Juliet::IsMainBusy()) << "the hide waits for the out-animation";
  Run(0.4f);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S2GP);
  EXPECT_FALSE(bridge->on);

  pgSIG::Char().CharEnteredInHome.Fire();
  EXPECT_FALSE(bridge->on) << "an arrival from a home move cut short by the game does not wake hidden buttons";

  Juliet::ShowUnit(IDUI::M::S1Home);
  EXPECT_TRUE(Juliet::IsMainBusy());
  pgSIG::Char().CharEnteredInHome.Fire();
  EXPECT_FALSE(Juliet::IsMainBusy()) << "the arrival ends the show";
  EXPECT_TRUE(bridge->on);
  Run(0.6f);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home) << "the in-animation's end event finds nothing left to end";

  Juliet::ShowUnit(IDUI::M::S2GP);
  Run(0.4f);
  Juliet::ShowUnit(IDUI::M::S1Home);
  Run(0.6f);
  EXPECT_FALSE(Juliet::IsMainBusy()) << "without an arrival the in-animation ends the show";
  EXPECT_EQ(Juliet::NavigationDepth(), 1u) << "home always leaves itself alone on the stack";
}

TEST_F(HomeTest, RetryLeadsHomeAndClearsTheOfferRowsOnlyOnceHomeIsShown) {
  MakeUnit(IDUI::M::S4Lose);
  Juliet::ShowUnit(IDUI::M::S4Lose);
  Run(0.4f);
  host::SceneObject& retryObject = engine.GetScene().CreateObject("Retry");
  auto& retry = retryObject.AddComponent<CommonButtonView>();
  host::SceneObject& handlerObject = engine.GetScene().CreateObject("LoseEvents");
  // The handler is inactive until its button is set, so that it finds the button when it is
  // activated.
  handlerObject.SetActive(false);
  auto& events = handlerObject.AddComponent<LoseScreenEvents>();
  events.RetryButton = &retry;
  handlerObject.SetActive(true);
  std::vector<GPState> states;
  Listen(pgSIG::GP().ChangeGPComponentState, [&states](GPState s) { states.push_back(s); });
  int rowsCleared = 0;
  events.HideRilsShown = [&rowsCleared] { ++rowsCleared; };

  // The tap sends the reset state at once, but the offer rows stay until the arrival ends home's
  // show; cleared earlier, they would vanish while the lose screen could still be seen.
  retry.OnTap();
  EXPECT_EQ(states, std::vector<GPState>{GPState::Special_Reset});
  EXPECT_EQ(rowsCleared, 0);
  pgSIG::Char().CharEnteredInHome.Fire();
  EXPECT_EQ(rowsCleared, 1);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home);
  // Home is alone on the stack, so the lose screen cannot be reached by going back.
  EXPECT_FALSE(Juliet::CanGoBack());
}

// The background changes with the screen that is coming in, and for the lose screen also with the
// one being left: from play it fades in, from the gift screen it takes its colour at once.
TEST_F(HomeTest, TheBackgroundFollowsTheComingScreen) {
  host::SceneObject& object = engine.GetScene().CreateObject("Background");
  object.AddComponent<host::SpriteRenderer>();
  auto& background = object.AddComponent<ScreenBackgroundView>();
  MakeUnit(IDUI::M::S3Pause);
  MakeUnit(IDUI::M::S4Lose);
  MakeUnit(IDUI::M::S8Gift);

  Juliet::ShowUnit(IDUI::M::S2GP);
  // Home's out-animation holds the change to the game for 0.3 s, so the background is read only
  // after that.
  Run(0.4f);
  EXPECT_EQ(object.GetTransform().LocalPosition(), background.GameplayPosition);
  EXPECT_EQ(background.backgroundSprite->SortingLayerId(), ScreenBackgroundView::BackgroundLayer);
  Juliet::ShowUnit(IDUI::M::S3Pause);
  EXPECT_EQ(background.LastColor(), (host::Color32{0, 0, 0, 77}));
  EXPECT_EQ(background.backgroundSprite->SortingLayerId(), ScreenBackgroundView::OverPlayerLayer);
  EXPECT_EQ(object.GetTransform().LocalPosition(), host::Vec3::Zero());

  Juliet::ShowUnit(IDUI::M::S4Lose);
  EXPECT_FLOAT_EQ(background.backgroundSprite->Alpha(), 0.0f) << "from play: fades in";
  Run(0.2f);
  EXPECT_NEAR(background.backgroundSprite->Alpha(), 0.9f, 1e-4f);
  Juliet::ShowUnit(IDUI::M::S8Gift);
  EXPECT_EQ(background.LastColor(), (host::Color32{83, 234, 216, 255}));
  Juliet::ShowUnit(IDUI::M::S4Lose);
  // The alpha of 229 is the 0.9 reached by the fade above: 0.9 times 255 is 229.5, cut to a whole
  // number.
  EXPECT_EQ(background.LastColor(), (host::Color32{255, 250, 225, 229})) << "from the gift screen: at once";
}

}  // namespace
