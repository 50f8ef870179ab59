#include "app/scene/hud_scene.h"

#include <string>

#include "app/scene/scene_parts.h"
#include "registry/pg_sig.h"
#include "gameplay/hud/gp_speed_shower_mediator.h"
#include "gameplay/hud/gp_speed_shower_view.h"
#include "gameplay/hud/new_record_view.h"
#include "gameplay/hud/park_result_feedback_view.h"
#include "gameplay/hud/tap_to_play_view.h"
#include "gameplay/views/confetti_explosion_view.h"
#include "host/loc/localization.h"
#include "host/loc/localized_text.h"
#include "host/log/log.h"
#include "host/render/particle_system.h"
#include "host/render/sorting_layers.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_renderer.h"
#include "host/tween/ease.h"
#include "navigation/juliet.h"

namespace app::scene {
namespace {

// Over the world, with the score texts: on the over-player layer, so the lose screen's
// shade (drawn over the world) leaves the record and the feedback in sight.
constexpr int kHudOrder = 100;

void OverPlayer(host::Renderer& renderer, int order) {
  renderer.SetSortingLayerId(host::SortingLayers::kOverPlayer);
  renderer.SetSortingOrder(order);
}
// Dark on the pale skies of the skins, as the score.
const host::Color kTextColor{0.2f, 0.2f, 0.3f, 1};
const host::Color kAccentColor{0.88f, 0.33f, 0.24f, 1};
const host::Color kGold{1.0f, 0.76f, 0.16f, 1};

host::TextRenderer& AddText(host::SceneObject& object, std::string text, float size, host::Color color,
                            bool bold = true) {
  auto& renderer = object.AddComponent<host::TextRenderer>();
  renderer.SetText(std::move(text));
  renderer.SetSize(size);
  renderer.SetColor(color);
  renderer.SetBold(bold);
  renderer.SetMaxWidth(kScreenTextWidth);
  OverPlayer(renderer, kHudOrder);
  return renderer;
}

// A world text in the current language: the term's text, kept up to date.
host::TextRenderer& AddTermText(host::SceneObject& object, const char* term, float size, host::Color color) {
  host::TextRenderer& text = AddText(object, host::Localization::Shared().Translate(term), size, color);
  object.AddComponent<host::LocalizedText>().SetTerm(term);
  return text;
}

host::SceneObject& Piece(host::Scene& scene, host::SceneObject& parent, const char* name, host::ShapeKind shape,
                         host::Vec2 pixels, host::Vec2 at, host::Color color, int order, float turn = 0.0f) {
  host::SceneObject& piece = MakeObject(scene, name, &parent);
  piece.GetTransform().SetLocalPosition({at.x, at.y, 0});
  piece.GetTransform().SetLocalEulerAngles({0, 0, turn});
  auto& sprite = piece.AddComponent<host::SpriteRenderer>(host::Sprite::Shape(name, shape, pixels, 10.0f));
  sprite.SetColor(color);
  OverPlayer(sprite, order);
  return piece;
}

// A crown of plain shapes: three peaks (squares turned on their corners, half hidden by
// the band) with a ball on each, on a band with gems. The band is the crown's own picture.
host::SpriteRenderer& BuildCrown(host::Scene& scene, host::SceneObject& parent) {
  using host::ShapeKind;
  host::SceneObject& crown = MakeObject(scene, "Crown", &parent);
  auto& band = crown.AddComponent<host::SpriteRenderer>(
      host::Sprite::Shape("crown_band", ShapeKind::RoundedRectangle, {170, 48}, 10.0f));
  band.SetColor(kGold);
  OverPlayer(band, kHudOrder + 1);
  struct Peak {
    const char* name;
    float x, side;
  };
  for (const Peak& peak : {Peak{"crown_peak_left", -0.6f, 56}, Peak{"crown_peak_middle", 0.0f, 70},
                           Peak{"crown_peak_right", 0.6f, 56}}) {
    const float half = peak.side * 0.7071f / host::Sprite::kPixelsPerUnit;  // half the diagonal
    Piece(scene, crown, peak.name, ShapeKind::RoundedRectangle, {peak.side, peak.side}, {peak.x, 0.2f}, kGold,
          kHudOrder, 45.0f);
    Piece(scene, crown, "crown_ball", ShapeKind::Circle, {26, 26}, {peak.x, 0.2f + half}, kGold, kHudOrder);
  }
  const host::Color gem{0.86f, 0.2f, 0.32f, 1};
  for (const float x : {-0.5f, 0.0f, 0.5f}) {
    Piece(scene, crown, "crown_gem", ShapeKind::Circle, {20, 20}, {x, 0.0f}, gem, kHudOrder + 2);
  }
  return band;
}

host::ParticleSettings ConfettiSettings() {
  host::ParticleSettings confetti;
  confetti.duration = 0.5f;
  confetti.looping = false;
  confetti.playOnEnable = false;
  confetti.rateOverTime = 0.0f;
  confetti.bursts.push_back({0.0f, 70, 90});
  confetti.startLifetime = host::MinMax(1.2f, 1.8f);
  confetti.startSpeed = host::MinMax(3.0f, 7.5f);
  confetti.startSize = host::MinMax(0.12f, 0.24f);
  confetti.startColor = host::Color(1.0f, 0.42f, 0.62f, 1);
  confetti.startColorAlt = host::Color(0.3f, 0.78f, 1.0f, 1);
  confetti.gravityModifier = 0.8f;
  confetti.coneAngle = 180.0f;
  confetti.coneRadius = 1.2f;
  confetti.colorAtDeath = host::Color(1, 1, 1, 0.3f);
  confetti.maxParticles = 100;
  confetti.sprite = host::Sprite::Shape("confetti", host::ShapeKind::Rectangle, {16, 10});
  return confetti;
}

// Where the score stood: the final score between a crown and its caption, with confetti.
// Each part is an object of its own below the view, so each punch moves that part alone.
void BuildNewRecord(host::Scene& scene, host::SceneObject& camera) {
  host::SceneObject& root = MakeObject(scene, "NewRecord", &camera);
  root.GetTransform().SetLocalPosition({0, 6.3f, 10});
  root.GetTransform().SetLocalScale(host::Vec3::Zero());
  host::SceneObject& scoreObject = MakeObject(scene, "Score", &root);
  auto& score = AddText(scoreObject, "0", 1.6f, kTextColor);
  score.GetTransform().SetLocalScale(host::Vec3::Zero());

  host::SpriteRenderer& crown = BuildCrown(scene, root);
  crown.GetTransform().SetLocalPosition({0, 1.45f, 0});
  host::SceneObject& captionObject = MakeObject(scene, "Caption", &root);
  captionObject.GetTransform().SetLocalPosition({0, -1.25f, 0});
  host::TextRenderer& caption = AddTermText(captionObject, "LoseScreen/NewRecord", 0.6f, kAccentColor);
  crown.GetTransform().SetLocalScale(host::Vec3::Zero());
  caption.GetTransform().SetLocalScale(host::Vec3::Zero());

  host::SceneObject& confettiObject = MakeObject(scene, "Confetti", &root);
  auto& confetti = confettiObject.AddComponent<host::ParticleSystem>(ConfettiSettings());
  OverPlayer(confetti, kHudOrder - 1);
  confettiObject.AddComponent<ConfettiExplosionView>().particle = &confetti;

  auto& view = root.AddComponent<NewRecordView>();
  view.scoreText = &score;
  view.ScoreGO = &score;
  view.TextGO = &caption;
  view.CrownGO = &crown;
  view.punchEase = host::Ease::OutQuad;
}

// The park feedback's place in the screens: each park of a game speaks through it (a
// perfect park says so, a good one clears it); the loss text stays while the lose screen
// is the one the player is on or comes back to (from the gift or the gacha), out of sight
// while another screen is in front; home forgets it and the next game starts without it
// (the view empties its text when it is switched on again).
class ParkFeedbackWiring : public host::Component {
 protected:
  void OnCreate() override {
    Juliet::TransitionEvent().Add(host::Event<Transit>::Handler::Bind<&ParkFeedbackWiring::OnTransit>(this));
    pgSIG::Char().CharParked.AddListener<&ParkFeedbackWiring::OnCharParked>(this);
  }
  void OnDestroy() override {
    Juliet::TransitionEvent().Remove(host::Event<Transit>::Handler::Bind<&ParkFeedbackWiring::OnTransit>(this));
    pgSIG::Char().CharParked.RemoveListener<&ParkFeedbackWiring::OnCharParked>(this);
  }

