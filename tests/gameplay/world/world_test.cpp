/*
 * Tests the camera and the background that follow the character up the world. The camera's
 * vertical offset is moved by transitions and signals, and each new slide must take over from the
 * last. The background is two pieces that leapfrog upwards as the character climbs, painted from
 * the skin's colour list. The fixture gives the shared character model a root object, and moving
 * that object is what drives the background.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/skins/character_skin_model.h"
#include "registry/pg_sig.h"
#include "foundation/store/jdata.h"
#include "gameplay/background/background_manager_monom.h"
#include "gameplay/camera/camera_director.h"
#include "gameplay/camera/camera_follower.h"
#include "gameplay/character/char_model.h"
#include "host/engine/engine.h"
#include "host/render/gradient_quad.h"
#include "host/store/prefs.h"
#include "navigation/juliet.h"

namespace {

// Carries no behaviour; it gives the character model and the camera a component through which to
// reach the character's object.
struct RootMarker : host::Component {};

class SkinColors : public ICharSkinWorldColors {
 public:
  explicit SkinColors(std::vector<host::Color> colors) : colors_(std::move(colors)) {}
  // White for every kind, since these tests look only at the background list.
  host::Color GetColor(SkinWorldColor) const override { return host::Color(1, 1, 1, 1); }
  const std::vector<host::Color>& GetBgColors() const override { return colors_; }

 private:
  std::vector<host::Color> colors_;
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Morvane::Persistency::JData::UsePrefs(prefs);
    // The transition event is static and outlives a test, so it is reinitialised both before and
    // after each one.
    Juliet::Reinitialize();
    character = &engine.GetScene().CreateObject("Char");
    CharModel::me()->SetCharRoot(character->AddComponent<RootMarker>());
  }
  void TearDown() override { Juliet::Reinitialize(); }

  static void Step(Transit::State state, IDUI current, IDUI next) {
    Juliet::TransitionEvent().Raise(Transit(current, next, state));
  }

  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
  host::SceneObject* character = nullptr;
};

TEST_F(WorldTest, CameraTransitionsHandOverFromWhereTheyStand) {
  CameraFollower& follower = engine.GetScene().CreateObject("Camera").AddComponent<CameraFollower>();
  CameraDirector& director = *CameraDirector::me();
  int homeArrivals = 0;
  struct Counter {
    int* count;
    void On() { ++*count; }
  } counter{&homeArrivals};
  // Counts arrivals to tell a finished home slide from an interrupted one. The counter is a local,
  // so it has to be removed before the test returns.
  pgSIG::Char().CharEnteredInHome.AddListener<&Counter::On>(&counter);

  Step(Transit::State::S8_NextWillBeShown, IDUI::M::S4Lose, IDUI::M::S1Home);
  EXPECT_FLOAT_EQ(follower.offset.y, 6.0f) << "home always starts from 6";
  engine.StepSeconds(0.5f);
  const float midHome = follower.offset.y;
  EXPECT_LT(midHome, 6.0f);
  // A game starting before the character counts as home: no late arrival during play.
  Step(Transit::State::S1_CurrentWillBeHided, IDUI::M::S1Home, IDUI::M::S2GP);
  engine.StepSeconds(0.1f);
  // The game start must not make the offset jump; after 0.1 s it is still close to where the home
  // slide was cut off.
  EXPECT_NEAR(follower.offset.y, midHome, 0.6f);
  engine.StepSeconds(0.2f);
  pgSIG::GP().PlayCharAnimPuff.Fire();
  const float atPuff = follower.offset.y;
  engine.StepFrame();
  EXPECT_NEAR(follower.offset.y, atPuff, 0.2f) << "the lose slide starts from the offset reached";
  engine.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(follower.offset.y, 3.5f);
  EXPECT_FALSE(director.IsTransitioning());
  EXPECT_EQ(homeArrivals, 0);

  Step(Transit::State::S8_NextWillBeShown, IDUI::M::S4Lose, IDUI::M::S1Home);
  // Left alone this time, the home slide runs to its end at 0.4 and reports exactly one arrival.
  engine.StepSeconds(1.2f);
  EXPECT_EQ(homeArrivals, 1);
  EXPECT_NEAR(follower.offset.y, 0.4f, 1e-4f);
  pgSIG::Char().CharEnteredInHome.RemoveListener<&Counter::On>(&counter);
}

TEST_F(WorldTest, TheCameraFollowsOnlyItsAxes) {
  CameraFollower& follower = engine.GetScene().CreateObject("Camera").AddComponent<CameraFollower>();
  follower.target = character->GetComponent<RootMarker>();
  character->GetTransform().SetPosition(host::Vec3(2, 10, 0));
  engine.StepFrame();
  // No axis is followed until one is chosen, so the camera stays at the origin although it has a
  // target.
  EXPECT_EQ(follower.GetTransform().Position(), host::Vec3(0, 0, 0));
  follower.followAxis.Set(false, true, false);
  engine.StepFrame();
  // Only y is followed: the character's 10 plus the offset of 6 gives 16, and its x of 2 is
  // ignored.
  EXPECT_EQ(follower.GetTransform().Position(), host::Vec3(0, 16, 0));
}

class BackgroundTest : public WorldTest {
 protected:
  FloatingBGPieceView& Piece(const char* name, float y) {
    host::SceneObject& object = engine.GetScene().CreateObject(name);
    object.GetTransform().SetPosition(host::Vec3(0, y, 0));
    // Each piece is 20 high, so with positions at the centre it reaches 10 above and 10 below.
    object.AddComponent<host::GradientQuad>().SetSize(host::Vec2(10, 20));
    return object.AddComponent<FloatingBGPieceView>();
  }

  void Build(const SkinColors& colors) {
    FloatingBGPieceView& first = Piece("First", -20);
    a = &Piece("A", 0);
    // Piece A ends at 10 and B begins at 19.8 - 10 = 9.8, an overlap of 0.2 that the leapfrogging
    // must keep.
    b = &Piece("B", 19.8f);
    host::SceneObject& object = engine.GetScene().CreateObject("Background");
    manager = &object.AddComponent<BackgroundManagerMonom>();
    manager->FromInitToAPiece = &first;
    manager->floatingBgPiece_A = a;
    manager->floatingBgPiece_B = b;
    CharacterSkinModel::me()->SetColors(&colors);
    // The manager is expected to be ready only after this wait, which the first test asserts
    // before it moves the character.
    engine.StepSeconds(0.6f);
  }

  FloatingBGPieceView* a = nullptr;
  FloatingBGPieceView* b = nullptr;
  BackgroundManagerMonom* manager = nullptr;
};

TEST_F(BackgroundTest, PiecesLeapfrogThroughTheSkinColours) {
  const host::Color c0(1, 0, 0, 1), c1(0, 1, 0, 1), c2(0, 0, 1, 1);
  const SkinColors colors({c0, c1, c2});
  Build(colors);
  ASSERT_TRUE(manager->Inited());
  EXPECT_EQ(a->BottomColor(), c0);
  EXPECT_EQ(a->TopColor(), c1);
  character->GetTransform().SetPosition(host::Vec3(0, 1, 0));
  engine.StepFrame();
  EXPECT_EQ(manager->CurrentVisibleBg(), b);
  // The centre of A, plus half of A, plus half of B, less the overlap: 19.8.
  EXPECT_FLOAT_EQ(b->Y(), 0 + 10 + 10 - 0.2f);
  // The bottom colour repeats the top of the piece below, so the gradient runs on across the seam.
  EXPECT_EQ(b->BottomColor(), c1);
  EXPECT_EQ(b->TopColor(), c2);
  character->GetTransform().SetPosition(host::Vec3(0, 21, 0));
  engine.StepFrame();
  EXPECT_EQ(manager->CurrentVisibleBg(), a);
  EXPECT_EQ(a->BottomColor(), c2);
  // The list wraps round: after c2, the last of three, comes c0.
  EXPECT_EQ(a->TopColor(), c0);

  pgSIG::GP().ChangeGPComponentState.Fire(GPState::Special_Reset);
  // The reset returns to the opening layout, with A at 0 and the colours counted from c0 again,
  // although the character still stands at 21.
  EXPECT_EQ(manager->CurrentVisibleBg(), a);
  EXPECT_FLOAT_EQ(a->Y(), 0.0f);
  EXPECT_EQ(a->BottomColor(), c0);
}

TEST_F(BackgroundTest, OneColourPaintsEverythingAndNoColoursLeaveItIdle) {
  const host::Color only(0.5f, 0.5f, 0.5f, 1);
  const SkinColors one({only});
  Build(one);
  // With a single colour, the next one after it is itself, so both ends of the gradient are the
  // same.
  EXPECT_EQ(a->BottomColor(), only);
  EXPECT_EQ(a->TopColor(), only);

  const SkinColors none({});
  CharacterSkinModel::me()->SetColors(&none);
  engine.StepFrame();
  EXPECT_EQ(a->TopColor(), only) << "an empty list keeps the colours it had";
}

}  // namespace
