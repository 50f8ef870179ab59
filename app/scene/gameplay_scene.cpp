#include <array>
#include <string>

#include "app/scene/hud_scene.h"
#include "app/scene/path_pieces.h"
#include "app/scene/scene_parts.h"
#include "app/scene/scene_views.h"
#include "foundation/constants/game_constants.h"
#include "gameplay/background/background_manager_monom.h"
#include "gameplay/background/floating_bg_piece_view.h"
#include "gameplay/camera/camera_director.h"
#include "gameplay/camera/camera_follower.h"
#include "gameplay/camera/camera_helper.h"
#include "characters/skins/char_skin_look.h"
#include "gameplay/character/char_graphic_adapters.h"
#include "gameplay/character/char_skin_dress_view.h"
#include "gameplay/character/sizer_view.h"
#include "gameplay/coins/coins_collector_monos.h"
#include "gameplay/coins/coins_spawner.h"
#include "gameplay/effects/char_grow_anim_view.h"
#include "gameplay/effects/char_lose_anim_view.h"
#include "gameplay/effects/char_tail_views.h"
#include "gameplay/effects/juice_char_cut_anim_view.h"
#include "gameplay/input/char_tap_to_park_input_manager_monos.h"
#include "gameplay/input/game_input_listener.h"
#include "gameplay/lines/best_score_line_monom.h"
#include "gameplay/lines/gp_lines_director.h"
#include "gameplay/park/char_cutter_monos.h"
#include "gameplay/park/char_director.h"
#include "gameplay/park/char_grower_monos.h"
#include "gameplay/path/char_movement_manager.h"
#include "gameplay/path/path_walker.h"
#include "gameplay/path/paths_holder.h"
#include "gameplay/reactions/char3d_effect_view.h"
#include "gameplay/reactions/char_cut_feedback_view.h"
#include "gameplay/reactions/char_face_expression_view.h"
#include "gameplay/reactions/char_idle_home_anim.h"
#include "gameplay/reactions/char_on_platform_anim_view.h"
#include "gameplay/session/game_lost_manager.h"
#include "gameplay/session/game_paused_manager.h"
#include "gameplay/session/game_resumed_manager.h"
#include "gameplay/session/game_session_director.h"
#include "gameplay/session/game_time_tracker.h"
#include "gameplay/session/goptimizator.h"
#include "gameplay/session/start_game_manager.h"
#include "gameplay/speed/game_speed_director.h"
#include "gameplay/stats/statistics_director.h"
#include "gameplay/stats/stats_one_game_manager.h"
#include "gameplay/views/multiple_sprite_animation_view.h"
#include "gameplay/views/parking_zone_blow_anim_view.h"
#include "gameplay/zones/lost_parking_zone_monos.h"
#include "gameplay/zones/parking_zone_monos.h"
#include "gameplay/zones/parking_zone_pond.h"
#include "gameplay/zones/platform_spawner_monom.h"
#include "gameplay/zones/pond_holder.h"
#include "gameplay/zones/shockwave_tuning.h"
#include "gameplay/zones/shockwave_view.h"
#include "gameplay/zones/shockwaves_spawner.h"
#include "host/render/animation_clip.h"
#include "host/render/box_collider_2d.h"
#include "host/render/camera.h"
#include "host/render/clip_animator.h"
#include "host/render/gradient_quad.h"
#include "host/render/particle_system.h"
#include "host/render/sorting_layers.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_renderer.h"
#include "host/render/trail_renderer.h"
#include "host/tween/ease.h"
#include "ui/colors/skin_world_color_setters.h"
#include "ui/colors/tuning_color_setters.h"

