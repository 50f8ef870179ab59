/*
 * Checks the scene at three depths: path sets loaded into a bare engine, the composed scene looked
 * at without playing, and the same views watched through two real games. The composed scene is
 * built only after the persistent data path points to a temporary folder. The played test gets its
 * parks, waits and retries from GameplayFlow. Many checks concern child order and parents, because
 * components reach their neighbours by child index or by the first match below them, so moving an
 * object can break a view without any compile error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "app/scene/game_scene.h"
#include "app/scene/path_pieces.h"
#include "characters/catalogue/character_identifier.h"
#include "core/keeper/keeper.h"
#include "foundation/constants/game_constants.h"
#include "foundation/store/jdata.h"
#include "gameplay/camera/camera_helper.h"
#include "gameplay/character/sizer_view.h"
#include "gameplay/effects/char_grow_anim_view.h"
#include "gameplay/effects/char_lose_anim_view.h"
#include "gameplay/effects/char_tail_views.h"
#include "gameplay/effects/juice_char_cut_anim_view.h"
#include "gameplay/coins/coins_collector_monos.h"
#include "gameplay/hud/gp_speed_shower_mediator.h"
#include "gameplay/hud/gp_speed_shower_view.h"
#include "gameplay/hud/new_record_view.h"
#include "gameplay/lines/best_score_line_monom.h"
#include "gameplay/lines/gp_lines_director.h"
#include "gameplay/session/game_time_tracker.h"
#include "gameplay/session/goptimizator.h"
#include "gameplay/speed/game_speed_director.h"
#include "gameplay/hud/park_result_feedback_view.h"
#include "gameplay/reactions/char3d_effect_view.h"
#include "gameplay/reactions/char_cut_feedback_view.h"
#include "gameplay/reactions/char_face_expression_view.h"
#include "gameplay/reactions/char_idle_home_anim.h"
#include "gameplay/views/multiple_sprite_animation_view.h"
#include "gameplay/views/parking_zone_blow_anim_view.h"
#include "gameplay/zones/parking_zone_monos.h"
#include "gameplay/zones/parking_zone_pond.h"
#include "gameplay/zones/pond_holder.h"
#include "gameplay/zones/shockwave_tuning.h"
#include "gameplay/zones/shockwave_view.h"
#include "gameplay/zones/shockwaves_spawner.h"
#include "gameplay/path/path_piece.h"
#include "gameplay/path/paths_holder.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/store/prefs.h"
#include "host/device/application.h"
#include "host/render/camera.h"
#include "host/render/clip_animator.h"
#include "host/render/particle_system.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_renderer.h"
#include "host/runtime/host_runtime.h"
#include "tests/flows/gameplay/gameplay_flow.h"
#include "tests/support/temp_dir.h"

namespace {

class PathSetTest : public ::testing::Test {
 protected:
  // Saved values are redirected to prefs held in memory, so the tests do not depend on what an
  // earlier run left on disk.
  void SetUp() override { Morvane::Persistency::JData::UsePrefs(prefs); }

  // Each call makes a new object with its own component, so the pieces of one set never mix with
  // those of another.
  PathsHolder& Holder() { return engine.GetScene().CreateObject("Holder").AddComponent<NormalPathsHolder>(); }

  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
};

// The authored pieces join end to end: each starts at the origin's height and every one
// starts and ends at x 0, so no piece shifts the walk sideways.
TEST_F(PathSetTest, AuthoredPiecesJoinAndReachTheFirstZone) {
  struct Set {
    const char* name;
    float minLength;
  };
  // The tutorial and initial sets can open a game, so their pieces must reach past the zone at 20
  // units; for the normal set a length above 1 is enough.
  for (const Set& set : {Set{"tutorial", 20.0f}, Set{"initial", 20.0f}, Set{"normal", 1.0f}}) {
    SCOPED_TRACE(set.name);
    PathsHolder& holder = Holder();
    // Without this check an empty set would pass, since the loop below would have nothing to look
    // at.
    ASSERT_GT(app::scene::LoadPathPieces(engine.GetScene(), holder, set.name), 0);
    for (const auto& piece : holder.Paths()) {
      SCOPED_TRACE(piece->Object().Name());
      const auto& points = piece->Waypoints();
      EXPECT_FLOAT_EQ(points.front().y, 0.0f);
      EXPECT_FLOAT_EQ(points.front().x, 0.0f);
      EXPECT_FLOAT_EQ(points.back().x, 0.0f);
      EXPECT_GT(piece->length(), set.minLength) << "the first zone lies 20 units along the first piece";
      // The limit applies to either side of the centre, so x may run from -2.5 to 2.5 between the
      // two ends.
      for (const auto& point : points) EXPECT_LE(std::abs(point.x), 2.5f) << "stays on the screen";
    }
  }
}

TEST_F(PathSetTest, UnusablePiecesAreLeftOutAndAMissingSetPlacesNothing) {
  test_support::TempDir root("vemto-paths");
  std::filesystem::create_directories(root / "paths");
  // Of the five entries two are usable. OnePoint has too few points, NotNumbers has a letter for a
  // coordinate, and the last is a plain string. The unnamed piece stays, even though one of its
  // waypoints carries a third number.
  std::ofstream(root / "paths/mixed.json") << R"({"pieces": [
      {"name": "Good", "waypoints": [[0, 0], [0, 10]]},
      {"name": "OnePoint", "waypoints": [[0, 0]]},
      {"name": "NotNumbers", "waypoints": [[0, 0], ["a", 3]]},
      {"waypoints": [[0, 0], [1, 5, 0], [0, 9]]},
      "not a piece"]})";
  // The resource root is shared by the whole process, so the old one is kept here and put back
  // straight after the loads. No ASSERT stands in between, as an early return would leave later
  // tests reading from a deleted folder.
  const std::filesystem::path assets = host::Resources::Root();
  host::Resources::SetRoot(root.Path());
  // The capture must exist before the loads, since their messages are what is checked below.
  host::LogCapture capture;
  PathsHolder& holder = Holder();
  EXPECT_EQ(app::scene::LoadPathPieces(engine.GetScene(), holder, "mixed"), 2);
  // A set with no file is reported as an error, while a bad piece inside a readable file is only a
  // warning.
  EXPECT_EQ(app::scene::LoadPathPieces(engine.GetScene(), Holder(), "absent"), 0);
  host::Resources::SetRoot(assets);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "OnePoint"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "NotNumbers"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "paths/absent"));
  ASSERT_EQ(holder.Paths().size(), 2u);
  // The number counts the pieces placed, not the entries in the file: the unnamed one is fourth in
  // the list but second to be kept, hence mixed_1.
  EXPECT_EQ(holder.Paths()[1]->Object().Name(), "mixed_1") << "an unnamed piece is named after its set";
}

// Every sound the game plays by id has its object "name$id" in the composed scene.
void CollectNames(const host::SceneObject& object, std::vector<std::string>& names) {
  // The object's own name goes in before those of its children, at any depth, so sounds may be
  // grouped under further objects.
  names.push_back(object.Name());
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectNames(object.Child(i), names);
}

TEST(SceneSounds, EverySoundIdTheGamePlaysHasItsObject) {
  test_support::TempDir data("vemto-sounds");
  host::Application::SetPersistentDataPath(data.Path());
  host::HostRuntime runtime;
  app::BuildGameScene(runtime);
  const host::SceneObject* sounds = runtime.GetScene().FindObjectByName("Sounds");
  ASSERT_NE(sounds, nullptr);
  std::vector<std::string> names;
  CollectNames(*sounds, names);
  // The ids are listed by hand, so a new sound is covered only once its id is added here.
  for (int id : {3, 15, 17, 20, 21, 22, 25, 26, 27, 200, 201, 202, 205, 211, 212, 230, 231, 601, 602, 603, 604, 605,
                 606, 607, 608, 800}) {
    // The dollar sign is part of the suffix so that ids cannot match by their last digits: a name
    // ending in $603 ends in 3, but not in $3.
    const std::string suffix = "$" + std::to_string(id);
    const bool found = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      // The size check asks for some name before the dollar sign; a bare "$3" does not count.
      return name.size() > suffix.size() && name.ends_with(suffix);
    });
    EXPECT_TRUE(found) << "no sound object for id " << id;
  }
}

// The composed scene, not played: each view sits where its component looks for it.
class PlacedViews : public ::testing::Test {
 protected:
  // The data path is set before the scene is built, so whatever the build reads or saves stays in
  // the temporary folder.
  void SetUp() override {
    host::Application::SetPersistentDataPath(data.Path());
    app::BuildGameScene(runtime);
  }
  // The scene is released here, while the runtime that holds it is still alive; the fixture's
  // members are destroyed only after TearDown.
  void TearDown() override { app::ReleaseGameScene(); }

  host::Scene& Scene() { return runtime.GetScene(); }
  template <class T>
  T& Only() {
    // Takes the first active T without counting the others. One must exist, because the result is
    // dereferenced.
    T* found = Scene().FindFirstActive<T>();
    EXPECT_NE(found, nullptr);
    return *found;
  }

  // Declared before the runtime and so destroyed after it: the folder outlives everything that may
  // still write to it.
  test_support::TempDir data{"vemto-placed"};
  host::HostRuntime runtime;
};

TEST_F(PlacedViews, APooledZoneHoldsItsPicturesAtTheZoneSizeAndEightRings) {
  host::SceneObject& holder = Scene().CreateObject("Holder");
  host::SceneObject& zone = ParkingZonePond::me()->Spawn("ParkingZone_E", holder);
  auto* monos = zone.GetComponent<ParkingZoneMonos>();
  ASSERT_NE(monos, nullptr);
  EXPECT_NE(zone.GetComponent<MultipleSpriteAnimationView>(), nullptr);
  EXPECT_NE(zone.GetComponent<ParkingZoneBlowAnimView>(), nullptr);

  // The picture is drawn at the zone's own size, whatever size the zone is given.
  host::SceneObject& picture = zone.Child(0);
  // With no animation time the new size applies at once and can be read without stepping the
  // engine.
  monos->FixSizeAndPosAnimationTime = 0.0f;
  monos->SetSize(1.2f, 0.8f);
  for (const host::Ref<host::SpriteRenderer>& sprite : {monos->InternoSprite, monos->ContornoSprite, monos->shadow,
                                                        monos->bottom}) {
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Object().Parent(), &picture);
    // Drawn size is the sprite's own size times the scale of the picture above it. A sprite 2
    // units wide, for example, needs a scale of 0.6 to come out at 1.2. The four sprites share
    // that one scale, so their own sizes have to agree.
    EXPECT_FLOAT_EQ(sprite->GetSprite()->Size().x * picture.GetTransform().LocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(sprite->GetSprite()->Size().y * picture.GetTransform().LocalScale().y, 0.8f);
  }
  EXPECT_EQ(monos->InternoSprite->SortingOrder(), ParkingZoneMonos::DEFAULT_INTERNO_SORTING_ORDER);
  EXPECT_EQ(monos->ContornoSprite->SortingOrder(), ParkingZoneMonos::DEFALUT_CONTORNO_SORTING_ORDER);
  // A lower sorting order is drawn earlier and so ends up underneath.
  EXPECT_LT(monos->shadow->SortingOrder(), monos->InternoSprite->SortingOrder()) << "the shadow lies under the zone";
  EXPECT_LT(monos->bottom->SortingOrder(), monos->InternoSprite->SortingOrder());

  // The rings take the picture's scale themselves, so they must not sit under it.
  auto* rings = zone.GetComponentInChildren<ShockwavesSpawner>();
  ASSERT_NE(rings, nullptr);
  EXPECT_EQ(rings->Object().Parent(), &zone);
  // This is an ASSERT on the exact count, tied to the zone's own constant, so changing that
  // constant without changing the prefab shows up here.
  ASSERT_EQ(rings->Object().ChildCount(), static_cast<size_t>(ParkingZoneMonos::MaxNumberOfShockwave));
  for (size_t i = 0; i < rings->Object().ChildCount(); ++i) {
    const host::SceneObject& ring = rings->Object().Child(i);
    EXPECT_NE(ring.GetComponent<host::SpriteRenderer>(), nullptr);
    EXPECT_NE(ring.GetComponent<ShockwaveView>(), nullptr);
    EXPECT_FLOAT_EQ(ring.GetTransform().LocalScale().x, 0.0f) << "hidden until a park sends it";
  }
  EXPECT_NE(Morvane::Library::Keeper::Keeper::Get<ShockwaveTuning>(), nullptr) << "published before any zone starts";

  // A ring can also be spawned by itself from the same pool, and then it needs the view and the
  // renderer on its root object.
  host::SceneObject& wave = ParkingZonePond::me()->Spawn("ShockWave", holder);
  EXPECT_NE(wave.GetComponent<ShockwaveView>(), nullptr);
  EXPECT_NE(wave.GetComponent<host::SpriteRenderer>(), nullptr);
}

TEST_F(PlacedViews, TheCharacterViewsFindTheChildrenTheyRelyOn) {
  const host::SceneObject* root = Scene().FindObjectByName("Char");
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->Child(0).GetComponent<CharLogicSizerView>(), nullptr) << "the logic sizer stays the first child";

  auto& idle = Only<CharIdleHomeAnim>();
  EXPECT_NE(idle.GetComponent<host::ClipAnimator>(), nullptr);
  // The index comes from the view's own constant, so the test looks exactly where the component
  // does.
  const auto* effect = idle.Object().Child(CharIdleHomeAnim::CHAR_BODY_FIXON).GetComponent<Char3D_EffectView>();
  ASSERT_NE(effect, nullptr) << "the idle view's first child is the body with the shadow view";
  EXPECT_NE(effect->ShadowSprite(), nullptr);

  // The search stops at the first emitter it meets, so another one placed ahead of Puff would be
  // played in its stead.
  const auto* puff = Only<CharLoseAnimView>().GetComponentInChildren<host::ParticleSystem>();
  ASSERT_NE(puff, nullptr);
  EXPECT_EQ(puff->Object().Name(), "Puff") << "the lose animation plays the first emitter below it";

  const host::ParticleSystem* growth = Only<CharGrowAnimView>().GrowParticle.Get();
  ASSERT_NE(growth, nullptr);
  // The child counts are asserted before the loops below, which index the children directly.
  ASSERT_EQ(growth->Object().ChildCount(), 6u) << "two square and four star emitters";
  const auto& juice = Only<JuiceCharCutAnimView>();
  ASSERT_EQ(juice.Object().ChildCount(), 4u);
  for (size_t i = 0; i < 6; ++i) EXPECT_NE(growth->Object().Child(i).GetComponent<host::ParticleSystem>(), nullptr);
  for (size_t i = 0; i < 4; ++i) EXPECT_NE(juice.Object().Child(i).GetComponent<host::ParticleSystem>(), nullptr);

  const auto& outline = Only<CharCutFeedbackView>();
  ASSERT_EQ(outline.pieces.size(), 8u);
  for (const auto& piece : outline.pieces) {
    ASSERT_TRUE(piece);
    EXPECT_NE(piece->GetComponent<host::SlicedSpriteRenderer>(), nullptr);
  }
  // The direct parent matters: the character also has a logic sizer, and a trail hung under that
  // one would follow another height.
  const host::SceneObject* trailParent = Only<CharTailAnimView>().Object().Parent();
  ASSERT_NE(trailParent, nullptr);
  EXPECT_NE(trailParent->GetComponent<CharGraphicSizerView>(), nullptr) << "the trail follows the drawn height";

  const auto& face = Only<CharFaceExpressionView>();
  // A new expression added to AllExpressions needs an entry in faceSprites with a real texture, or
  // this loop fails for its id.
  for (int32_t id : CharFaceExpressionView::AllExpressions) {
    const auto found = face.faceSprites.find(id);
    ASSERT_NE(found, face.faceSprites.end()) << "no face for expression " << id;
    EXPECT_TRUE(found->second->IsTextured());
  }
  EXPECT_EQ(CameraHelper::GetMainCamera(), Scene().FindObjectByName("Main Camera")->GetComponent<host::Camera>());
}

// Emitters that only play when asked: none is alive once the scene has run a while.
TEST_F(PlacedViews, TheCoinSparkleAndTheFountainWaitToBeAsked) {
  const CoinsCollectorMonos& collector = Only<CoinsCollectorMonos>();
  const host::ParticleSystem* sparkle = collector.PickParticle();
  ASSERT_NE(sparkle, nullptr) << "the collector plays the particles of its first child";
  // Addresses are compared, so the particles must be on that very child and not somewhere deeper.
  EXPECT_EQ(&sparkle->Object(), &collector.Object().Child(CoinsCollectorMonos::ParticleFicoOrder));

  const host::SceneObject* fountain = Scene().FindObjectByName("CoinsParticle");
  ASSERT_NE(fountain, nullptr);
  const host::ParticleSystem* coins = fountain->GetComponent<host::ParticleSystem>();
  ASSERT_NE(coins, nullptr);
  // The settings are checked as well as the outcome, because a short burst that started by itself
  // could be over before the two seconds below have passed.
  EXPECT_FALSE(coins->Settings().looping);
  EXPECT_FALSE(coins->Settings().playOnEnable);
  // Being two levels below the camera, the fountain moves along with it.
  EXPECT_EQ(fountain->Parent()->Parent(), Scene().FindObjectByName("Main Camera")) << "bursts mid-screen";

  runtime.GetEngine().StepSeconds(2.0f);
  EXPECT_FALSE(sparkle->IsAlive());
  EXPECT_FALSE(coins->IsAlive());
}

TEST_F(PlacedViews, TheSessionHelpersTheLinesAndThePoolHolderArePlaced) {
  // The result is dropped on purpose: the call itself fails the test when the component is
  // missing.
  Only<GameSpeedDirector>();
  Only<GameTimeTracker>();
  EXPECT_TRUE(Goptimizator::isInScene());
  // The static accessor, the holder's reference and the pond's own me() must all lead to one pool;
  // with two, zones taken from one could be handed back to the other.
  EXPECT_EQ(PondHolder::Pond(), ParkingZonePond::me());
  ASSERT_NE(PondHolder::Istance(), nullptr);
  EXPECT_EQ(PondHolder::Istance()->ParkingZonePond.Get(), ParkingZonePond::me());
  EXPECT_EQ(Only<GPSpeedShowerMediator>().myView.Get(), &Only<GPSpeedShowerView>());

  const GPLinesDirector& lines = Only<GPLinesDirector>();
  ASSERT_TRUE(lines.DailyRecordLine);
  ASSERT_TRUE(lines.AverageScoreLine);
  // An offset on the parent would be added to the world position of each line below it.
  EXPECT_EQ(lines.GetTransform().Position(), host::Vec3::Zero()) << "the lines' parent lies at the origin";
  EXPECT_NE(lines.DailyRecordLine->GetComponentInChildren<host::ParticleSystem>(), nullptr) << "no confetti";
  EXPECT_TRUE(Only<BestScoreLineMonom>().text);

  // Each part of the record display bounces on its own: none carries another.
  const NewRecordView& record = Only<NewRecordView>();
  ASSERT_TRUE(record.ScoreGO && record.TextGO && record.CrownGO);
  // The score's text and the part that bounces are the same component, so the number moves with
  // its own bounce.
  EXPECT_EQ(record.scoreText.Get(), record.ScoreGO.Get());
  for (const auto& part : {record.ScoreGO, record.TextGO, record.CrownGO}) {
    EXPECT_EQ(part->Object().Parent(), &record.Object());
  }
}

// The placed views react to a real game: the home breathing stops for play, a perfect
// streak sends rings, a cut outlines the character, and a beaten record crowns the score.
class PlacedViewsInPlay : public GameplayFlow {
 protected:
  host::Scene& Scene() { return Runtime().GetScene(); }
  template <class T>
  T& Only() {
    T* found = Scene().FindFirstActive<T>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  // Finds the zone just parked on, which is the first child of Platforms that is leaving. It gives
  // nullptr when there is no Platforms object or no zone is leaving, so it is called straight
  // after a park.
  const ParkingZoneMonos* LeavingZone() {
    const host::SceneObject* platforms = Scene().FindObjectByName("Platforms");
    for (size_t i = 0; platforms != nullptr && i < platforms->ChildCount(); ++i) {
      const auto* zone = platforms->Child(i).GetComponent<ParkingZoneMonos>();
      if (zone != nullptr && zone->IsLeaving()) return zone;
    }
    return nullptr;
  }
};

TEST_F(PlacedViewsInPlay, TheViewsReactToParksLossesAndARecord) {
  // The reference is taken at home and used again after play begins: the animator gets disabled,
  // not removed, and its flags can still be read.
  host::ClipAnimator& animator = *Only<CharIdleHomeAnim>().GetComponent<host::ClipAnimator>();
  ASSERT_TRUE(StepUntil([&] { return animator.IsInState("Breathing"); }, 5.0f)) << "the character breathes at home";
  EXPECT_FALSE(animator.GetBool(CharIdleHomeAnim::FORCE_DISABLE));
  std::vector<CharacterIdentifier*> skins;
  Scene().FindObjectByName("Char")->GetComponentsInChildren(skins, true);
  EXPECT_EQ(skins.size(), 1u) << "the character wears one skin";
  StartGame();
  EXPECT_FALSE(animator.Enabled());
  EXPECT_FALSE(animator.GetBool(CharIdleHomeAnim::IDLING));
  EXPECT_TRUE(animator.GetBool(CharIdleHomeAnim::FORCE_DISABLE));
  // The breathing may be cut off at any point of its cycle, so the body gets a quarter of a second
  // to return to its normal height.
  StepSeconds(0.25f);
  EXPECT_NEAR(animator.GetTransform().LocalScale().y, 1.0f, 1e-3f) << "the game starts from the rest pose";

  ParkPerfectly();
  const ParkingZoneMonos* parked = LeavingZone();
  ASSERT_NE(parked, nullptr);
  // The zone is looked up before this step and its ring after it, since the ring needs a moment to
  // grow from zero.
  StepSeconds(0.1f);
  const auto* rings = parked->GetComponentInChildren<ShockwavesSpawner>();
  ASSERT_NE(rings, nullptr);
  EXPECT_GT(rings->Object().Child(0).GetTransform().LocalScale().x, 0.5f) << "a streak of one sends a ring";
  // The second ring still has no size, which shows that a streak of one does not set off the next.
  EXPECT_FLOAT_EQ(rings->Object().Child(1).GetTransform().LocalScale().x, 0.0f);

  TapWithin(1.0f);
  // The face and the outline below react to a cut, so the test first makes sure that this tap was
  // good and not perfect.
  ASSERT_EQ(parks.back().ParkingMode, ParkingMode::Good);
  EXPECT_EQ(Only<CharFaceExpressionView>().CurrentExpression(), CharFaceExpressionView::CutExpression);
  // The flash is brief, so its alpha is read partway through; one visible piece is enough, as a
  // cut need not light up all eight.
  StepSeconds(0.15f);
  const auto& outline = Only<CharCutFeedbackView>();
  EXPECT_TRUE(std::any_of(outline.pieces.begin(), outline.pieces.end(), [](const host::Ref<host::Component>& piece) {
    return piece->GetComponent<host::SpriteRenderer>()->Alpha() > 0.1f;
  })) << "the cut sides flash";

  // No further tap is made, so the next zone is missed and the game ends after two parks.
  WaitForLoseScreen();
  auto& feedback = Only<ParkResultFeedbackView>();
  EXPECT_FALSE(feedback.Text().empty()) << "the loss is told";
  // This reference and the feedback one are used again after the retry, so both views have to
  // survive the return home.
  auto& record = Only<NewRecordView>();
  EXPECT_FALSE(record.IsShown()) << "the first counted game never celebrates";
  RetryToHome();
  EXPECT_FALSE(feedback.Object().ActiveInHierarchy()) << "the loss text leaves with the lose screen";

  StartGame();
  // Three parks beat the two of the first game, which is why the record shows now and reads 3.
  for (int i = 0; i < 3; ++i) ParkPerfectly();
  WaitForLoseScreen();
  EXPECT_TRUE(record.IsShown());
  ASSERT_TRUE(record.CrownGO);
  // Full scale means that the crown's bounce has finished by the time the lose screen is ready.
  EXPECT_FLOAT_EQ(record.CrownGO->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(record.ScoreText(), "3");
}

}  // namespace
