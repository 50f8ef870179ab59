#include <memory>
#include <string_view>

#include "app/scene/scene_parts.h"
#include "app/scene/scene_views.h"
#include "gameplay/park/parking_mode_checker_monos.h"
#include "gameplay/speed/game_speed_director.h"
#include "host/render/animation_clip.h"
#include "host/render/box_collider_2d.h"
#include "host/render/clip_animator.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/ref.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "ui/tutorial/tutorial_circles.h"
#include "ui/tutorial/tutorial_manager_monom.h"
#include "ui/tutorial/tutorial_views.h"

namespace app::scene {
namespace {

// In front of the character and the zones, behind the score texts.
constexpr int kFingerOrder = 60;
// Across the whole road, thin enough that the stop lands where the lesson wants it.
constexpr host::Vec2 kTriggerSize{40.0f, 0.1f};
const host::Color kCurtainColor{0.1f, 0.1f, 0.16f, 0.6f};
const host::Color kFingerColor{0.2f, 0.2f, 0.3f, 1};
// The lesson's panel, and the room its texts keep from its sides: past the rounded
// corners, so a long line in any language stays clear of the edge.
constexpr host::Vec2 kCurtainSize{1000, 380};
constexpr float kCurtainInset = 56.0f;
// Inside the inset, the counter's line at the foot and the lesson's text above it.
constexpr float kCountHeight = 56.0f;
constexpr float kCountGap = 12.0f;

// The resource "TutorialTrigger": a wide trigger at x 0 the character stops on.
void CreateTrigger(host::SceneObject& parent, host::Vec3 worldPosition) {
  host::SceneObject& trigger = MakeObject(parent.GetScene(), "TutorialTrigger", &parent);
  trigger.GetTransform().SetPosition(host::Vec3(0, worldPosition.y, worldPosition.z));
  auto& collider = trigger.AddComponent<host::BoxCollider2D>();
  collider.SetSize(kTriggerSize);
  collider.SetIsTrigger(true);
  trigger.AddComponent<TutorialTriggerView>();
  trigger.AddComponent<TutorialTriggerContact>();
}

// The resource "Circle": one pulse around the fingerprint, drawn just behind it.
host::SceneObject& CreateCircle(host::SceneObject* parent) {
  host::SceneObject& circle = MakeObject(parent->GetScene(), "Circle", parent);
  auto& sprite = circle.AddComponent<host::SpriteRenderer>(
      host::Sprite::Shape("tutorial_circle", host::ShapeKind::Circle, {160, 160}, 0.0f, 10.0f));
  sprite.SetColor(host::Color(1, 1, 1, 0));
  sprite.SetSortingOrder(kFingerOrder - 1);
  circle.AddComponent<TutorialCircleView>();
  return circle;
}

// The circles pulse around the fingerprint exactly while a lesson's curtain is in: they
// start when the curtain has entered and stop as it starts to leave.
class CurtainCirclesBinding : public host::Component, public host::AnimationEventReceiver {
 public:
  host::Ref<TutorialCircleSpawner> circles;

