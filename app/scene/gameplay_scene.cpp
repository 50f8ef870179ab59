#include "app/scene/path_pieces.h"
#include "app/scene/scene_parts.h"
#include "app/scene/scene_views.h"
#include "characters/skins/char_skin_loader.h"
#include "foundation/constants/game_constants.h"
#include "gameplay/background/background_manager_monom.h"
#include "gameplay/background/floating_bg_piece_view.h"
#include "gameplay/camera/camera_director.h"
#include "gameplay/camera/camera_follower.h"
#include "gameplay/character/char_graphic_adapters.h"
#include "gameplay/character/sizer_view.h"
#include "gameplay/coins/coins_collector_monos.h"
#include "gameplay/coins/coins_spawner.h"
#include "gameplay/effects/char_lose_anim_view.h"
#include "gameplay/input/char_tap_to_park_input_manager_monos.h"
#include "gameplay/input/game_input_listener.h"
#include "gameplay/park/char_cutter_monos.h"
#include "gameplay/park/char_director.h"
#include "gameplay/park/char_grower_monos.h"
#include "gameplay/path/char_movement_manager.h"
#include "gameplay/path/path_walker.h"
#include "gameplay/path/paths_holder.h"
#include "gameplay/session/game_lost_manager.h"
#include "gameplay/session/game_paused_manager.h"
#include "gameplay/session/game_resumed_manager.h"
#include "gameplay/session/game_session_director.h"
#include "gameplay/session/start_game_manager.h"
#include "gameplay/stats/statistics_director.h"
#include "gameplay/stats/stats_one_game_manager.h"
#include "gameplay/zones/lost_parking_zone_monos.h"
#include "gameplay/zones/parking_zone_monos.h"
#include "gameplay/zones/parking_zone_pond.h"
#include "gameplay/zones/platform_spawner_monom.h"
#include "host/render/box_collider_2d.h"
#include "host/render/camera.h"
#include "host/render/gradient_quad.h"
#include "host/render/particle_system.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"

