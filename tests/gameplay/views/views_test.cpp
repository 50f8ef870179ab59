/*
 * Covers how the character's views react to play: streak notes, face scale and expression, cut
 * outline, juice, growth burst, home idle and landing squash. The first three tests call pure
 * functions and need no engine. The others put a view into a scene, fire the pgSIG signals or
 * raise the transition it listens to, step the engine by a chosen time and read the view's
 * renderers, animator or transform. Timed expectations depend on the steps before them, so
 * statements inside a test can't be reordered freely.
 */
#include <gtest/gtest.h>

#include "characters/skins/character_skin_model.h"
#include "registry/pg_sig.h"
#include "foundation/store/jdata.h"
#include "foundation/waller/waller.h"
#include "gameplay/character/char_graphic_adapters.h"
#include "gameplay/character/char_model.h"
#include "gameplay/effects/char_grow_anim_view.h"
#include "gameplay/effects/char_lose_anim_view.h"
#include "gameplay/effects/juice_char_cut_anim_view.h"
#include "gameplay/reactions/char3d_effect_view.h"
#include "gameplay/reactions/char_cut_feedback_view.h"
#include "gameplay/reactions/char_idle_home_anim.h"
#include "gameplay/reactions/char_face_expression_view.h"
#include "gameplay/reactions/char_on_platform_anim_view.h"
#include "gameplay/sound/perfect_streak_sounds_manager.h"
#include "host/engine/engine.h"
#include "host/render/clip_animator.h"
#include "host/render/particle_system.h"
#include "host/render/sprite_renderer.h"
#include "host/store/prefs.h"
#include "host/tween/tween_service.h"
#include "navigation/juliet.h"

namespace {

// An emitter that waits to be played.
host::ParticleSettings Idle() {
  host::ParticleSettings settings;
  settings.playOnEnable = false;
  return settings;
}

using Morvane::Library::Waller;

class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // JData is reached statically, so it is pointed at this fixture's in-memory prefs before a
    // view is created. The declared ids let the loss test start a wait on 264001.
    Morvane::Persistency::JData::UsePrefs(prefs);
    Waller::Settings().DeclareAnimations({264001, 264002}).Apply();
  }
  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
};