  void OnAnimationEvent(std::string_view operation) override {
    TutorialCircleSpawner* spawner = circles.Get();
    if (spawner == nullptr) return;
    if (operation == "OnCourtainEnteredInScene") {
      spawner->StarSpawning();
    } else if (operation == "OnCourtainExit" || operation == "OnCourtainExitFromScene") {
      spawner->StopSpawning();
    }
  }
};

TutorialStage MakeStage() {
  TutorialStage stage;
  stage.CurrentZone = []() -> std::optional<TutorialStage::ZoneSpan> {
    const std::optional<Rectangle> zone = ParkingModeCheckerMonos::CurrentZoneRectangle();
    if (!zone) return std::nullopt;
    return TutorialStage::ZoneSpan{zone->Y, zone->Height};
  };
  stage.CreateTrigger = CreateTrigger;
  stage.PauseGameSpeed = [] { GameSpeedDirector::me()->Pause(); };
  stage.ResumeGameSpeed = [] { GameSpeedDirector::me()->Resume(); };
  return stage;
}

// The curtain's slides: its visual root grows in and shrinks away; each slide's end tells
// the curtain, which releases the wall the tutorial waits on.
void AddCurtainAnimator(host::SceneObject& curtain) {
  auto hidden = std::make_shared<host::AnimationClip>("Hidden", 0.1f, true);
  hidden->LocalScale("Visu", host::Vec3::Zero(), host::Vec3::Zero(), 0, 0.1f);
  auto enter = std::make_shared<host::AnimationClip>("Enter", 0.3f);
  enter->LocalScale("Visu", host::Vec3::Zero(), host::Vec3::One(), 0, 0.3f).AddEndEvent("OnCourtainEnteredInScene");
  auto shown = std::make_shared<host::AnimationClip>("Shown", 0.1f, true);
  shown->LocalScale("Visu", host::Vec3::One(), host::Vec3::One(), 0, 0.1f);
  auto exit = std::make_shared<host::AnimationClip>("Exit", 0.25f);
  exit->LocalScale("Visu", host::Vec3::One(), host::Vec3::Zero(), 0, 0.25f)
      .AddEvent(0, "OnCourtainExit")
      .AddEndEvent("OnCourtainExitFromScene");
  auto& animator = curtain.AddComponent<host::ClipAnimator>();
  animator.AddState("Hidden", hidden).AddState("Enter", enter).AddState("Shown", shown).AddState("Exit", exit);
  animator.AddTransition({.to = "Enter", .trigger = "EnterInSceneTrigger"});
  animator.AddTransition({.from = "Enter", .to = "Shown", .atEnd = true});
  animator.AddTransition({.to = "Exit", .trigger = "ExitFromSceneTrigger"});
  animator.AddTransition({.from = "Exit", .to = "Hidden", .atEnd = true});
}

// A text on the curtain, in its own box between `bottom` and `top` (the panel's centre
// is 0), that never takes the tap meant for the game behind it.
host::UIText& CurtainText(host::Scene& scene, host::SceneObject& parent, const char* name, float bottom, float top,
                          float size) {
  host::SceneObject& object = MakeDormant(scene, name, &parent);
  Rect(object, {0, (bottom + top) / 2}, {kCurtainSize.x - 2 * kCurtainInset, top - bottom});
  auto& text = object.AddComponent<host::UIText>(std::string());
  text.SetFontSize(size);
  text.SetBold(true);
  text.SetColor(host::Color::White());
  text.SetRaycastTarget(false);
  return text;
}

// The fingerprint rides with the camera over the lower road, where the player taps; dark,
// so its blink shows on the pale skies.
TutorialCircleSpawner& BuildFingerprint(host::Scene& scene) {
  host::SceneObject& finger = MakeObject(scene, "FingerPrint", scene.FindObjectByName("Main Camera"));
  finger.GetTransform().SetLocalPosition({0, -3.2f, 10});
  auto& sprite = finger.AddComponent<host::SpriteRenderer>(
      host::Sprite::Shape("tutorial_finger", host::ShapeKind::Circle, {110, 110}));
  // Hidden until a lesson's curtain is in; the curtain blinks it from there.
  sprite.SetColor(host::Color(kFingerColor.r, kFingerColor.g, kFingerColor.b, 0));
  sprite.SetSortingOrder(kFingerOrder);
  auto& circles = finger.AddComponent<TutorialCircleSpawner>();
  circles.CircleTemplate = CreateCircle;
  return circles;
}

}  // namespace

void BuildTutorial(host::Scene& scene, host::SceneObject& canvas) {
  TutorialCircleSpawner& circles = BuildFingerprint(scene);

  host::SceneObject& curtain = MakeDormant(scene, "TutorialCurtain", &canvas);
  FullScreen(curtain);
  host::SceneObject& visu = MakeObject(scene, "Visu", &curtain);
  // Low on the screen: the score sits at the top and the zone and character in between.
  Rect(visu, {0, -680}, kCurtainSize);
  auto& panel = visu.AddComponent<host::UIImage>(
      host::Sprite::Shape("tutorial_curtain", host::ShapeKind::RoundedRectangle, kCurtainSize, 48.0f));
  panel.SetColor(kCurtainColor);
  panel.SetRaycastTarget(false);
  visu.GetTransform().SetLocalScale(host::Vec3::Zero());

  const float foot = -kCurtainSize.y / 2 + kCurtainInset;
  const float countTop = foot + kCountHeight;
  host::UIText& lesson =
      CurtainText(scene, visu, "TutorialText", countTop + kCountGap, kCurtainSize.y / 2 - kCurtainInset, 64.0f);
  lesson.Object().AddComponent<TutorialTextView>();
  Wake(lesson.Object());
  host::UIText& count = CurtainText(scene, visu, "TutorialCount", foot, countTop, 48.0f);
  count.Object().AddComponent<TutorialCountView>();
  Wake(count.Object());

  AddCurtainAnimator(curtain);
  curtain.AddComponent<TutorialView>().fingerPrint = &circles.Object();
  curtain.AddComponent<CurtainCirclesBinding>().circles = &circles;
  Wake(curtain);

  host::SceneObject& manager = MakeDormant(scene, "TutorialManager");
  manager.AddComponent<TutorialManagerMonom>().Stage = MakeStage();
  Wake(manager);
}

}  // namespace app::scene