namespace app::scene {
namespace {

// World drawing order on the default layer, back to front. The zones' inner area and
// outline take the orders their component gives them (0 and 1, 2 and 3 while blown away);
// their shadow and bottom side lie under every zone, the rings over them.
constexpr int kZoneShadowOrder = -2;
constexpr int kZoneBottomOrder = -1;
constexpr int kZoneOrder = ParkingZoneMonos::DEFAULT_INTERNO_SORTING_ORDER;
constexpr int kRingOrder = 4;
constexpr int kRecordLineOrder = 10;
constexpr int kCoinOrder = 15;
constexpr int kTailOrder = 16;
constexpr int kCharShadowOrder = 17;
constexpr int kCharOrder = 20;
constexpr int kOutlineOrder = kCharOrder + 2;
constexpr int kBurstOrder = kCharOrder + 4;
// The manager places the next background piece only once the character passes the middle
// of the one it climbs through, so half a piece must reach the top of the screen with
// the camera at its highest above the character (the lose offset, 3.5, plus half the
// 19.2-unit screen): 14 units with a margin.
constexpr host::Vec2 kBackgroundPieceSize{10.8f, 28.0f};
// A piece rests on the one below it, overlapping it by the manager's adjustment.
constexpr float kBackgroundStep = kBackgroundPieceSize.y - 0.2f;
// The zone picture is authored at the platform's full size: 2 x 2 units at scale 1.
constexpr host::Vec2 kZonePixels{GameConstants::PLATFORM_MAX_SIZE.x * host::Sprite::kPixelsPerUnit,
                                 GameConstants::PLATFORM_MAX_SIZE.y * host::Sprite::kPixelsPerUnit};
constexpr float kZoneCorner = 30.0f;
// The body is authored at the character's full size.
constexpr host::Vec2 kBodyPixels{GameConstants::CHAR_MAX_SIZE.x * host::Sprite::kPixelsPerUnit,
                                 GameConstants::CHAR_MAX_SIZE.y * host::Sprite::kPixelsPerUnit};
// Thickness of the cut outline's pieces, in sprite pixels.
constexpr float kOutlinePixels = 14.0f;

const host::Color kBodyColor{1.0f, 0.87f, 0.4f, 1};
const host::Color kFaceColor{0.15f, 0.12f, 0.2f, 1};
const host::Color kCharShadow{0.22f, 0.24f, 0.36f, 0.17f};
const host::Color kRingColor{0.42f, 0.5f, 0.74f, 1};

host::SpritePtr Square(const char* name, host::Vec2 pixels, float corner) {
  return host::Sprite::Shape(name, host::ShapeKind::RoundedRectangle, pixels, corner);
}

host::SpriteRenderer& AddPicture(host::SceneObject& object, host::SpritePtr sprite, host::Color color, int order) {
  auto& renderer = object.AddComponent<host::SpriteRenderer>(std::move(sprite));
  renderer.SetColor(color);
  renderer.SetSortingOrder(order);
  return renderer;
}

// A burst that plays only when asked, spreading from its object along its up axis.
host::ParticleSettings Burst(int minCount, int maxCount, host::MinMax speed, host::MinMax size, host::MinMax life,
                             float coneAngle) {
  host::ParticleSettings burst;
  burst.duration = 0.5f;
  burst.looping = false;
  burst.playOnEnable = false;
  burst.rateOverTime = 0.0f;
  burst.bursts.push_back({0.0f, minCount, maxCount});
  burst.startSpeed = speed;
  burst.startSize = size;
  burst.startLifetime = life;
  burst.coneAngle = coneAngle;
  burst.coneRadius = 0.2f;
  burst.colorAtDeath = host::Color(1, 1, 1, 0);
  burst.sizeAtDeath = 0.3f;
  burst.maxParticles = maxCount * 2;
  return burst;
}

host::ParticleSystem& AddEmitter(host::SceneObject& object, host::ParticleSettings settings, int order) {
  auto& emitter = object.AddComponent<host::ParticleSystem>(std::move(settings));
  emitter.SetSortingOrder(order);
  return emitter;
}

// A coin picked up: a small golden flash around the character.
host::ParticleSettings SparkleSettings() {
  host::ParticleSettings sparkle = Burst(10, 14, {1.5f, 3.5f}, {0.08f, 0.18f}, {0.25f, 0.45f}, 180.0f);
  sparkle.duration = 0.3f;
  sparkle.coneRadius = 0.3f;
  sparkle.startColor = host::Color(1.0f, 0.86f, 0.3f, 1);
  sparkle.startColorAlt = host::Color(1.0f, 0.97f, 0.7f, 1);
  return sparkle;
}

// The burst of the character at a loss: one short puff, only when the loss plays it.
host::ParticleSettings PuffSettings() {
  host::ParticleSettings puff = Burst(20, 28, {2.0f, 5.0f}, {0.2f, 0.5f}, {0.3f, 0.6f}, 180.0f);
  puff.duration = 0.4f;
  puff.coneRadius = 0.3f;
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
  object.AddComponent<CameraHelper>();
  return object;
}

FloatingBGPieceView& BackgroundPiece(host::Scene& scene, host::SceneObject& parent, const char* name, float y) {
  host::SceneObject& object = MakeObject(scene, name, &parent);
  object.GetTransform().SetPosition({0, y, 10});
  auto& quad = object.AddComponent<host::GradientQuad>();
  quad.SetSize(kBackgroundPieceSize);
  // Under everything in the world, the zones' shadows included.
  quad.SetSortingLayerId(host::SortingLayers::kBackground);
  return object.AddComponent<FloatingBGPieceView>();
}

void BuildBackground(host::Scene& scene) {
  host::SceneObject& root = MakeObject(scene, "Background");
  FloatingBGPieceView& first = BackgroundPiece(scene, root, "BG_First", -kBackgroundStep);
  FloatingBGPieceView& a = BackgroundPiece(scene, root, "BG_A", 0.0f);
  FloatingBGPieceView& b = BackgroundPiece(scene, root, "BG_B", kBackgroundStep);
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

// Places the cut outline's pieces on the edges of the drawn size, in the outline view's
// piece order; the view itself sets only their lengths.
class CutOutlineLayout : public host::Component, public ICharGraphicAdapter {
 public:
  void OnCharSizeChanged(::Size size) override {
    const float x = size.width / 2.0f;
    const float y = size.height / 2.0f;
    const std::array<host::Vec3, 8> at{host::Vec3(0, y, 0),  host::Vec3(x, 0, 0),   host::Vec3(0, -y, 0),
                                       host::Vec3(-x, 0, 0), host::Vec3(x, y, 0),   host::Vec3(x, -y, 0),
                                       host::Vec3(-x, -y, 0), host::Vec3(-x, y, 0)};
    for (size_t i = 0; i < at.size() && i < Object().ChildCount(); ++i) {
      Object().Child(i).GetTransform().SetLocalPosition(at[i]);
    }
  }
};

// The breathing on the home screen: "Idling" starts it, "Force Disable" ends it. The rest
// state touches nothing, so whatever the breath left is put back by the game's start.
void AddIdleAnimator(host::SceneObject& idle) {
  const auto sine = [](float t) { return host::EaseValue(host::Ease::InOutSine, t); };
  auto rest = std::make_shared<host::AnimationClip>("Rest", 0.1f, true);
  auto breathing = std::make_shared<host::AnimationClip>("Breathing", 1.6f, true);
  const host::Vec3 inhaled(1.05f, 0.93f, 1.0f);
  breathing->LocalScale("", host::Vec3::One(), inhaled, 0.0f, 0.8f, sine)
      .LocalScale("", inhaled, host::Vec3::One(), 0.8f, 0.8f, sine);
  auto& animator = idle.AddComponent<host::ClipAnimator>();
  animator.AddState("Rest", rest).AddState("Breathing", breathing);
  animator.AddTransition({.from = "Rest", .to = "Breathing", .boolName = CharIdleHomeAnim::IDLING});
  animator.AddTransition({.from = "", .to = "Rest", .boolName = CharIdleHomeAnim::FORCE_DISABLE});
  animator.AddTransition(
      {.from = "Breathing", .to = "Rest", .boolName = CharIdleHomeAnim::IDLING, .boolValue = false});
  animator.SetBool(CharIdleHomeAnim::IDLING, false);
  animator.SetBool(CharIdleHomeAnim::FORCE_DISABLE, false);
}

// The expressions as pictures (assets/faces), white features the face's colour tints.
CharFaceExpressionView& AddFace(host::Scene& scene, host::SceneObject& parent) {
  host::SceneObject& face = MakeObject(scene, "Face", &parent);
  face.GetTransform().SetLocalPosition({0, 0.1f, 0});
  auto& renderer = AddPicture(face, FacePicture("happy"), kFaceColor, kCharOrder + 1);
  // Small characters keep the whole face on the body.
  face.AddComponent<CharFaceAdapterView>();
  auto& view = face.AddComponent<CharFaceExpressionView>();
  view.faceSprites = {
      {CharFaceExpressionView::FELICE, renderer.GetSprite()},
      {CharFaceExpressionView::OCCHIOLINO, FacePicture("wink")},
      {CharFaceExpressionView::ARRABBIATO, FacePicture("angry")},
      {CharFaceExpressionView::SCOMBUSSOLATO, FacePicture("upset")},
      {CharFaceExpressionView::SORPRESO, FacePicture("surprised")},
      {CharFaceExpressionView::SERIO, FacePicture("serious")},
      {CharFaceExpressionView::DETERMINATO, FacePicture("determined")},
      {CharFaceExpressionView::TRISTE, FacePicture("sad")},
  };
  return view;
}

// Body, shadow and face, inside the squash and the home breathing: the idle view's first
// child is the body that carries the shadow view. The worn skin dresses the body and the
// face through the character's dress view.
void BuildCharacterLook(host::Scene& scene, host::SceneObject& graphic, CharSkinDressView& dress) {
  host::SceneObject& squash = MakeObject(scene, "Squash", &graphic);
  squash.AddComponent<CharOnPlatformAnimView>();
  host::SceneObject& idle = MakeObject(scene, "Idle", &squash);

  host::SceneObject& body = MakeObject(scene, "Body", &idle);
  dress.body = &AddPicture(body, Square("char_body", kBodyPixels, 36.0f), kBodyColor, kCharOrder);
  body.AddComponent<CharBodyApdapterView>();
  host::SceneObject& shadow = MakeObject(scene, "Shadow", &body);
  AddPicture(shadow, Square("char_shadow", kBodyPixels, 36.0f), kCharShadow, kCharShadowOrder);
  // A slate shadow rather than black: the bounce of a park shows it at full alpha.
  body.AddComponent<Char3D_EffectView>().charShadowAlpha = kCharShadow;

  dress.face = &AddFace(scene, idle);
  AddIdleAnimator(idle);
  idle.AddComponent<CharIdleHomeAnim>();
}

// Eight sliced pieces around the character, invisible until a cut flashes them.
void BuildCutOutline(host::Scene& scene, host::SceneObject& graphic) {
  host::SceneObject& outline = MakeObject(scene, "CutOutline", &graphic);
  auto& view = outline.AddComponent<CharCutFeedbackView>();
  const float full = CharCutFeedbackView::MAX_EDGE_WIDTH;
  const std::array<std::pair<const char*, host::Vec2>, 8> pieces{{
      {"TopEdge", {full, kOutlinePixels}},
      {"RightEdge", {kOutlinePixels, full}},
      {"BottomEdge", {full, kOutlinePixels}},
      {"LeftEdge", {kOutlinePixels, full}},
      {"TopRightCorner", {kOutlinePixels, kOutlinePixels}},
      {"BottomRightCorner", {kOutlinePixels, kOutlinePixels}},
      {"BottomLeftCorner", {kOutlinePixels, kOutlinePixels}},
      {"TopLeftCorner", {kOutlinePixels, kOutlinePixels}},
  }};
  const host::SpritePtr bar = host::Sprite::Shape("cut_outline", host::ShapeKind::Rectangle, {kOutlinePixels, kOutlinePixels});
  for (const auto& [name, dimensions] : pieces) {
    host::SceneObject& piece = MakeObject(scene, name, &outline);
    auto& sliced = piece.AddComponent<host::SlicedSpriteRenderer>(bar);
    sliced.SetDimensions(dimensions);
    sliced.SetColor(host::Color(1, 1, 1, 0));
    sliced.SetSortingOrder(kOutlineOrder);
    view.pieces.emplace_back(&sliced);
  }
  outline.AddComponent<CutOutlineLayout>().OnCharSizeChanged(
      ::Size(GameConstants::CHAR_MAX_SIZE.x, GameConstants::CHAR_MAX_SIZE.y));
}

// The juice of a cut: one emitter per side (top, right, bottom, left), each spraying outwards.
void BuildCutJuice(host::Scene& scene, host::SceneObject& graphic) {
  host::SceneObject& juice = MakeObject(scene, "CutJuice", &graphic);
  const std::array<std::pair<const char*, float>, 4> sides{{{"Top", 0.0f}, {"Right", -90.0f}, {"Bottom", 180.0f},
                                                            {"Left", 90.0f}}};
  for (const auto& [name, turn] : sides) {
    host::SceneObject& side = MakeObject(scene, name, &juice);
    side.GetTransform().SetLocalEulerAngles({0, 0, turn});
    host::ParticleSettings spray = Burst(4, 12, {2.0f, 4.5f}, {0.05f, 0.2f}, {0.3f, 0.6f}, 40.0f);
    spray.gravityModifier = 0.3f;
    AddEmitter(side, spray, kBurstOrder);
  }
  juice.AddComponent<JuiceCharCutAnimView>();
}

// The growth: two square emitters and four star emitters below one that plays them all.
void BuildGrowBurst(host::Scene& scene, host::SceneObject& graphic) {
  host::SceneObject& burst = MakeObject(scene, "GrowBurst", &graphic);
  host::ParticleSettings parent = Burst(0, 0, {0.0f}, {0.0f}, {0.1f}, 0.0f);
  parent.bursts.clear();
  parent.maxParticles = 1;
  auto& growth = AddEmitter(burst, parent, kBurstOrder);
  const host::SpritePtr square = host::Sprite::Shape("grow_square", host::ShapeKind::Rectangle, {20, 20});
  for (int i = 0; i < CharGrowAnimView::SQUARES_PARTICLES; ++i) {
    host::ParticleSettings squares = Burst(8, 12, {3.0f, 6.0f}, {0.15f, 0.3f}, {0.4f, 0.8f}, 180.0f);
    squares.sprite = square;
    AddEmitter(MakeObject(scene, "Squares" + std::to_string(i), &burst), squares, kBurstOrder);
  }
  for (int i = 0; i < CharGrowAnimView::TOTAL_STARS_PARTICLE; ++i) {
    host::ParticleSettings stars = Burst(5, 8, {4.0f, 7.0f}, {0.08f, 0.18f}, {0.5f, 0.9f}, 180.0f);
    AddEmitter(MakeObject(scene, "Stars" + std::to_string(i), &burst), stars, kBurstOrder + 1);
  }
  burst.AddComponent<CharGrowAnimView>().GrowParticle = &growth;
}

// The tail behind the walking character: a particle stream and a ribbon. The ribbon lies
// on the background layer, under the zones and the character it starts from.
void BuildTail(host::Scene& scene, host::SceneObject& graphic) {
  host::SceneObject& tail = MakeObject(scene, "Tail", &graphic);
  tail.GetTransform().SetLocalEulerAngles({0, 0, 180.0f});  // streams downwards, behind the walk
  host::ParticleSettings stream;
  stream.looping = true;
  stream.playOnEnable = false;
  stream.duration = 1.0f;
  stream.startSpeed = host::MinMax(0.5f, 1.5f);
  stream.colorAtDeath = host::Color(1, 1, 1, 0);
  stream.sizeAtDeath = 0.2f;
  stream.maxParticles = 96;
  AddEmitter(tail, stream, kTailOrder);
  tail.AddComponent<CharTailAnimAdapterView>();

  host::SceneObject& trailObject = MakeObject(scene, "Trail", &graphic);
  auto& trail = trailObject.AddComponent<host::TrailRenderer>();
  trail.SetSortingLayerId(host::SortingLayers::kBackground);
  trail.SetWidths(1.2f, 0.0f);
  trail.SetColors(host::Color(kBodyColor.r, kBodyColor.g, kBodyColor.b, 0.5f),
                  host::Color(kBodyColor.r, kBodyColor.g, kBodyColor.b, 0));
  trail.SetMinVertexDistance(0.1f);
  trail.SetEnabled(false);  // on from a game's start to its loss
  trailObject.AddComponent<CharTailAnimView>();
}

// The walking character. The logic sizer stays the root's first child; the graphic holds
// the picture and its effects, with the loss puff as the first emitter below it.
host::SceneObject& BuildCharacter(host::Scene& scene) {
  host::SceneObject& root = MakeObject(scene, "Char");

  host::SceneObject& logic = MakeObject(scene, "LogicSizer", &root);
  logic.AddComponent<host::BoxCollider2D>().SetSize(GameConstants::CHAR_MAX_SIZE);
  logic.AddComponent<CharLogicSizerView>();
  // The watcher of a zone passed untapped; a loss only once the bottom edge is past the
  // zone's top, with no extra margin.
  MakeObject(scene, "LostParkingZone", &logic).AddComponent<LostParkingZoneMonos>().smallOffsetLose = 0.0f;

  host::SceneObject& graphic = MakeObject(scene, "GraphicSizer", &root);
  AddEmitter(MakeObject(scene, "Puff", &graphic), PuffSettings(), kBurstOrder + 1);
  auto& dress = root.AddComponent<CharSkinDressView>();
  BuildCharacterLook(scene, graphic, dress);
  BuildCutOutline(scene, graphic);
  BuildCutJuice(scene, graphic);
  BuildGrowBurst(scene, graphic);
  BuildTail(scene, graphic);
  dress.trail = graphic.FindChild("Trail")->GetComponent<host::TrailRenderer>();
  graphic.AddComponent<CharGraphicSizerView>();
  graphic.AddComponent<CharLoseAnimView>();

  host::SceneObject& collector = MakeObject(scene, "CoinCollector", &root);
  // The pick-up sparkle: the collector plays the particles of its first child.
  AddEmitter(MakeObject(scene, "PickSparkle", &collector), SparkleSettings(), kBurstOrder);
  auto& trigger = collector.AddComponent<host::BoxCollider2D>();
  trigger.SetSize(GameConstants::CHAR_MAX_SIZE);
  trigger.SetIsTrigger(true);
  collector.AddComponent<CoinsCollectorMonos>();

  MakeObject(scene, "Cutter", &root).AddComponent<CharCutterMonos>();
  MakeObject(scene, "Grower", &root).AddComponent<CharGrowerMonos>();
  // A developer hears a marker at each new piece; other builds never play it.
  root.AddComponent<PathWalker>().PathDevSound = true;
  root.AddComponent<CharMovementManager>();
  root.AddComponent<CharDirector>();
  // The skin loader joins the root with the economy (BuildMeta): one loader, one skin.
  return root;
}

// A shockwave ring, the size of the zone picture at scale 1.
host::SpriteRenderer& AddRing(host::SceneObject& object) {
  auto& ring = AddPicture(object,
                          host::Sprite::Shape("shockwave", host::ShapeKind::RoundedRectangle, kZonePixels, kZoneCorner, 8.0f),
                          kRingColor, kRingOrder);
  // The palette's platform outline colour, pooled rings included.
  object.AddComponent<ShockwaveColorTuningSetter>();
  return ring;
}

host::SceneObject& MakeZone(host::Scene& scene) {
  host::SceneObject& zone = scene.CreateObject("ParkingZone_E");
  // The picture (the first child) holds the platform drawn at its full size; the zone
  // scales it to the character's size, from nothing when it is spawned.
  host::SceneObject& picture = MakeObject(scene, "Picture", &zone);
  auto& shadow = AddPicture(MakeObject(scene, "Shadow", &picture), Square("zone_shadow", kZonePixels, kZoneCorner),
                           host::Color(0, 0, 0, 0.2f), kZoneShadowOrder);
  auto& bottom = AddPicture(MakeObject(scene, "Bottom", &picture), Square("zone_bottom", kZonePixels, kZoneCorner),
                           host::Color(0.33f, 0.38f, 0.52f, 1), kZoneBottomOrder);
  auto& inner = AddPicture(MakeObject(scene, "Interno", &picture), Square("zone_inner", kZonePixels, kZoneCorner),
                          host::Color(0.55f, 0.62f, 0.78f, 1), kZoneOrder);
  auto& edge = AddPicture(
      MakeObject(scene, "Contorno", &picture),
      host::Sprite::Shape("zone_outline", host::ShapeKind::RoundedRectangle, kZonePixels, kZoneCorner, 10.0f),
      host::Color(0.95f, 0.95f, 0.95f, 1), ParkingZoneMonos::DEFALUT_CONTORNO_SORTING_ORDER);

  // The rings of a perfect streak, hidden at scale 0 until a park sends them.
  host::SceneObject& spawner = MakeObject(scene, "ShockwavesSpawner", &zone);
  for (int i = 0; i < ParkingZoneMonos::MaxNumberOfShockwave; ++i) {
    host::SceneObject& ring = MakeObject(scene, "Ring" + std::to_string(i), &spawner);
    ring.GetTransform().SetLocalScale(host::Vec3::Zero());
    ring.AddComponent<ShockwaveView>().shockwaveSprite = &AddRing(ring);
  }
  spawner.AddComponent<ShockwavesSpawner>();
  // The platform follows the worn skin; the colours above stand until the first skin.
  bottom.Object().AddComponent<SpriteSkinWorldColorSetterView>().skinWorldColor = SkinWorldColor::PlatformBottom;
  inner.Object().AddComponent<SpriteSkinWorldColorSetterView>().skinWorldColor = SkinWorldColor::PlatformBody;
  edge.Object().AddComponent<SpriteSkinWorldColorSetterView>().skinWorldColor = SkinWorldColor::PlatformEdge;

  zone.AddComponent<host::BoxCollider2D>().SetSize(GameConstants::CHAR_MAX_SIZE);
  auto& monos = zone.AddComponent<ParkingZoneMonos>();
  monos.InternoSprite = &inner;
  monos.ContornoSprite = &edge;
  monos.shadow = &shadow;
  monos.bottom = &bottom;
  zone.AddComponent<MultipleSpriteAnimationView>();
  zone.AddComponent<ParkingZoneBlowAnimView>();
  return zone;
}

// The ring the pooled shockwave series spawns around a zone.
host::SceneObject& MakeShockwave(host::Scene& scene) {
  host::SceneObject& ring = scene.CreateObject("ShockWave");
  ring.AddComponent<ShockwaveView>().shockwaveSprite = &AddRing(ring);
  return ring;
}

host::SceneObject& MakeCoin(host::Scene& scene) {
  host::SceneObject& coin = scene.CreateObject("CoinInGp");
  coin.SetLayer(CoinsCollectorMonos::CoinsLayer);
  AddPicture(coin, host::Sprite::Shape("coin", host::ShapeKind::Circle, {60, 60}), host::Color(1.0f, 0.8f, 0.1f, 1),
            kCoinOrder);
  auto& collider = coin.AddComponent<host::BoxCollider2D>();
  collider.SetSize({0.6f, 0.6f});
  collider.SetIsTrigger(true);
  return coin;
}

void BuildZones(host::Scene& scene) {
  // Published before any zone's ring spawner starts: the spawners fetch it once, at start.
  MakeObject(scene, "ShockwaveTuning").AddComponent<ShockwaveTuning>();
  ParkingZonePond& pond = MakeObject(scene, "ParkingZonePond").AddComponent<ParkingZonePond>();
  pond.SetTemplate("ParkingZone_E", MakeZone);
  pond.SetTemplate("CoinInGp", MakeCoin);
  pond.SetTemplate("ShockWave", MakeShockwave);
  pond.Object().AddComponent<PondHolder>();
  host::SceneObject& platforms = MakeObject(scene, "Platforms");
  platforms.AddComponent<PlatformSpawnerMonom>();
  platforms.AddComponent<CoinsSpawner>();
}

// A record line across the road, hidden until its score is near: a thin bar over the
// zones and under the character.
host::SceneObject& RecordLine(host::Scene& scene, host::SceneObject& parent, const char* name, host::Color color) {
  host::SceneObject& line = MakeObject(scene, name, &parent);
  const host::Vec2 pixels{kBackgroundPieceSize.x * host::Sprite::kPixelsPerUnit, 8.0f};
  AddPicture(line, host::Sprite::Shape(std::string(name) + "_bar", host::ShapeKind::Rectangle, pixels), color,
             kRecordLineOrder);
  line.GetTransform().SetLocalScale(host::Vec3::Zero());
  return line;
}

// Today's record bursts confetti where the character crosses it.
host::ParticleSettings LineConfettiSettings() {
  host::ParticleSettings confetti = Burst(40, 56, {3.0f, 6.5f}, {0.1f, 0.2f}, {0.8f, 1.3f}, 70.0f);
  confetti.duration = 0.5f;
  confetti.coneRadius = 0.6f;
  confetti.gravityModifier = 0.6f;
  confetti.startColor = host::Color(1.0f, 0.42f, 0.62f, 1);
  confetti.startColorAlt = host::Color(0.3f, 0.78f, 1.0f, 1);
  confetti.colorAtDeath = host::Color(1, 1, 1, 0.3f);
  confetti.sizeAtDeath = 1.0f;
  confetti.sprite = host::Sprite::Shape("line_confetti", host::ShapeKind::Rectangle, {16, 10});
  return confetti;
}

// The three record lines under a parent at the origin (the daily line's passing check
// reads its height in the parent). Built before the character: on a game's start the
// best-score line hides itself before the first zones are spawned, so a low best score
// can still mark one of them.
void BuildRecordLines(host::Scene& scene) {
  host::SceneObject& root = MakeObject(scene, "RecordLines");
  host::SceneObject& daily = RecordLine(scene, root, "DailyRecordLine", host::Color(0.95f, 0.4f, 0.45f, 0.85f));
  AddEmitter(MakeObject(scene, "Confetti", &daily), LineConfettiSettings(), kBurstOrder);
  auto& dailyLine = daily.AddComponent<DailyRecordLineMonom>();
  host::SceneObject& average =
      RecordLine(scene, root, "AverageScoreLine", host::Color(0.3f, 0.5f, 0.85f, 0.6f));
  auto& averageLine = average.AddComponent<AverageScoreLineMonom>();
  auto& director = root.AddComponent<GPLinesDirector>();
  director.DailyRecordLine = &dailyLine;
  director.AverageScoreLine = &averageLine;

  host::SceneObject& best = RecordLine(scene, root, "BestScoreLine", host::Color(0.2f, 0.2f, 0.3f, 0.75f));
  host::SceneObject& label = MakeObject(scene, "Label", &best);
  label.GetTransform().SetLocalPosition({-5.0f, 0.32f, 0});
  auto& text = label.AddComponent<host::TextRenderer>();
  text.SetSize(0.42f);
  text.SetBold(true);
  text.SetColor(host::Color(0.2f, 0.2f, 0.3f, 1));
  text.SetAlignment(host::TextAlign::Start);
  text.SetMaxWidth(kScreenTextWidth);
  text.SetSortingOrder(kRecordLineOrder);
  best.AddComponent<BestScoreLineMonom>().text = &text;
}

void BuildSession(host::Scene& scene) {
  host::SceneObject& session = MakeObject(scene, "GameSession");
  MakeObject(scene, "StartGameManager", &session).AddComponent<StartGameManager>();
  MakeObject(scene, "GameLostManager", &session).AddComponent<GameLostManager>();
  MakeObject(scene, "GamePausedManager", &session).AddComponent<GamePausedManager>();
  MakeObject(scene, "GameResumedManager", &session).AddComponent<GameResumedManager>();
  session.AddComponent<GameSessionDirector>();
  session.AddComponent<GameEndRecorder>();
  // The application's running time, logged at quit.
  session.AddComponent<GameTimeTracker>();
  // The clean-up after a game, counted; memory here is released as it goes.
  MakeObject(scene, "Goptimizator").AddComponent<Goptimizator>();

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
  // Before the character: on a game's start the speed goes back to 1 before the zone
  // spawner, started by the character, reads its percentage.
  MakeObject(scene, "GameSpeedDirector").AddComponent<GameSpeedDirector>();
  BuildRecordLines(scene);
  host::SceneObject& character = BuildCharacter(scene);
  auto& follower = camera.AddComponent<CameraFollower>();
  follower.target = character.GetComponent<CharDirector>();
  // The road runs up the screen: the camera rides along y only and never sways with x.
  follower.followAxis.Set(false, true, false);
  MakeObject(scene, "CameraDirector").AddComponent<CameraDirector>();
  BuildZones(scene);
  BuildSession(scene);
  BuildHud(scene);
}

}  // namespace app::scene
