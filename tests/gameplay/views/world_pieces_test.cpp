/*
 * Covers the loose pieces of the world: the cut-off part that falls, the parking zone that flies
 * away, and the outline that flashes on the sides of a cut. Falling is checked through the rigid
 * body, the flight through the transform and a completion callback, and the outline through sprite
 * alpha after a CharParked signal passes from the mediator to the view. Random throws are made
 * repeatable by seeding the shared generator before each one.
 */
#include <optional>

#include <gtest/gtest.h>

#include "registry/pg_sig.h"
#include "gameplay/character/sizer_view.h"
#include "gameplay/reactions/char_cut_feedback_mediator.h"
#include "gameplay/reactions/char_cut_feedback_view.h"
#include "gameplay/views/parking_zone_blow_anim_view.h"
#include "gameplay/views/pezzettino_view.h"
#include "host/engine/engine.h"
#include "host/render/clipped_sprite_renderer.h"
#include "host/render/rigid_body_2d.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/util/random.h"

namespace {

class WorldPiecesTest : public ::testing::Test {
 protected:
  host::Engine engine;
  // Built from engine, so it must be declared after it; members are also destroyed in reverse
  // order, which lets the service go first.
  host::TweenService tweens{engine};
};

// The falling piece: two clipped sprites on a body.
PezzettinoView& MakePiece(host::Scene& scene) {
  host::SceneObject& piece = scene.CreateObject("Pezzettino");
  for (const char* name : {"X", "Y"}) {
    host::SceneObject& child = scene.CreateObject(name);
    child.SetParent(&piece);
    child.AddComponent<host::ClippedSpriteRenderer>();
  }
  host::RigidBody2D& body = piece.AddComponent<host::RigidBody2D>();
  // Without gravity, the velocity and spin read after StartFalling are those of the throw alone. A
  // test that needs a real fall sets the scale back to 1.
  body.SetGravityScale(0.0f);
  // Added last, when the sprites and the body exist. The tests never assign myRigidBody, xSprite
  // or ySprite, so the view fills them itself.
  return piece.AddComponent<PezzettinoView>();
}

TEST_F(WorldPiecesTest, AFallingPieceIsPushedToTheSideItsSpinLeansTo) {
  // These flags make sure the twelve seeds give both directions; otherwise the link between spin
  // and push could pass with one half never tried.
  bool sawClockwise = false, sawCounterClockwise = false;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    host::Random::Shared().Seed(seed);
    PezzettinoView& piece = MakePiece(engine.GetScene());
    piece.StartFalling();
    const host::RigidBody2D& body = *piece.myRigidBody;
    const float spin = body.AngularVelocity();
    const float push = body.Velocity().x;  // mass 1: the impulse is the speed
    EXPECT_GE(std::abs(spin), 20.0f);
    EXPECT_LE(std::abs(spin), 60.0f);
    EXPECT_GE(std::abs(push), 2.0f);
    EXPECT_LE(std::abs(push), 4.0f);
    // The signs must be opposite: a spin between 20 and 60 goes with a push between -4 and -2, and
    // a negative spin with a push to the right.
    EXPECT_EQ(spin > 0.0f, push < 0.0f) << "counter-clockwise goes left, clockwise right; seed " << seed;
    (spin > 0.0f ? sawCounterClockwise : sawClockwise) = true;

    host::Random::Shared().Seed(seed);
    PezzettinoView& again = MakePiece(engine.GetScene());
    again.StartFalling();
    EXPECT_EQ(again.myRigidBody->AngularVelocity(), spin) << "the shared seed repeats the throw";
  }
  EXPECT_TRUE(sawClockwise && sawCounterClockwise);
}

TEST_F(WorldPiecesTest, AFallingPieceIsPlacedClippedAndFalls) {
  PezzettinoView& piece = MakePiece(engine.GetScene());
  piece.myRigidBody->SetGravityScale(1.0f);
  piece.SetPosition(host::Vec3(1, 5, 0));
  piece.SetCLips(host::Rect{0, 0, 0.5f, 1}, host::Rect{0, 0.5f, 1, 0.5f});
  EXPECT_EQ(piece.xSprite->ClipRect(), (host::Rect{0, 0, 0.5f, 1}));
  EXPECT_EQ(piece.ySprite->ClipRect(), (host::Rect{0, 0.5f, 1, 0.5f}));
  piece.StartFalling();
  engine.StepSeconds(0.5f);
  EXPECT_LT(piece.GetTransform().Position().y, 5.0f);
  // The throw is random and unseeded here, so the test asks only that the piece moved sideways and
  // turned, not by how much.
  EXPECT_NE(piece.GetTransform().Position().x, 1.0f);
  EXPECT_NE(piece.GetTransform().EulerAngles().z, 0.0f);
}

