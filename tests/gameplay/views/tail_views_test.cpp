/*
 * Exercises the effects behind the character: a particle emitter driven by screen transitions and
 * by the character's width, and a trail driven by the start and loss signals and by the drawn
 * height. A test builds a small object tree in its own engine, sends a transition, a signal or a
 * size, and reads the outcome from the emitter or the trail. Transitions and signals travel
 * through static access points shared by the tests, while the engine and its scene are new for
 * each one.
 */
#include <gtest/gtest.h>

#include "registry/pg_sig.h"
#include "gameplay/character/sizer_view.h"
#include "gameplay/effects/char_tail_views.h"
#include "host/engine/engine.h"
#include "host/render/particle_system.h"
#include "host/render/trail_renderer.h"
#include "host/scene/scene_object.h"
#include "navigation/juliet.h"

namespace {

host::ParticleSettings Idle() {
  host::ParticleSettings settings;
  settings.playOnEnable = false;
  return settings;
}

void Step(IDUI current, IDUI next, Transit::State state) {
  Juliet::TransitionEvent().Raise(Transit(current, next, state));
}

class TailViewsTest : public ::testing::Test {
 protected:
  void SetUp() override { Juliet::Reinitialize(); }
  host::Engine engine;
  // Taken from engine, and members are initialised in declaration order, so engine has to stay
  // declared above it.
  host::Scene& scene = engine.GetScene();
};

TEST_F(TailViewsTest, EmitterStreamsOnlyFromHomeIntoPlayUntilPlayIsLeft) {
  host::SceneObject& tail = scene.CreateObject("Tail");
  host::ParticleSystem& emitter = scene.CreateObject("Emitter", &tail).AddComponent<host::ParticleSystem>(Idle());
  tail.AddComponent<CharTailAnimAdapterView>();
  engine.StepFrame();
  ASSERT_FALSE(emitter.IsPlaying());

  struct Case {
    const char* name;
    IDUI current, next;
    Transit::State state;
    bool playing;
  };
  // The cases share one emitter and run in order, so each builds on the state the earlier ones
  // left. "home hides" expects true because the case before it started the emitter; moving it up
  // would change its answer.
  for (const Case& c : {Case{"other step into play", IDUI::M::S1Home, IDUI::M::S2GP, Transit::State::S5_InBetween, false},
                        Case{"lose into play", IDUI::M::S4Lose, IDUI::M::S2GP, Transit::State::S8_NextWillBeShown, false},
                        Case{"home into play", IDUI::M::S1Home, IDUI::M::S2GP, Transit::State::S8_NextWillBeShown, true},
                        Case{"home hides", IDUI::M::S1Home, IDUI::M::S4Lose, Transit::State::S1_CurrentWillBeHided, true},
                        Case{"play hides", IDUI::M::S2GP, IDUI::M::S4Lose, Transit::State::S1_CurrentWillBeHided, false}}) {
    Step(c.current, c.next, c.state);
    EXPECT_EQ(emitter.IsPlaying(), c.playing) << c.name;
  }
}

TEST_F(TailViewsTest, EmitterShapeFollowsTheWidthAcrossItsRange) {
  host::SceneObject& tail = scene.CreateObject("Tail");
  host::ParticleSystem& emitter = scene.CreateObject("Emitter", &tail).AddComponent<host::ParticleSystem>(Idle());
  auto& adapter = tail.AddComponent<CharTailAnimAdapterView>();
  struct Case {
    float width, cone, radius, emission, sizeLow, lifeHigh;
  };
  // The third width is the middle of the range, (0.45 + 1.875) / 2 = 1.1625, so its values are
  // midpoints too, such as a cone of (1 + 15) / 2 = 8. The emission midpoint is 87.5; the expected
  // 88 shows a rate rounded to a whole number.
  for (const Case& c : {Case{0.45f, 1.0f, 0.01f, 25.0f, 0.15f, 0.3f}, Case{1.875f, 15.0f, 0.4f, 150.0f, 0.3f, 0.5f},
                        Case{1.1625f, 8.0f, 0.205f, 88.0f, 0.225f, 0.4f}}) {
    adapter.OnCharSizeChanged(::Size(c.width, 1.0f));
    const host::ParticleSettings& s = emitter.Settings();
    EXPECT_NEAR(s.coneAngle, c.cone, 1e-4f) << c.width;
    EXPECT_NEAR(s.coneRadius, c.radius, 1e-4f) << c.width;
    EXPECT_FLOAT_EQ(s.rateOverTime, c.emission) << c.width;
    EXPECT_NEAR(s.startSize.min, c.sizeLow, 1e-4f) << c.width;
    EXPECT_NEAR(s.startLifetime.max, c.lifeHigh, 1e-4f) << c.width;
  }
}

TEST_F(TailViewsTest, TrailRunsFromStartToLossAndScalesWithTheDrawnHeight) {
  host::SceneObject& character = scene.CreateObject("Character");
  SizerView& graphic = character.AddComponent<SizerView>();
  host::SceneObject& trailObject = scene.CreateObject("Trail", &character);
  host::TrailRenderer& trail = trailObject.AddComponent<host::TrailRenderer>();
  trailObject.AddComponent<CharTailAnimView>();
  // Turned off by hand so that the check after Started passes only if the view enables the trail.
  trail.SetEnabled(false);

  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  EXPECT_TRUE(trail.Enabled());
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Lose);
  EXPECT_FALSE(trail.Enabled());

  struct Case {
    float height, scale, time;
  };
  // Height 0.9375 is half of 1.875 and gives halfway results: scale (0.2 + 1.5) / 2 = 0.85, time
  // (0.1 + 0.3) / 2 = 0.2. Height 0 still leaves a small, short trail.
  for (const Case& c : {Case{0.0f, 0.2f, 0.1f}, Case{1.875f, 1.5f, 0.3f}, Case{0.9375f, 0.85f, 0.2f}}) {
    graphic.SetSize(::Size(1.0f, c.height));
    engine.StepFrame();
    EXPECT_NEAR(trailObject.GetTransform().LocalScale().x, c.scale, 1e-4f) << c.height;
    EXPECT_NEAR(trailObject.GetTransform().LocalScale().y, c.scale, 1e-4f) << c.height;
    EXPECT_NEAR(trail.Time(), c.time, 1e-4f) << c.height;
  }
}

}  // namespace
