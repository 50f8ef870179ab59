/*
 * Steps the animation helpers through frames of 10 ms and compares scales, colours and active
 * flags at chosen times. The wave and the pop are reached through me() on an object the fixture
 * puts in the scene, while the blinker, pulsator, frame animation and flash are added by their own
 * tests. The engine, tween service and scheduler are shared by the whole fixture, and time starts
 * from zero in each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/waller/waller.h"
#include "host/engine/engine.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/scene.h"
#include "host/schedule/scheduler.h"
#include "host/tween/tween_service.h"
#include "navigation/anim/button_blinker.h"
#include "navigation/anim/flash.h"
#include "navigation/anim/frame_animation.h"
#include "navigation/anim/general_waved_screen_anim.h"
#include "navigation/anim/popping.h"
#include "navigation/anim/pulsators.h"

namespace {

using Morvane::Library::Waller;

// Frames of 10 ms, so the wave's 0.09 s row steps fall on frame boundaries.
class AnimTest : public ::testing::Test {
 protected:
  // The scene carries the two animators, as the game's scene does.
  void SetUp() override {
    // me() must find both animators, so they are in the scene before a test body runs.
    host::SceneObject& animators = engine.GetScene().CreateObject("Animators");
    animators.AddComponent<GeneralWavedScreenAnim>();
    animators.AddComponent<PoppingAnimManager>();
  }
  // The scene is emptied while the tween service and the scheduler still exist; as members they
  // are destroyed after TearDown.
  void TearDown() override { engine.GetScene().Clear(); }

  host::Transform& Element(const std::string& name) { return engine.GetScene().CreateObject(name).GetTransform(); }
  // Steps to the time given, from the start of the test.
  void RunTo(float seconds) {
    while (engine.Time().Time() < seconds - 1e-4f) engine.StepFrame(0.01f);
  }

  host::Engine engine{host::EngineOptions{.frameSeconds = 0.01f}};
  host::TweenService tweens{engine};
  host::Scheduler scheduler{engine};
};

// The wave's length is one 0.09 s step for each row after the first plus 0.07 s: four rows give 3
// * 0.09 + 0.07 = 0.34 s. The last row starts at 0.27 s and is still growing when the final call
// comes.
TEST_F(AnimTest, AWaveStartsItsRowsOneStepApartAndEndsBeforeTheLastRowSettles) {
  Waller::Settings().DeclareAnimations({42}).Apply();
  std::vector<WaveAnimComp> comps;
  for (int row = 0; row < 4; ++row) comps.emplace_back(&Element("e" + std::to_string(row)), row);
  GeneralWavedScreenAnim& wave = *GeneralWavedScreenAnim::me();
  // Puts the elements at zero scale, so a row that is still waiting for its turn does not show.
  GeneralWavedScreenAnim::SetInitStateForAnim(comps);
  float finalAt = -1;
  bool wallDuringFinal = false;
  wave.DoAnimIn(42, [&] {
    finalAt = engine.Time().Time();
    wallDuringFinal = Waller::IsAnimationRunning(42);
  }, comps);
  EXPECT_TRUE(Waller::IsAnimationRunning(42));
  EXPECT_NEAR(wave.getTotalAnimInDur(), 0.34f, 1e-5f);

  // RunTo stops on the first frame at or past its target, so 0.085 ends on 0.09, where row 1 has
  // no size yet.
  RunTo(0.085f);
  EXPECT_GT(comps[0].element->LocalScale().x, 0.0f) << "row 0 starts at once";
  EXPECT_EQ(comps[1].element->LocalScale().x, 0.0f) << "row 1 waits one step";
  RunTo(0.275f);
  EXPECT_GT(comps[3].element->LocalScale().x, 0.0f) << "row 3 at 0.27 s";
  RunTo(0.36f);
  EXPECT_NEAR(finalAt, 0.34f, 0.011f);
  EXPECT_TRUE(wallDuringFinal) << "the wall falls right after the final call";
  EXPECT_FALSE(Waller::IsAnimationRunning(42));
  EXPECT_LT(comps[3].element->LocalScale().x, 1.0f + 0.1f) << "the last row has not settled yet";
  RunTo(0.5f);
  for (const WaveAnimComp& comp : comps) EXPECT_FLOAT_EQ(comp.element->LocalScale().x, 1.0f);

  wave.DoAnimOut(nullptr, comps);
  RunTo(1.0f);
  for (const WaveAnimComp& comp : comps) EXPECT_FLOAT_EQ(comp.element->LocalScale().x, 0.0f);
}

TEST_F(AnimTest, ASingleRowWaveEndsAfterSeventyMilliseconds) {
  // Both elements share row 0, so no step is added: the length depends on the rows, not on how
  // many elements they hold.
  std::vector<WaveAnimComp> comps{{&Element("a"), 0}, {&Element("b"), 0}};
  float finalAt = -1;
  GeneralWavedScreenAnim::me()->DoAnimIn([&] { finalAt = engine.Time().Time(); }, comps);
  RunTo(0.1f);
  EXPECT_NEAR(finalAt, 0.07f, 0.011f);
}

// A row starts later than the wave: an element destroyed meanwhile is left out of it.
TEST_F(AnimTest, AWaveRowPassesOverAnElementDestroyedBeforeItStarts) {
  host::Transform& gone = Element("gone");
  std::vector<WaveAnimComp> comps{{&Element("first"), 0}, {&gone, 1}, {&Element("kept"), 1}};
  GeneralWavedScreenAnim::SetInitStateForAnim(comps);
  float finalAt = -1;
  GeneralWavedScreenAnim::me()->DoAnimIn([&] { finalAt = engine.Time().Time(); }, comps);
  // Row 1 is due at 0.09 s, so its element is destroyed while the wave already lists it. The rest
  // of that row and the final call must still come, and only the two surviving elements are read
  // afterwards.
  engine.GetScene().DestroyImmediate(gone.Object());
  RunTo(0.4f);
  EXPECT_GT(finalAt, 0.0f);
  EXPECT_FLOAT_EQ(comps[0].element->LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(comps[2].element->LocalScale().x, 1.0f);
}

// OneFrame sets the scale at once, MultiFrame tweens it and Default leaves it alone. A second pop
// at 0.05 s first completes the running one, so its callback comes before Pop returns. The new one
// needs until 0.2 s, well within the 0.3 s run.
TEST_F(AnimTest, PopModesActAtOnceAsATweenOrNotAtAll) {
  PoppingAnimManager& pop = *PoppingAnimManager::me();
  host::Transform& element = Element("pop");
  int completions = 0;
  pop.Hide(element, Animode::OneFrame);
  EXPECT_EQ(element.LocalScale(), host::Vec3::Zero());
  pop.Show(element, Animode::Default);
  EXPECT_EQ(element.LocalScale(), host::Vec3::Zero()) << "any other mode does nothing";

  PoppingAnimManager::Pop(element, Animode::MultiFrame, host::Ease::Linear, 1, 0.15f, [&] { ++completions; });
  RunTo(0.05f);
  PoppingAnimManager::Pop(element, Animode::MultiFrame, host::Ease::Linear, 0, 0.15f, [&] { ++completions; });
  EXPECT_EQ(completions, 1) << "the running show is sent to its end first";
  RunTo(0.3f);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(element.LocalScale(), host::Vec3::Zero());
}

TEST_F(AnimTest, TheBlinkerCyclesItsStatesAndRestartsOnlyWhenItWasBlinking) {
  host::SceneObject& object = engine.GetScene().CreateObject("Blinker");
  // The object is off while its renderer and states are filled in, so the blinker is not enabled
  // until it has them.
  object.SetActive(false);
  auto& upper = engine.GetScene().CreateObject("Up", &object).AddComponent<host::SpriteRenderer>();
  auto& blinker = object.AddComponent<ButtonBlinker>();
  blinker.UpperButton = &upper;
  const host::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  blinker.BlinkStates = {{red, red}, {green, green}};
  object.SetActive(true);

  blinker.SetBlinkingColors({{blue, blue}, {red, red}});
  EXPECT_FALSE(blinker.IsBlinking()) << "new colours do not start a stopped blinker";
  blinker.StartBlinking();
  // The second start must not add a second cycle: two changes at 0.4 s would pass over red and
  // land on blue again.
  blinker.StartBlinking();
  EXPECT_EQ(upper.GetColor(), blue);
  RunTo(0.405f);
  EXPECT_EQ(upper.GetColor(), red);
  // The restart also starts the 0.4 s interval anew: from about 0.41 s the next change is due at
  // 0.81 s, which the check at 0.815 s has passed.
  blinker.SetBlinkingColors({{green, green}, {blue, blue}});
  EXPECT_EQ(upper.GetColor(), green) << "a blinking one restarts from the first new state";
  RunTo(0.815f);
  EXPECT_EQ(upper.GetColor(), blue);
  blinker.StopBlinking();
  RunTo(1.3f);
  EXPECT_EQ(upper.GetColor(), blue);
  blinker.SetBlinkingColors({});
  blinker.StartBlinking();
  EXPECT_FALSE(blinker.IsBlinking()) << "no states, no blinking";
}

// Steps 0.1 s after its first frame, then every 0.05 s, three in all; its clock stands
// still while the object is off, which also puts the element back at its own scale.
TEST_F(AnimTest, TheScalePulsatorStepsOnItsOwnClockHeldWhileOff) {
  host::SceneObject& object = engine.GetScene().CreateObject("Pulsing");
  // A scale of its own other than 1 shows that the throb multiplies it, 2 * 1.1 = 2.2, and that
  // switching off returns to 2 rather than to 1.
  object.GetTransform().SetLocalScale(host::Vec3(2, 2, 1));
  auto& pulsator = object.AddComponent<ScalePulsator>();
  pulsator.startingDelay = 0.1f;
  pulsator.repeatRate = 0.05f;
  pulsator.repeats = 3;
  // Each step adds one 10 ms frame to the pulse's elapsed time.
  auto steps = [&] { return static_cast<int>(std::lround(pulsator.elapsed / 0.01f)); };
  // Runs frames until the pulse moves on or the limit passes, and returns the time that took. A
  // result close to the limit means that no step came.
  auto nextStepAfter = [&](float maxSeconds) {
    const int before = steps();
    const float from = engine.Time().Time();
    while (steps() == before && engine.Time().Time() - from < maxSeconds) engine.StepFrame(0.01f);
    return engine.Time().Time() - from;
  };

  engine.StepFrame(0.01f);  // the first frame starts the clock
  EXPECT_NEAR(nextStepAfter(1.0f), 0.1f, 1e-3f);
  EXPECT_NEAR(object.GetTransform().LocalScale().x, 2.2f, 1e-4f) << "the first step throbs from elapsed 0";
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().z, 1.0f);
  // This uses up 0.03 s of the 0.05 s interval, so 0.02 s must be left when the object comes back
  // on.
  RunTo(engine.Time().Time() + 0.03f);

  object.SetActive(false);
  EXPECT_EQ(object.GetTransform().LocalScale(), host::Vec3(2, 2, 1));
  EXPECT_EQ(steps(), 0);
  RunTo(engine.Time().Time() + 0.5f);
  EXPECT_EQ(steps(), 0);
  object.SetActive(true);
  EXPECT_NEAR(nextStepAfter(1.0f), 0.02f, 1e-3f) << "what was left of the interval when it went off";
  EXPECT_NEAR(nextStepAfter(1.0f), 0.05f, 1e-3f);
  // Switching off cleared the elapsed time, so the count reads 2 although the pulsator has stepped
  // three times, once before it went off and twice since. The one-second run below then brings no
  // further step.
  EXPECT_EQ(steps(), 2);
  nextStepAfter(1.0f);
  EXPECT_EQ(steps(), 2) << "three steps in all";
}

TEST_F(AnimTest, AFrameAnimationShowsEachChildInTurnAndEndsWithAllOff) {
  host::SceneObject& object = engine.GetScene().CreateObject("Frames");
  std::vector<host::SceneObject*> frames;
  for (int i = 0; i < 4; ++i) {
    frames.push_back(&engine.GetScene().CreateObject("f" + std::to_string(i), &object));
    frames.back()->SetActive(false);
  }
  auto& animation = object.AddComponent<FrameAnimation>();
  const auto shown = [&] {
    std::string out;
    for (host::SceneObject* frame : frames) out += frame->ActiveSelf() ? '1' : '0';
    return out;
  };
  // Play() shows the first child at once and each one holds for 0.25 s, so the fourth is up until
  // 1 s. The string has one digit per child, 1 for the one that is on.
  animation.Play();
  EXPECT_EQ(shown(), "1000");
  RunTo(0.26f);
  EXPECT_EQ(shown(), "0100");
  RunTo(0.76f);
  EXPECT_EQ(shown(), "0001");
  RunTo(1.02f);
  EXPECT_EQ(shown(), "0000");
}

TEST_F(AnimTest, AFlashReachesItsColourThenFadesOut) {
  host::SceneObject& object = engine.GetScene().CreateObject("Flash");
  auto& sprite = object.AddComponent<host::SpriteRenderer>();
  sprite.SetColor(host::Color(1, 1, 1, 0));
  auto& manager = object.AddComponent<FlashManager>();
  float maxAt = -1, doneAt = -1;
  // The rise and the fade take 0.1 s each, so the callbacks are due at 0.1 s and 0.2 s, give or
  // take one frame. Times left at -1 would mean a callback never came.
  manager.Flash(FlashSettings{0.1f, 0.1f, 1.0f, host::Color(1, 0, 0, 1)},
                [&] {
                  maxAt = engine.Time().Time();
                  // The colour is checked inside the callback because the fade begins right after
                  // this moment.
                  EXPECT_EQ(sprite.GetColor(), host::Color(1, 0, 0, 1));
                },
                [&] { doneAt = engine.Time().Time(); });
  RunTo(0.25f);
  EXPECT_NEAR(maxAt, 0.1f, 0.011f);
  EXPECT_NEAR(doneAt, 0.2f, 0.011f);
  EXPECT_FLOAT_EQ(sprite.Alpha(), 0.0f);
}

}  // namespace