TEST_F(WorldPiecesTest, ABlownZoneFliesStraightAwayFromTheCharacterTurningOnce) {
  host::SceneObject& character = engine.GetScene().CreateObject("Graphic");
  character.AddComponent<CharGraphicSizerView>();
  character.GetTransform().SetPosition(host::Vec3(0, 10, 0));
  // The end lies 20 units further along the line from the character at (0, 10). Zone (3, 14) is
  // offset by (3, 4), of length 5, so the direction is (0.6, 0.8) and the move (12, 16), ending at
  // (15, 30).
  const struct {
    host::Vec3 zone;
    host::Vec3 end;
    int turn;  // the sign of the turn: negative is clockwise
  } cases[] = {
      {{3, 14, 0}, {15, 30, 0}, -1},   // to the right: clockwise
      {{-3, 14, 0}, {-15, 30, 0}, 1},  // to the left: counter-clockwise
      {{0, 15, 0}, {0, 35, 0}, 0},     // straight above: no turn
  };
  for (const auto& c : cases) {
    host::SceneObject& zone = engine.GetScene().CreateObject("ParkingZone_E");
    zone.GetTransform().SetPosition(c.zone);
    ParkingZoneBlowAnimView& blow = zone.AddComponent<ParkingZoneBlowAnimView>();
    int completions = 0;
    blow.DoBlowAnimation([&completions] { ++completions; });
    engine.StepSeconds(0.1f);
    const float angle = zone.GetTransform().EulerAngles().z;  // early in the turn, well short of half
    if (c.turn == 0) {
      EXPECT_NEAR(angle, 0.0f, 1e-3f);
    } else {
      // The angle is read in the range 0 to 360, so a small clockwise turn shows as a value just
      // under 360. Above 180 therefore means a negative turn.
      EXPECT_EQ(angle > 180.0f, c.turn < 0) << angle;
    }
    engine.StepSeconds(0.4f);
    // Half a second is the middle of the flight, so the height should be near the middle too, such
    // as (14 + 30) / 2 = 22. An eased move could pass the end check but not one at every point in
    // between; the tolerance leaves room for frame steps.
    EXPECT_NEAR(zone.GetTransform().Position().y, (c.zone.y + c.end.y) / 2, 0.4f) << "a linear move";
    EXPECT_EQ(completions, 0);
    engine.StepSeconds(0.55f);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR((zone.GetTransform().Position() - c.end).Magnitude(), 0.0f, 1e-3f);
    EXPECT_FALSE(blow.IsBlowing());
  }
}

TEST_F(WorldPiecesTest, AStoppedFlightNeverCompletes) {
  host::SceneObject& zone = engine.GetScene().CreateObject("ParkingZone_E");
  ParkingZoneBlowAnimView& blow = zone.AddComponent<ParkingZoneBlowAnimView>();
  int completions = 0;
  blow.DoBlowAnimation([&completions] { ++completions; });
  engine.StepSeconds(0.3f);
  zone.SetActive(false);  // back in a pool by some other way
  zone.SetActive(true);
  // Only 0.3 s had been flown, so another full second is more than the rest of the flight. Being
  // active again must not resume it or call the callback.
  engine.StepSeconds(1.0f);
  EXPECT_EQ(completions, 0);
}

// The outline's eight pieces, half visible so that a flash (which starts from 0) shows.
class CutFeedbackTest : public WorldPiecesTest {
 protected:
  void SetUp() override {
    host::SceneObject& object = engine.GetScene().CreateObject("CutFeedback");
    for (int i = 0; i < 8; ++i) {
      host::SceneObject& piece = engine.GetScene().CreateObject("Piece");
      piece.SetParent(&object);
      piece.AddComponent<host::SlicedSpriteRenderer>().SetAlpha(0.5f);
      pieces.push_back(&piece);
    }
    view = &object.AddComponent<CharCutFeedbackView>();
    // The list is filled in child order, and TopAlpha uses the Piece values as indexes into the
    // same order, so both must stay in step.
    for (host::SceneObject* piece : pieces) view->pieces.emplace_back(piece->GetComponent<host::SlicedSpriteRenderer>());
  }
  float TopAlpha() const { return pieces[CharCutFeedbackView::TopEdge]->GetComponent<host::SpriteRenderer>()->Alpha(); }

  std::vector<host::SceneObject*> pieces;
  CharCutFeedbackView* view = nullptr;
};

TEST_F(CutFeedbackTest, TheMediatorHandsOverGoodParksOnly) {
  const CutInfo top(true, false, false, false);
  const struct {
    ParkingMode mode;
    // All three parks carry the same top cut, so the mode alone decides. Good comes last because
    // its flash changes the alpha that the other two expect to find still at 0.5.
    bool shown;
  } cases[] = {{ParkingMode::Perfect, false}, {ParkingMode::Missed, false}, {ParkingMode::Good, true}};
  for (const auto& c : cases) {
    pgSIG::Char().CharParked.Fire(ParkingInfoTO{c.mode, top});
    EXPECT_EQ(TopAlpha() != 0.5f, c.shown) << static_cast<int>(c.mode);
  }
}

TEST_F(CutFeedbackTest, TheViewListensOnlyThroughItsMediator) {
  CharCutFeedbackMediator* mediator = view->GetComponent<CharCutFeedbackMediator>();
  ASSERT_NE(mediator, nullptr) << "the view brings its mediator along";
  EXPECT_EQ(mediator->charCutFeedbackView.Get(), view);
  EXPECT_TRUE(mediator->IsRegistered());
  // With the mediator gone the view itself is still there, so an unchanged alpha shows that it has
  // no subscription of its own.
  engine.GetScene().DestroyImmediate(*mediator);
  pgSIG::Char().CharParked.Fire(ParkingInfoTO{ParkingMode::Good, CutInfo(true, false, false, false)});
  EXPECT_FLOAT_EQ(TopAlpha(), 0.5f) << "removed, nothing hears the park";
}

}  // namespace
