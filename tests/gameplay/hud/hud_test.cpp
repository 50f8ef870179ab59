/*
 * Runs the HUD views in a small engine scene and watches what they show as signals arrive and time
 * passes. Game events are fired through pgSIG or Juliet, the models and views react, and the tests
 * read text, scale, colour and completion callbacks. Animations move only when the engine is
 * stepped, so the timing checks step to just before and just after the expected moment. Score,
 * preferences, walls, navigation, speed and toggles are shared between tests and have to be put
 * into a known state. The last tests follow a touch from injected input to the park signal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "foundation/store/jdata.h"
#include "foundation/waller/waller.h"
#include "gameplay/hud/count_down_anim_view.h"
#include "gameplay/hud/gp_speed_shower_view.h"
#include "gameplay/hud/new_record_view.h"
#include "gameplay/hud/park_result_feedback_view.h"
#include "gameplay/hud/score_view.h"
#include "gameplay/input/char_tap_to_park_input_manager_monos.h"
#include "gameplay/input/game_input_listener.h"
#include "gameplay/score/score_model.h"
#include "gameplay/speed/game_speed_director.h"
#include "gameplay/stats/statistics_director.h"
#include "host/engine/engine.h"
#include "host/input/input.h"
#include "host/loc/localization.h"
#include "host/render/particle_system.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_renderer.h"
#include "host/store/prefs.h"
#include "host/tween/tween_service.h"
#include "host/ui/ui_text.h"
#include "navigation/juliet.h"

namespace {

// An emitter that waits to be played.
host::ParticleSettings Idle() {
  // The emitter must start still, so that a test seeing it play knows that the view started it.
  host::ParticleSettings settings;
  settings.playOnEnable = false;
  return settings;
}

using Morvane::Library::Waller;
using Morvane::Library::ToggleSystem::ToggleState;
using Morvane::Library::ToggleSystem::Toggler;

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Morvane::Persistency::JData::UsePrefs(prefs);
    // Waller throws for an undeclared animation, so the ids have to be known before a view starts
    // one.
    Waller::Settings().DeclareAnimations({264001, 264002}).Apply();
    Juliet::Reinitialize();
    ScoreModel::me()->ResetCurrentScore();
    ScoreModel::me()->SetBestScore(0);
  }
  void TearDown() override { Juliet::Reinitialize(); }

  // Reports a parking result without a character in the scene. The score changes during this call,
  // so it can be read right after it.
  static void Parked(ParkingMode mode) { pgSIG::Char().CharParked.Fire(ParkingInfoTO{mode, std::nullopt}); }

  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
};

TEST_F(HudTest, TheScoreCountsParksAndGrowths) {
  host::SceneObject& object = engine.GetScene().CreateObject("Score");
  host::TextRenderer& text = object.AddComponent<host::TextRenderer>();
  ScoreView& view = object.AddComponent<ScoreView>();
  EXPECT_EQ(text.Text(), "0");
  EXPECT_FALSE(view.IsShown()) << "home shows no score";
  // The view reacts to the transition to play while the next screen is only about to be shown,
  // without a frame being stepped.
  Juliet::TransitionEvent().Raise(Transit(IDUI::M::S1Home, IDUI::M::S2GP, Transit::State::S8_NextWillBeShown));
  EXPECT_TRUE(view.IsShown()) << "play does";
  const struct {
    const char* name;
    bool grows;
    ParkingMode mode;
    int added;
  } cases[] = {{"good", false, ParkingMode::Good, 1},
               {"perfect", false, ParkingMode::Perfect, 1},
               {"perfect that regrows", true, ParkingMode::Perfect, 3},
               {"missed", false, ParkingMode::Missed, 0}};
  for (const auto& c : cases) {
    // Read before the growth signal, so the difference covers growth and park together: the
    // regrowing perfect adds 3 in all. The four cases add 1, 1, 3 and 0, which gives the "5"
    // checked at the end.
    const int before = ScoreModel::me()->GetCurrentScore();
    if (c.grows) pgSIG::Char().CharBeganGrowing.Fire();
    Parked(c.mode);
    EXPECT_EQ(ScoreModel::me()->GetCurrentScore() - before, c.added) << c.name;
  }
  EXPECT_EQ(text.Text(), "5");
}

TEST_F(HudTest, TheCountdownShowsThreeDigitsThenCompletesOnce) {
  host::SceneObject& object = engine.GetScene().CreateObject("CountDown");
  host::SceneObject& textObject = engine.GetScene().CreateObject("Text");
  // No field of the view is set here. It finds the text by itself on the child object.
  textObject.SetParent(&object);
  host::UIText& text = textObject.AddComponent<host::UIText>();
  object.AddComponent<CountDownAnimView>();
  int completions = 0;
  std::vector<std::string> digits;
  pgSIG::UI().DoCountDownAnim.Fire([&completions] { ++completions; }, CountDownColor::Blue);
  for (int frame = 0; frame < 150; ++frame) {
    engine.StepFrame();
    // A digit is noted only when the text changes, and empty text is skipped. The result "3", "2",
    // "1" thus means that each digit stood in one unbroken run and none came back.
    if (!text.Text().empty() && (digits.empty() || digits.back() != text.Text())) digits.push_back(text.Text());
  }
  EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(text.Text().empty());
  EXPECT_FLOAT_EQ(text.GetColor().b, 0.4588f);
}

TEST_F(HudTest, TheCountdownTakesItsTime) {
  // There is no text object here, so the countdown must keep its time and complete even with
  // nothing to write to. It ends between 2.2 and 2.35 seconds.
  CountDownAnimView& view = engine.GetScene().CreateObject("CountDown").AddComponent<CountDownAnimView>();
  bool done = false;
  view.DoAnimation([&done] { done = true; }, CountDownColor::White);
  engine.StepSeconds(2.2f);
  EXPECT_FALSE(done);
  engine.StepSeconds(0.15f);
  EXPECT_TRUE(done);
}

TEST_F(HudTest, ANewRecordHoldsItsWallForItsAnimation) {
  NewRecordView& view = engine.GetScene().CreateObject("Record").AddComponent<NewRecordView>();
  bool shown = false;
  view.Show([&shown] { shown = true; }, Animode::MultiFrame);
  EXPECT_TRUE(Waller::IsAnimationRunning(NewRecordView::NewRecordAnimationWall));
  // The two steps bracket the end of the animation between 0.85 and 0.95 seconds. The callback and
  // the release of the wall are both due by then.
  engine.StepSeconds(0.85f);
  EXPECT_FALSE(shown);
  engine.StepSeconds(0.1f);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(Waller::IsAnimationRunning(NewRecordView::NewRecordAnimationWall));
  bool once = false;
  // In this mode the callback runs inside Show, before any frame is stepped.
  view.Show([&once] { once = true; }, Animode::OneFrame);
  EXPECT_TRUE(once) << "one frame shows at once";
}

TEST_F(HudTest, ANewRecordThrowsConfettiThenBouncesItsParts) {
  host::TweenService tweens(engine);
  host::SceneObject& record = engine.GetScene().CreateObject("Record");
  host::SceneObject& confettiObject = engine.GetScene().CreateObject("Confetti");
  confettiObject.SetParent(&record);
  host::ParticleSystem& confetti = confettiObject.AddComponent<host::ParticleSystem>(Idle());
  NewRecordView& view = record.AddComponent<NewRecordView>();
  host::SceneObject& crown = engine.GetScene().CreateObject("Crown");
  crown.SetParent(&record);
  view.CrownGO = &crown.AddComponent<host::SpriteRenderer>();
  host::SceneObject& score = engine.GetScene().CreateObject("Score");
  score.SetParent(&record);
  host::TextRenderer& scoreText = score.AddComponent<host::TextRenderer>();
  // One renderer fills both roles: the part that bounces and the text that receives the score.
  view.ScoreGO = view.scoreText = &scoreText;
  // The score has to be set before Show, which copies it into the text during the call.
  ScoreModel::me()->SetScore(7);
  view.Show([] {}, Animode::MultiFrame);
  EXPECT_EQ(scoreText.Text(), "7") << "the final score goes to the score part";
  // The confetti starts between 0.03 and 0.08 seconds, ahead of the parts.
  engine.StepSeconds(0.03f);
  EXPECT_FALSE(confetti.IsPlaying());
  engine.StepSeconds(0.05f);
  EXPECT_TRUE(confetti.IsPlaying());
  engine.StepSeconds(0.12f);  // the parts appeared at 0.2 s
  EXPECT_GT(crown.GetTransform().LocalScale().x, 1.0f) << "the crown bounces out";
  EXPECT_FLOAT_EQ(record.GetTransform().LocalScale().x, 1.0f) << "only the parts bounce, not the whole";
  // At 0.4 seconds in total the overshoot is over and the crown rests at its normal size.
  engine.StepSeconds(0.2f);
  EXPECT_NEAR(crown.GetTransform().LocalScale().x, 1.0f, 1e-4f);
  view.Hide([] {}, Animode::OneFrame);
  EXPECT_EQ(crown.GetTransform().LocalScale().x, 0.0f);
}

TEST_F(HudTest, TheSpeedReadOutShowsOnlyWhenBothSwitchesAreOn) {
  GameSpeedDirector::SpeedScale = 1.0f;
  GameSpeedDirector::MaxSpeedScale = 1.75f;
  host::SceneObject& object = engine.GetScene().CreateObject("Speed");
  host::TextRenderer& percentage = object.AddComponent<host::TextRenderer>();
  GPSpeedShowerView& view = object.AddComponent<GPSpeedShowerView>();
  view.speedPercentageText = &percentage;
  engine.StepFrame();
  EXPECT_TRUE(view.IsHidden());
  // A hidden read-out is scaled to zero, so the scale has to be checked along with the flag.
  EXPECT_EQ(percentage.GetTransform().LocalScale().x, 0.0f);
  view.toggler4OnlyGPActivation = true;
  GameSpeedDirector::SpeedScale = 1.5f;
  engine.StepFrame();
  EXPECT_FALSE(view.IsHidden());
  // The percentage is the share of the way from normal speed to the maximum: (1.5 - 1) / (1.75 -
  // 1) = 0.6667, shown as 66.67.
  EXPECT_EQ(percentage.Text(), "66.67 %");
  EXPECT_EQ(view.GetScalePerc(), "66.67");
  // The speed is static, so it goes back to normal for the tests that follow.
  GameSpeedDirector::SpeedScale = 1.0f;
}

TEST(GPSpeedShowerViewText, TwoDecimalsHalvesToEven) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{100.0, "100"}, {42.5, "42.5"}, {0.125, "0.12"}, {0.375, "0.38"}, {-0.001, "0"}};
  // 0.125 and 0.375 are exact in binary, so they are true halves: 0.12 and 0.38 both end in an
  // even digit. Trailing zeros are dropped, and a small negative value that rounds to zero loses
  // its sign.
  for (const auto& c : cases) EXPECT_EQ(GPSpeedShowerView::PercentageText(c.value), c.text) << c.value;
}

TEST_F(HudTest, TheLossFeedbackNamesTheReason) {
  ParkResultFeedbackView& view = engine.GetScene().CreateObject("Feedback").AddComponent<ParkResultFeedbackView>();
  pgSIG::GP().GameLost.Fire(GameOverType::Miss);
  // Expected texts come from the same translations as the view's, so the test does not depend on
  // the wording. The second loss must replace the first text.
  host::Localization& texts = host::Localization::Shared();
  EXPECT_EQ(view.Text(), texts.Translate("GPScreen/Missed"));
  pgSIG::GP().GameLost.Fire(GameOverType::TooEarly);
  EXPECT_EQ(view.Text(), texts.Translate("GPScreen/TooEarly"));
  EXPECT_FLOAT_EQ(view.PunchScale(), ParkResultFeedbackView::DefaultPunchScale);
}

// Sets up the whole path of a tap: injected touches, the input listener, the tap manager and then
// OnParkNowInput, which the fixture counts. The main character input toggle decides whether a tap
// gets through.
class TapInputTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    engine.GetScene().CreateObject("Input").AddComponent<GameInputListener>();
    engine.GetScene().CreateObject("Tap").AddComponent<CharTapToParkInputManagerMonos>();
    pgSIG::Char().OnParkNowInput.AddListener<&TapInputTest::OnPark>(this);
  }
  void TearDown() override {
    // The signal is shared and would keep calling a destroyed fixture, so the listener has to be
    // removed here. The toggle is switched off for the same reason: it would stay on for the next
    // test.
    pgSIG::Char().OnParkNowInput.RemoveListener<&TapInputTest::OnPark>(this);
    Toggler::Toggle(IDToggles::T04_MAINCHAR_INPUT, ToggleState::Off);
    HudTest::TearDown();
  }
  void OnPark() { ++parks; }

  // Being a member of the derived fixture, it is destroyed before the engine it refers to.
  host::Input input{engine};
  int parks = 0;
};

TEST_F(TapInputTest, TwoFingersInOneFrameMakeOnePark) {
  Toggler::Toggle(IDToggles::T04_MAINCHAR_INPUT, ToggleState::On);
  // Both touches are injected before the frame is stepped, so they arrive together and must count
  // as one park, not two.
  input.Injector().TouchDown(host::Vec2(10, 10), 0);
  input.Injector().TouchDown(host::Vec2(50, 50), 1);
  engine.StepFrame();
  engine.StepFrame();  // held fingers make no more
  EXPECT_EQ(parks, 1);
}

TEST_F(TapInputTest, OnTwiceOffOnceIsOff) {
  Toggler::Toggle(IDToggles::T04_MAINCHAR_INPUT, ToggleState::On);
  Toggler::Toggle(IDToggles::T04_MAINCHAR_INPUT, ToggleState::On);
  // The toggle holds a state and not a count, so a single Off undoes both calls with On.
  Toggler::Toggle(IDToggles::T04_MAINCHAR_INPUT, ToggleState::Off);
  input.Injector().Tap(host::Vec2(10, 10));
  engine.StepFrames(3);
  EXPECT_EQ(parks, 0);
}

}  // namespace