namespace app::scene {
namespace {

// World drawing order, back to front.
constexpr int kZoneOrder = 10;
constexpr int kCoinOrder = 15;
constexpr int kCharOrder = 20;
// The background's pieces are as tall as the screen plus the overlap the manager keeps.
constexpr host::Vec2 kBackgroundPieceSize{10.8f, 20.0f};

host::SpritePtr Square(const char* name, host::Vec2 pixels, float corner) {
  return host::Sprite::Shape(name, host::ShapeKind::RoundedRectangle, pixels, corner);
}

// The burst of the character at a loss: one short puff, only when the loss plays it.
host::ParticleSettings PuffSettings() {
  host::ParticleSettings puff;
  puff.duration = 0.4f;
  puff.looping = false;
  puff.playOnEnable = false;
  puff.startLifetime = host::MinMax(0.3f, 0.6f);
  puff.startSpeed = host::MinMax(2.0f, 5.0f);
  puff.startSize = host::MinMax(0.2f, 0.5f);
  puff.rateOverTime = 0.0f;
  puff.bursts.push_back({0.0f, 20, 28});
  puff.coneAngle = 180.0f;
  puff.coneRadius = 0.3f;
  puff.colorAtDeath = host::Color(1, 1, 1, 0);
  puff.sizeAtDeath = 0.2f;
  puff.maxParticles = 48;
  return puff;
}

host::SceneObject& BuildCamera(host::Scene& scene) {
  host::SceneObject& object = MakeObject(scene, "Main Camera");
  object.SetTag(host::Camera::kMainCameraTag);
  auto& camera = object.AddComponent<host::Camera>();
  camera.SetOrthographicSize(9.6f);  // half the 19.2-unit screen height
  camera.SetBackgroundColor({0.12f, 0.12f, 0.18f, 1});
  object.GetTransform().SetPosition({0, 0, -10});
  return object;
}

FloatingBGPieceView& BackgroundPiece(host::Scene& scene, host::SceneObject& parent, const char* name, float y) {
  host::SceneObject& object = MakeObject(scene, name, &parent);
  object.GetTransform().SetPosition({0, y, 10});
  object.AddComponent<host::GradientQuad>().SetSize(kBackgroundPieceSize);
  return object.AddComponent<FloatingBGPieceView>();
}

void BuildBackground(host::Scene& scene) {
  host::SceneObject& root = MakeObject(scene, "Background");
  FloatingBGPieceView& first = BackgroundPiece(scene, root, "BG_First", -20.0f);
  FloatingBGPieceView& a = BackgroundPiece(scene, root, "BG_A", 0.0f);
  // Overlaps A by the manager's own adjustment so no seam shows.
  FloatingBGPieceView& b = BackgroundPiece(scene, root, "BG_B", 19.8f);
  auto& manager = root.AddComponent<BackgroundManagerMonom>();
  manager.FromInitToAPiece = &first;
  manager.floatingBgPiece_A = &a;
  manager.floatingBgPiece_B = &b;
}

void BuildPaths(host::Scene& scene) {
  host::SceneObject& root = MakeObject(scene, "Paths");
  LoadPathPieces(scene, MakeObject(scene, "TutorialPaths", &root).AddComponent<TutorialPathsHolder>(), "tutorial");
  LoadPathPieces(scene, MakeObject(scene, "InitialPaths", &root).AddComponent<InitialPathsHolder>(), "initial");
  LoadPathPieces(scene, MakeObject(scene, "NormalPaths", &root).AddComponent<NormalPathsHolder>(), "normal");
}

// The walking character. The logic sizer must be the root's first child: the park rules
// read the character's rectangle from it.
host::SceneObject& BuildCharacter(host::Scene& scene) {
  host::SceneObject& root = MakeObject(scene, "Char");

  host::SceneObject& logic = MakeObject(scene, "LogicSizer", &root);
  logic.AddComponent<host::BoxCollider2D>().SetSize(GameConstants::CHAR_MAX_SIZE);
  logic.AddComponent<CharLogicSizerView>();
  // The watcher of a zone passed untapped; a loss only once the bottom edge is past the
  // zone's top, with no extra margin.
  MakeObject(scene, "LostParkingZone", &logic).AddComponent<LostParkingZoneMonos>().smallOffsetLose = 0.0f;

  host::SceneObject& graphic = MakeObject(scene, "GraphicSizer", &root);
  host::SceneObject& body = MakeObject(scene, "Body", &graphic);
  auto& bodySprite = body.AddComponent<host::SpriteRenderer>(Square("char_body", {187.5f, 187.5f}, 36.0f));
  bodySprite.SetColor({1.0f, 0.87f, 0.4f, 1});
  bodySprite.SetSortingOrder(kCharOrder);
  body.AddComponent<CharBodyApdapterView>();
  host::SceneObject& face = MakeObject(scene, "Face", &graphic);
  auto& faceSprite = face.AddComponent<host::SpriteRenderer>(Square("char_face", {90, 24}, 12.0f));
  faceSprite.SetColor({0.15f, 0.12f, 0.2f, 1});
  faceSprite.SetSortingOrder(kCharOrder + 1);
  face.GetTransform().SetLocalPosition({0, 0.25f, 0});
  MakeObject(scene, "Puff", &graphic).AddComponent<host::ParticleSystem>(PuffSettings());
  graphic.AddComponent<CharGraphicSizerView>();
  graphic.AddComponent<CharLoseAnimView>();

  host::SceneObject& collector = MakeObject(scene, "CoinCollector", &root);
  auto& trigger = collector.AddComponent<host::BoxCollider2D>();
  trigger.SetSize(GameConstants::CHAR_MAX_SIZE);
  trigger.SetIsTrigger(true);
  collector.AddComponent<CoinsCollectorMonos>();

  MakeObject(scene, "Cutter", &root).AddComponent<CharCutterMonos>();
  MakeObject(scene, "Grower", &root).AddComponent<CharGrowerMonos>();
  root.AddComponent<PathWalker>();
  root.AddComponent<CharMovementManager>();
  root.AddComponent<CharDirector>();
  root.AddComponent<CharSkinLoader>();
  return root;
}

host::SceneObject& MakeZone(host::Scene& scene) {
  host::SceneObject& zone = scene.CreateObject("ParkingZone_E");
  host::SceneObject& picture = MakeObject(scene, "Picture", &zone);
  auto& inner = picture.AddComponent<host::SpriteRenderer>(Square("zone_inner", {200, 200}, 30.0f));
  inner.SetColor({0.55f, 0.62f, 0.78f, 0.95f});
  inner.SetSortingOrder(kZoneOrder);
  host::SceneObject& outline = MakeObject(scene, "Outline", &picture);
  auto& edge = outline.AddComponent<host::SpriteRenderer>(host::Sprite::Shape(
      "zone_outline", host::ShapeKind::RoundedRectangle, {200, 200}, 30.0f, 10.0f));
  edge.SetColor({0.95f, 0.95f, 0.95f, 1});
  edge.SetSortingOrder(kZoneOrder + 1);
  zone.AddComponent<host::BoxCollider2D>().SetSize({2, 2});
  zone.AddComponent<ParkingZoneMonos>();
  zone.AddComponent<ZonePictureFit>();
  return zone;
}

host::SceneObject& MakeCoin(host::Scene& scene) {
  host::SceneObject& coin = scene.CreateObject("CoinInGp");
  coin.SetLayer(CoinsCollectorMonos::CoinsLayer);
  auto& sprite = coin.AddComponent<host::SpriteRenderer>(
      host::Sprite::Shape("coin", host::ShapeKind::Circle, {60, 60}));
  sprite.SetColor({1.0f, 0.8f, 0.1f, 1});
  sprite.SetSortingOrder(kCoinOrder);
  auto& collider = coin.AddComponent<host::BoxCollider2D>();
  collider.SetSize({0.6f, 0.6f});
  collider.SetIsTrigger(true);
  return coin;
}

void BuildZones(host::Scene& scene) {
  ParkingZonePond& pond = MakeObject(scene, "ParkingZonePond").AddComponent<ParkingZonePond>();
  pond.SetTemplate("ParkingZone_E", MakeZone);
  pond.SetTemplate("CoinInGp", MakeCoin);
  host::SceneObject& platforms = MakeObject(scene, "Platforms");
  platforms.AddComponent<PlatformSpawnerMonom>();
  platforms.AddComponent<CoinsSpawner>();
}

void BuildSession(host::Scene& scene) {
  host::SceneObject& session = MakeObject(scene, "GameSession");
  MakeObject(scene, "StartGameManager", &session).AddComponent<StartGameManager>();
  MakeObject(scene, "GameLostManager", &session).AddComponent<GameLostManager>();
  MakeObject(scene, "GamePausedManager", &session).AddComponent<GamePausedManager>();
  MakeObject(scene, "GameResumedManager", &session).AddComponent<GameResumedManager>();
  session.AddComponent<GameSessionDirector>();
  session.AddComponent<GameEndRecorder>();

  // The per-game counters sit below the statistics, which look them up in their children.
  host::SceneObject& statistics = MakeObject(scene, "Statistics");
  statistics.AddComponent<StatisticsDirector>();
  host::SceneObject& oneGame = MakeObject(scene, "OneGameStats", &statistics);
  oneGame.AddComponent<StatsOneGameManager>();
  MakeObject(scene, "ParkingStats", &oneGame).AddComponent<ParkingStatsController>();
  MakeObject(scene, "PerfectTapsInArow", &oneGame).AddComponent<PerfectTapsInArowController>();

  host::SceneObject& input = MakeObject(scene, "GameInput");
  input.AddComponent<GameInputListener>();
  input.AddComponent<CharTapToParkInputManagerMonos>();
}

}  // namespace

void BuildGameplay(host::Scene& scene) {
  host::SceneObject& camera = BuildCamera(scene);
  BuildBackground(scene);
  BuildPaths(scene);
  host::SceneObject& character = BuildCharacter(scene);
  auto& follower = camera.AddComponent<CameraFollower>();
  follower.target = character.GetComponent<CharDirector>();
  // The road runs up the screen: the camera rides along y only and never sways with x.
  follower.followAxis.Set(false, true, false);
  MakeObject(scene, "CameraDirector").AddComponent<CameraDirector>();
  BuildZones(scene);
  BuildSession(scene);
}

}  // namespace app::scene