 private:
  host::SceneObject* Feedback() { return Object().ChildCount() > 0 ? &Object().Child(0) : nullptr; }

  void OnCharParked(ParkingInfoTO info) {
    host::SceneObject* feedback = Feedback();
    auto* view = feedback != nullptr ? feedback->GetComponent<ParkResultFeedbackView>() : nullptr;
    if (view != nullptr && feedback->ActiveInHierarchy()) view->OnPark(info.ParkingMode);
  }

  void OnTransit(Transit transit) {
    host::SceneObject* feedback = Feedback();
    if (feedback == nullptr) return;
    using S = Transit::State;
    if (transit.state == S::S1_CurrentWillBeHided && transit.current == IDUI::M::S4Lose) {
      Object().GetTransform().SetLocalScale(host::Vec3::Zero());
    } else if (transit.state == S::S8_NextWillBeShown && transit.next == IDUI::M::S4Lose) {
      Object().GetTransform().SetLocalScale(host::Vec3::One());
    } else if (transit.state == S::S8_NextWillBeShown && transit.next == IDUI::M::S1Home) {
      feedback->SetActive(false);
    } else if (transit.state == S::S8_NextWillBeShown && transit.next == IDUI::M::S2GP) {
      Object().GetTransform().SetLocalScale(host::Vec3::One());
      if (!feedback->ActiveSelf()) feedback->SetActive(true);
    }
  }
};

void BuildParkFeedback(host::Scene& scene, host::SceneObject& camera) {
  host::SceneObject& holder = MakeObject(scene, "ParkFeedbackHolder", &camera);
  // Between the best score and the first offer row, clear of both.
  holder.GetTransform().SetLocalPosition({0, 3.55f, 10});
  host::SceneObject& feedback = MakeObject(scene, "ParkFeedback", &holder);
  AddText(feedback, "", 1.0f, kAccentColor);
  feedback.AddComponent<ParkResultFeedbackView>();
  holder.AddComponent<ParkFeedbackWiring>();
}

// Between the home screen's Play button and the buttons below it, blinking while home is
// shown.
void BuildTapToPlay(host::Scene& scene, host::SceneObject& camera) {
  host::SceneObject& root = MakeObject(scene, "TapToPlay", &camera);
  root.GetTransform().SetLocalPosition({0, -5.75f, 10});
  host::SceneObject& text = MakeObject(scene, "Text", &root);
  AddTermText(text, "Home/TapToPlay", 0.6f, kTextColor).SetAlpha(0.0f);
  root.AddComponent<TapToPlayView>();
}

// The development read-out of the speed, in the top left corner; hidden unless a tuning
// session switches it on for games.
void BuildSpeedShower(host::Scene& scene, host::SceneObject& camera) {
  host::SceneObject& root = MakeObject(scene, "GPSpeedShower", &camera);
  root.GetTransform().SetLocalPosition({-5.0f, 9.0f, 10});
  host::SceneObject& speed = MakeObject(scene, "CurrentSpeed", &root);
  auto& speedText = AddText(speed, "", 0.35f, kTextColor, false);
  speedText.SetAlignment(host::TextAlign::Start);
  host::SceneObject& percentage = MakeObject(scene, "SpeedPercentage", &root);
  percentage.GetTransform().SetLocalPosition({0, -0.45f, 0});
  auto& percentageText = AddText(percentage, "", 0.35f, kTextColor, false);
  percentageText.SetAlignment(host::TextAlign::Start);
  auto& view = root.AddComponent<GPSpeedShowerView>();
  view.currentSpeedText = &speedText;
  view.speedPercentageText = &percentageText;
  view.toggler4OnlyGPActivation = false;
  root.AddComponent<GPSpeedShowerMediator>();
}

}  // namespace

void BuildHud(host::Scene& scene) {
  host::SceneObject* camera = scene.FindObjectByName("Main Camera");
  if (camera == nullptr) {
    host::Log::Warning("No main camera in the scene: no gameplay HUD");
    return;
  }
  BuildNewRecord(scene, *camera);
  BuildParkFeedback(scene, *camera);
  BuildTapToPlay(scene, *camera);
  BuildSpeedShower(scene, *camera);
}

}  // namespace app::scene
