#include <gtest/gtest.h>

#include "core/registry/pg_sig.h"
#include "foundation/store/jdata.h"
#include "foundation/waller/waller.h"
#include "gameplay/character/char_graphic_adapters.h"
#include "gameplay/character/char_model.h"
#include "gameplay/effects/char_lose_anim_view.h"
#include "gameplay/effects/juice_char_cut_anim_view.h"
#include "gameplay/reactions/char_cut_feedback_view.h"
#include "gameplay/reactions/char_face_expression_view.h"
#include "gameplay/reactions/char_on_platform_anim_view.h"
#include "gameplay/sound/perfect_streak_sounds_manager.h"
#include "host/engine/engine.h"
#include "host/render/particle_system.h"
#include "host/store/prefs.h"

namespace {

using Morvane::Library::Waller;

class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Morvane::Persistency::JData::UsePrefs(prefs);
    Waller::Settings().DeclareAnimations({264001, 264002}).Apply();
  }
  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
};

TEST(PerfectStreakSounds, EightNotesThenAgain) {
  const struct {
    int streak, sound;
  } cases[] = {{1, 601}, {2, 602}, {8, 608}, {9, 601}, {16, 608}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(PerfectStreakSoundsManager::ScaleSoundFor(c.streak), c.sound) << c.streak;
}

TEST(FaceAdapter, ScaleAtTheThresholds) {
  const CharFaceAdapterView face;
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
  EXPECT_EQ(V::PiecesOf(CutInfo(true, true, false, false)),
            (std::vector<V::Piece>{V::TopEdge, V::TopLeftCorner, V::TopRightCorner, V::RightEdge, V::BottomRightCorner}));
  EXPECT_TRUE(V::PiecesOf(CutInfo()).empty());
}

TEST_F(ViewsTest, TheLossAnimationEndsItsWaitAfterOnePointTwoSeconds) {
  engine.GetScene().CreateObject("Lose").AddComponent<CharLoseAnimView>();
  Waller::AnimationStarted(264001);
  pgSIG::GP().PlayCharAnimPuff.Fire();
  engine.StepSeconds(1.15f);
  EXPECT_TRUE(Waller::IsAnimationRunning(264001));
  engine.StepSeconds(0.1f);
  EXPECT_FALSE(Waller::IsAnimationRunning(264001));
}

TEST_F(ViewsTest, JuiceSitsByTheNewSizeAndSpraysByTheOldOne) {
  host::SceneObject& juiceObject = engine.GetScene().CreateObject("Juice");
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
  EXPECT_NEAR(spray.coneRadius, 1.0f, 1e-4f);
  EXPECT_NEAR(spray.startSize.max, 0.2f, 1e-4f);
  // The next cut sprays from the size this one left.
  juice.OnCharSizeChanged(::Size(1.875f, 0.9f));
  pgSIG::Char().CharCutted.Fire(CutInfo(true, false, false, false));
  EXPECT_NEAR(top.GetComponent<host::ParticleSystem>()->Settings().coneRadius, 0.2f + 0.8f * 0.75f / 1.425f, 1e-4f);
}

TEST_F(ViewsTest, FaceReturnsAfterACutEvenAfterALoss) {
  CharFaceExpressionView& face = engine.GetScene().CreateObject("Face").AddComponent<CharFaceExpressionView>();
  pgSIG::Char().CharParked.Fire(ParkingInfoTO{ParkingMode::Good, CutInfo()});
  EXPECT_EQ(face.CurrentExpression(), CharFaceExpressionView::CutExpression);
  engine.StepSeconds(0.1f);
  pgSIG::GP().GameLost.Fire(GameOverType::TooEarly);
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
  EXPECT_LT(squash.GetTransform().LocalScale().y, 1.0f);
  pgSIG::Char().CharParked.Fire(ParkingInfoTO{ParkingMode::Perfect, std::nullopt});
  EXPECT_FLOAT_EQ(squash.GetTransform().LocalScale().y, 1.0f);
  engine.StepSeconds(0.25f);
  EXPECT_FALSE(squash.IsSquashing());
  EXPECT_FLOAT_EQ(squash.GetTransform().LocalScale().y, 1.0f);
}

}  // namespace