TEST(PerfectStreakSounds, EightNotesThenAgain) {
  const struct {
    // The notes repeat in groups of eight: 601 + (streak - 1) % 8. Streak 9 gives 8 % 8 = 0 and so
    // 601 again, streak 16 gives 15 % 8 = 7 and so 608. Streak 0 has no note and gives 0.
    int streak, sound;
  } cases[] = {{1, 601}, {2, 602}, {8, 608}, {9, 601}, {16, 608}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(PerfectStreakSoundsManager::ScaleSoundFor(c.streak), c.sound) << c.streak;
}

TEST(FaceAdapter, ScaleAtTheThresholds) {
  const CharFaceAdapterView face;
  // The expected scales follow the size ratios. A height ratio of 0.9 / 1.875 = 0.48 doubles to
  // 0.96, and a width ratio of 0.79 times 1.25 is 0.9875. With both ratios at 0.24, the smaller
  // result, 0.24 * 1.25 = 0.3, is expected. The limit of 0.8 itself still counts as full size, so
  // the scale jumps from just under 1 to 1.2 there.
  const struct {
    float w, h, scale;
  } cases[] = {{1.875f, 1.875f, 1.2f},
               {0.45f, 0.45f, 0.3f},
               {1.875f, 0.9f, 0.96f},
               {1.5f, 1.875f, 1.2f},  // width ratio exactly 0.8
               {0.79f * 1.875f, 1.875f, 0.9875f}};
  for (const auto& c : cases) EXPECT_NEAR(face.GetAdjustedScale(c.w, c.h, 1.875f, 1.875f), c.scale, 1e-4f) << c.w;
}

TEST(CutFeedback, CornersSharedByTwoCutSidesComeOnce) {
  using V = CharCutFeedbackView;
  const auto listed = [](const CutInfo& cut) {
    // Kept in a local so that begin and end come from the same set; two calls to PiecesOf would
    // yield iterators of two different temporaries.
    const V::PieceSet set = V::PiecesOf(cut);
    return std::vector<V::Piece>(set.begin(), set.end());
  };
  // The first two flags are top and right. Each side brings its edge and two corners, and the
  // shared top right corner counts once: 3 + 3 - 1 = 5. Vectors compare in order, so the sequence
  // of pieces is checked as well.
  EXPECT_EQ(listed(CutInfo(true, true, false, false)),
            (std::vector<V::Piece>{V::TopEdge, V::TopLeftCorner, V::TopRightCorner, V::RightEdge, V::BottomRightCorner}));
  // Every side cut: the eight pieces, each once.
  EXPECT_EQ(listed(CutInfo(true, true, true, true)).size(), 8u);
  EXPECT_TRUE(V::PiecesOf(CutInfo()).empty());
}

TEST_F(ViewsTest, TheLossAnimationEndsItsWaitAfterOnePointTwoSeconds) {
  engine.GetScene().CreateObject("Lose").AddComponent<CharLoseAnimView>();
  // The test opens the wait itself, and the view's part is to end it. The two steps read the state
  // at 1.15 s and at 1.25 s, on either side of the 1.2 s limit.
  Waller::AnimationStarted(264001);
  pgSIG::GP().PlayCharAnimPuff.Fire();
  engine.StepSeconds(1.15f);
  EXPECT_TRUE(Waller::IsAnimationRunning(264001));
  engine.StepSeconds(0.1f);
  EXPECT_FALSE(Waller::IsAnimationRunning(264001));
}

TEST_F(ViewsTest, JuiceSitsByTheNewSizeAndSpraysByTheOldOne) {
  host::SceneObject& juiceObject = engine.GetScene().CreateObject("Juice");
  // Creation order fixes the child index: the test reads Child(0) as the top emitter. The children
  // are in place before the view is added.
  for (const char* side : {"Top", "Right", "Bottom", "Left"}) {
    host::SceneObject& child = engine.GetScene().CreateObject(side);
    child.SetParent(&juiceObject);
    child.AddComponent<host::ParticleSystem>();
  }
  JuiceCharCutAnimView& juice = juiceObject.AddComponent<JuiceCharCutAnimView>();
  juice.OnCharSizeChanged(::Size(1.875f, 1.2f));
  pgSIG::Char().CharCutted.Fire(CutInfo(true, false, false, false));
  host::SceneObject& top = juiceObject.Child(0);
  EXPECT_NEAR(top.GetTransform().LocalPosition().y, 0.431f, 1e-3f);
  const host::ParticleSettings& spray = top.GetComponent<host::ParticleSystem>()->Settings();
  ASSERT_EQ(spray.bursts.size(), 1u);
  EXPECT_EQ(spray.bursts[0].minCount, 6);
  EXPECT_EQ(spray.bursts[0].maxCount, 12);
  // No size had been announced before this cut's new one, so the old size counts as the full
  // 1.875, which gives the widest radius: 0.2 + 0.8 * 1.425 / 1.425 = 1.
  EXPECT_NEAR(spray.coneRadius, 1.0f, 1e-4f);
  EXPECT_NEAR(spray.startSize.max, 0.2f, 1e-4f);
  // The next cut sprays from the size this one left.
  juice.OnCharSizeChanged(::Size(1.875f, 0.9f));
  pgSIG::Char().CharCutted.Fire(CutInfo(true, false, false, false));
  // The old height is now 1.2, left by the first cut. Over the range 0.45 to 1.875 that is (1.2 -
  // 0.45) / (1.875 - 0.45) = 0.75 / 1.425, so the radius is about 0.621. Using the new height of
  // 0.9 would give about 0.453.
  EXPECT_NEAR(top.GetComponent<host::ParticleSystem>()->Settings().coneRadius, 0.2f + 0.8f * 0.75f / 1.425f, 1e-4f);
}

TEST_F(ViewsTest, JuiceStartSpeedIsOverriddenOnlyWhenAsked) {
  for (const bool overridden : {false, true}) {
    host::SceneObject& juiceObject = engine.GetScene().CreateObject("Juice");
    for (const char* side : {"Top", "Right", "Bottom", "Left"}) {
      engine.GetScene().CreateObject(side, &juiceObject).AddComponent<host::ParticleSystem>(Idle());
    }
    JuiceCharCutAnimView& juice = juiceObject.AddComponent<JuiceCharCutAnimView>();
    // Set after the component is added but before the first frame, and the emitters are read after
    // that frame. Without the flag they must still hold the defaults of a fresh Idle().
    juice.SetTheseVelocityValues = overridden;
    engine.StepFrame();
    for (size_t side = 0; side < 4; ++side) {
      const host::MinMax speed = juiceObject.Child(side).GetComponent<host::ParticleSystem>()->Settings().startSpeed;
      EXPECT_FLOAT_EQ(speed.min, overridden ? 0.1f : Idle().startSpeed.min) << side;
      EXPECT_FLOAT_EQ(speed.max, overridden ? 3.0f : Idle().startSpeed.max) << side;
    }
    engine.GetScene().Destroy(juiceObject);
    engine.StepFrame();
  }
}

// A skin with a red edge and a blue body, whose effect colours are greys by id.
class TestSkin : public ICharSkinWorldColors, public IColorsTO {
 public:
  // Both colours have alpha 0.5, so an expected alpha of 1, or of SquaresAlphaAtStart, shows that
  // the view puts in its own alpha and takes just the red, green and blue from the skin.
  host::Color GetColor(SkinWorldColor kind) const override {
    return kind == SkinWorldColor::PlatformEdge ? host::Color{1, 0, 0, 0.5f} : host::Color{0, 0, 1, 0.5f};
  }
  const std::vector<host::Color>& GetBgColors() const override { return bg; }
  int32_t Count() const override { return 9; }
  bool Contains(int32_t id) const override { return id != 8; }  // the second star colour is missing
  // The grey level tells which id was asked for: a red of 0.7 means id 7. Id 8 would give 0.8, so
  // the 1.0 expected for the missing colour proves that it was not fetched.
  host::Color Get(int32_t id) const override {
    const float v = static_cast<float>(id) / 10.0f;
    return {v, v, v, 1};
  }
  std::vector<host::Color> bg;
};

TEST_F(ViewsTest, TheGrowthBurstTakesTheSkinsColoursAndPlaysWithItsSound) {
  TestSkin skin;
  CharacterSkinModel::me()->SetColors(&skin);
  std::vector<RandomSound> sounds;
  struct Listener {
    std::vector<RandomSound>* out;
    void On(RandomSound sound) { out->push_back(sound); }
  } listener{&sounds};
  // The listener is registered by its address and member function, and removal must name the same
  // pair. Both it and the skin are locals, so they are taken off the shared signal and the shared
  // model at the end of the test, before they go out of scope.
  pgSIG::GP().PlayRandomSound.AddListener<&Listener::On>(&listener);

  for (const bool custom : {false, true}) {
    host::SceneObject& growth = engine.GetScene().CreateObject("Grow");
    host::ParticleSystem& burst = growth.AddComponent<host::ParticleSystem>(Idle());
    for (int i = 0; i < 6; ++i) {
      host::SceneObject& child = engine.GetScene().CreateObject("Emitter");
      child.SetParent(&growth);
      child.AddComponent<host::ParticleSystem>(Idle());
    }
    CharGrowAnimView& view = engine.GetScene().CreateObject("GrowView").AddComponent<CharGrowAnimView>();
    view.GrowParticle = &burst;
    view.useCustomColorsForGrowExplosionStars = custom;
    view.SetNeededColors(skin);
    engine.StepFrame();
    const auto start = [&](size_t child) { return growth.Child(child).GetComponent<host::ParticleSystem>()->Settings(); };
    EXPECT_FLOAT_EQ(start(0).startColorAlt.r, 1.0f);
    EXPECT_FLOAT_EQ(start(0).startColorAlt.a, CharGrowAnimView::SquaresAlphaAtStart);
    if (custom) {
      EXPECT_FLOAT_EQ(start(2).startColor.r, 0.7f);
      EXPECT_FLOAT_EQ(start(5).startColor.r, 1.0f) << "a missing effect colour keeps the default";
    } else {
      // Without custom colours the stars use the skin's own two: child 3 gets the platform edge's
      // red, child 4 the body's blue, both opaque.
      EXPECT_EQ(start(3).startColor, (host::Color{1, 0, 0, 1}));
      EXPECT_EQ(start(4).startColor, (host::Color{0, 0, 1, 1}));
    }
    EXPECT_FALSE(burst.IsPlaying());
    pgSIG::Char().CharBeganGrowing.Fire();
    EXPECT_TRUE(burst.IsPlaying());
    // The signal has to start the child emitters along with the burst at the root; the last child
    // stands for them.
    EXPECT_TRUE(growth.Child(5).GetComponent<host::ParticleSystem>()->IsPlaying());
    // The view goes at once, so the second pass has a single listener. A first view still alive
    // would hear the next CharBeganGrowing as well, and the list of sounds would no longer hold
    // one entry per pass.
    engine.GetScene().DestroyImmediate(view.Object());
    engine.GetScene().DestroyImmediate(growth);
  }
  EXPECT_EQ(sounds, (std::vector<RandomSound>{RandomSound::CharGrow, RandomSound::CharGrow}));
  pgSIG::GP().PlayRandomSound.RemoveListener<&Listener::On>(&listener);
  CharacterSkinModel::me()->ForgetColors(&skin);
}

TEST_F(ViewsTest, TheHomeIdleStopsWhenHomeIsLeftAndAGameStartsFromRest) {
  // The return to rest is read after 0.25 s of stepping, so a tween service has to run on the same
  // engine for the whole test.
  host::TweenService tweens(engine);
  host::Scene& scene = engine.GetScene();
  host::SceneObject& character = scene.CreateObject("Char");
  host::ClipAnimator& animator = character.AddComponent<host::ClipAnimator>();
  host::SceneObject& body = scene.CreateObject("Body");
  body.SetParent(&character);
  host::SceneObject& shadowObject = scene.CreateObject("Shadow");
  shadowObject.SetParent(&body);
  host::SpriteRenderer& shadow = shadowObject.AddComponent<host::SpriteRenderer>();
  body.AddComponent<Char3D_EffectView>();
  character.AddComponent<CharIdleHomeAnim>();
  const auto leaveHome = [](IDUI next) {
    Juliet::TransitionEvent().Raise(Transit(IDUI::M::S1Home, next, Transit::State::S2_CurrentHasBeenHided));
  };

  pgSIG::Char().CharEnteredInHome.Fire();
  EXPECT_TRUE(animator.Enabled());
  EXPECT_TRUE(animator.GetBool(CharIdleHomeAnim::IDLING));
  EXPECT_FALSE(animator.GetBool(CharIdleHomeAnim::FORCE_DISABLE));
  // Leaving for the options shuts the animator off and raises FORCE_DISABLE. Leaving for play,
  // further down, must also clear IDLING and bring the pose back to rest.
  leaveHome(IDUI::M::S5Options);
  EXPECT_FALSE(animator.Enabled());
  EXPECT_TRUE(animator.GetBool(CharIdleHomeAnim::FORCE_DISABLE));

  pgSIG::Char().NewCharSetted.Fire();
  character.GetTransform().SetLocalScale(host::Vec3(0.92f, 0.92f, 0));  // mid-breath
  // Like the scale above, this is a pose that differs from rest, so the later checks can't pass
  // merely because nothing moved.
  shadow.GetTransform().SetLocalPosition(host::Vec3(0.1f, -0.1f, 0));
  leaveHome(IDUI::M::S2GP);
  EXPECT_FALSE(animator.GetBool(CharIdleHomeAnim::IDLING));
  engine.StepSeconds(0.25f);
  EXPECT_NEAR(character.GetTransform().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(shadow.GetTransform().LocalPosition().x, 0.38f, 1e-4f);
  EXPECT_NEAR(shadow.Alpha(), 0.16f, 1e-4f);
}

TEST_F(ViewsTest, FaceReturnsAfterACutEvenAfterALoss) {
  CharFaceExpressionView& face = engine.GetScene().CreateObject("Face").AddComponent<CharFaceExpressionView>();
  // The cut names no side, yet the cut face appears: the Good mode is enough to bring it.
  pgSIG::Char().CharParked.Fire(ParkingInfoTO{ParkingMode::Good, CutInfo()});
  EXPECT_EQ(face.CurrentExpression(), CharFaceExpressionView::CutExpression);
  engine.StepSeconds(0.1f);
  pgSIG::GP().GameLost.Fire(GameOverType::TooEarly);
  // By now 0.35 s have passed since the park and 0.25 s since the loss. The return was scheduled
  // by the park, and the loss in between must not cancel it.
  engine.StepSeconds(0.25f);
  EXPECT_EQ(face.CurrentExpression(), CharFaceExpressionView::DEFAULT) << "the cut's pending return still runs";
  pgSIG::Char().CharBeganGrowing.Fire();
  EXPECT_EQ(face.CurrentExpression(), CharFaceExpressionView::GrowExpression);
  pgSIG::Char().CharParked.Fire(ParkingInfoTO{ParkingMode::Perfect, std::nullopt});
  EXPECT_EQ(face.CurrentExpression(), CharFaceExpressionView::GrowExpression) << "a perfect park leaves the face";
}

TEST_F(ViewsTest, ASecondParkFinishesTheSquashAndStartsAgain) {
  CharOnPlatformAnimView& squash = engine.GetScene().CreateObject("Body").AddComponent<CharOnPlatformAnimView>();
  pgSIG::Char().CharParked.Fire(ParkingInfoTO{ParkingMode::Missed, std::nullopt});
  engine.StepSeconds(0.08f);
  // The first park was a miss and the second is perfect, so the squash is shown for both modes.
  EXPECT_LT(squash.GetTransform().LocalScale().y, 1.0f);
  pgSIG::Char().CharParked.Fire(ParkingInfoTO{ParkingMode::Perfect, std::nullopt});
  // Read without a frame in between: the second park puts the body back to full height at once. A
  // restart from the half-squashed scale would show a value below 1 here.
  EXPECT_FLOAT_EQ(squash.GetTransform().LocalScale().y, 1.0f);
  engine.StepSeconds(0.25f);
  EXPECT_FALSE(squash.IsSquashing());
  EXPECT_FLOAT_EQ(squash.GetTransform().LocalScale().y, 1.0f);
}

}  // namespace
