/*
 * Turns touches, controller input and the back key into clicks, and keeps the button's look in
 * step with its state. DragStart or a controller press goes through Pressed(true); the matching
 * end goes through Pressed(false) and then Release, which picks Clicked or InvalidClicked. Pressed
 * is the one place that changes isPressed after start-up, so sound and sprite name follow from it.
 * Tick then runs the press and release timers, the flashing, the tint and the scaling from that
 * shared state. OnStart must run first, as it finds the camera and records the resting position.
 */
#include "lib/utility/samples/button/button.h"

#include <cmath>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/physics/raycast_hit.h"
#include "host/render/box_collider.h"
#include "host/render/camera.h"
#include "host/scene/scene.h"
#include "host/scene/transform.h"
#include "lib/utility/samples/sound/sound_emitter.h"

namespace Kovra::Examples::Button {
namespace {

// How far in front of its camera a button still takes a touch.
constexpr float kHitReach = 100.0f;

// The first active camera with the tag wins; later matches are ignored. Null if there is none.
host::Camera* CameraTagged(const host::Scene& scene, std::string_view tag) {
  host::Camera* found = nullptr;
  for (host::Camera* camera : scene.FindAllActive<host::Camera>())
    if (found == nullptr && camera->Object().Tag() == tag) found = camera;
  return found;
}

}  // namespace

void Button::OnStart() {
  soundEmitter = SoundEmitter::instance;
  pressTimer = Kovra::Timex::PasrTimer(0, 0, 0, 0.05f);
  releaseTimer = Kovra::Timex::PasrTimer(0, 0, 0, 0.08f);
  pressScale = {1, 1, 1};
  pressVector = {0, 0, 0};
  isClicked = false;
  // Tick writes positions relative to this one, so a later move has to go through
  // SetLocalPosition, which updates both.
  initialPosition = GetTransform().LocalPosition();
  if (useScaling && scaleTarget) scaleTarget->GetTransform().SetLocalScale(normalScale);
  isPressed = false;
  // A camera set beforehand is kept. Otherwise the parent is tried, then the grandparent, and last
  // an active camera tagged "CameraUI".
  if (cameraButton == nullptr) {
    if (host::SceneObject* parent = Object().Parent()) {
      cameraButton = parent->GetComponent<host::Camera>();
      if (cameraButton == nullptr && parent->Parent() != nullptr)
        cameraButton = parent->Parent()->GetComponent<host::Camera>();
    }
    if (cameraButton == nullptr) cameraButton = CameraTagged(GetScene(), "CameraUI");
  }
  if (useSpriteNames) SetSpriteName();
}

void Button::OnEnable() {
  targetTint = normalColor;
  RegisterWithInputManager(INT32_MIN);
}

void Button::OnUpdate() {
  host::Engine* engine = host::Engine::TryCurrent();
  Tick(engine != nullptr ? engine->Time().DeltaTime() : 0.0f,
       engine != nullptr ? engine->Time().UnscaledDeltaTime() : 0.0f);
}

// Any name other than the three tested plays the transfer sound. Without an emitter the button is
// silent.
void Button::Play(const char* which) {
  if (!soundEmitter) return;
  const std::string name(which);
  if (name == "down") soundEmitter->playClip(soundEmitter->sound_buttonDown, 1);
  else if (name == "up") soundEmitter->playClip(soundEmitter->sound_buttonUp, 1);
  else if (name == "invalid") soundEmitter->playClip(soundEmitter->sound_buttonInvalid, 1);
  else soundEmitter->playClip(soundEmitter->sound_buttonTransferControl, 1);
}

// Without a camera or a collider nothing can be hit, so touches are refused.
bool Button::Hit(host::Vec2 position) const {
  if (cameraButton == nullptr || colliderButton == nullptr) return false;
  host::RaycastHit hit;
  return colliderButton->Raycast(cameraButton->ScreenPointToRay({position.x, position.y, 0}), kHitReach, hit);
}

bool Button::DragStart(host::Vec2 position) {
  if (cameraButton == nullptr)
    host::Log::Error("ERROR: Button:" + Object().Name() + " does not have a camera set.");
  // isClicked blocks a button that does not pop back until Reset is called.
  if (isClicked || !Object().ActiveInHierarchy() || enableInput <= 0) return false;
  if (!Hit(position)) return false;
  Pressed(true);
  pressTimer.Reset();
  return true;
}

// isClicked is set before the handler runs, so a handler that calls Reset makes the button usable
// again at once.
void Button::Release() {
  if (!autoPopBack) isClicked = true;
  if (invalid)
    InvalidClicked();
  else
    Clicked();
}

// The position is ignored: letting go outside the collider still clicks. A cancelled drag pops the
// button back without a click.
bool Button::DragEnd(host::Vec2, bool cancelled) {
  if (enableInput <= 0) return false;
  Pressed(false);
  releaseTimer.Reset();
  if (cancelled) return false;
  Release();
  return true;
}

// Goes straight to Clicked, without press state, sound or timers.
bool Button::Back(bool) {
  if (enableInput < 1 || !androidBackButton) return false;
  Clicked();
  return true;
}

bool Button::Action(ActionType type, int32_t, float value) {
  if (enableInput < 1 || !controllerInputActive) return false;
  // A value of 1, within a millionth, counts as a press; any other value, 0.5 as well as 0, takes
  // the release path below.
  if (std::fabs(value - 1.0f) < 1e-6f) {
    if (type == ActionType::Action) {
      Pressed(true);
      pressTimer.Reset();
      return true;
    }
    // Directions do nothing on the press itself; focus moves on their release. The press is still
    // consumed unless passthrough is set.
    return !passthroughUncapturedControllerInput;
  }
  if (type == ActionType::Action && isPressed) {
    Pressed(false);
    releaseTimer.Reset();
    Release();
    return true;
  }
  bool moved = false;
  switch (type) {
    case ActionType::Up: moved = TransferControl(controllerUp.Get()); break;
    case ActionType::Down: moved = TransferControl(controllerDown.Get()); break;
    case ActionType::Left: moved = TransferControl(controllerLeft.Get()); break;
    case ActionType::Right: moved = TransferControl(controllerRight.Get()); break;
    default: break;
  }
  // With passthrough on, input that moved nothing is left for other receivers; with it off, the
  // focused button consumes it.
  return passthroughUncapturedControllerInput ? moved : true;
}

void Button::SetLocalPosition(host::Vec3 position) {
  GetTransform().SetLocalPosition(position);
  initialPosition = position;
}

// The clip names are kept as the sounds were authored: a press plays the "up" clip and a
// release the "down" one.
void Button::Pressed(bool pressed) {
  // Sound plays only on a real change. Callers use Pressed(isPressed) to refresh the sprite name
  // silently.
  if (pressed != isPressed) {
    if (isPressed)
      Play("down");
    else
      Play(invalid ? "invalid" : "up");
  }
  isPressed = pressed;
  if (useSpriteNames) SetSpriteName();
}

// SetSpriteName runs this once, on first need. A base name of "play" gives "play-hi-pressed" and
// so on; changing buttonSpriteName later has no effect until this is called again.
void Button::InitialiseSpriteNames() {
  if (useSpriteNames) {
    const std::string& b = buttonSpriteName;
    buttonHi = b + "-hi";
    buttonHiFlash = b + "-hi-flash";
    buttonHiGrey = b + "-hi-grey";
    buttonHiPressed = b + "-hi-pressed";
    buttonHiPressedFlash = b + "-hi-pressed-flash";
    buttonHiPressedGrey = b + "-hi-pressed-grey";
    buttonHiToggle = b + "-hi-toggle";
    defaultButton = b;
    buttonFlash = b + "-flash";
    buttonGrey = b + "-grey";
    buttonPressed = b + "-pressed";
    buttonPressedFlash = b + "-pressed-flash";
    buttonPressedGrey = b + "-pressed-grey";
    buttonToggle = b + "-toggle";
  }
  initialisedSpriteNames = true;
}

// Picks the name by priority: flashing, invalid, toggle, plain. The "-hi" variants need both focus
// on this button and a controller in use. The result is left in lastUsedSpriteName.
void Button::SetSpriteName() {
  if (!initialisedSpriteNames) InitialiseSpriteNames();
  // No manager means no controller in use.
  const bool highlighted = Tappel::InputManager::inst != nullptr && Tappel::InputManager::inst->IsControllerInUse() &&
                           controllerInputActive;
  const bool flashing = !invalid && !toggle && flashState;
  const std::string* name = nullptr;
  if (!isPressed) {
    if (flashing) name = highlighted ? &buttonHiFlash : &buttonFlash;
    else if (invalid) name = highlighted ? &buttonHiGrey : &buttonGrey;
    else if (toggle) name = highlighted ? &buttonHiToggle : &buttonToggle;
    else name = highlighted ? &buttonHi : &defaultButton;
  } else {
    // A pressed toggle has no name of its own and uses the plain pressed one.
    if (flashing) name = highlighted ? &buttonHiPressedFlash : &buttonPressedFlash;
    else if (invalid) name = highlighted ? &buttonHiPressedGrey : &buttonPressedGrey;
    else name = highlighted ? &buttonHiPressed : &buttonPressed;
  }
  if (lastUsedSpriteName != *name) lastUsedSpriteName = *name;
}

void Button::UpdateState() {
  if (useSpriteNames) SetSpriteName();
}

void Button::SetControllerInputActive(bool active) {
  controllerInputActive = active;
  // Losing focus while held pops the button back without a click.
  if (!active && isPressed) {
    releaseTimer.Reset();
    Pressed(false);
  }
  if (useSpriteNames) SetSpriteName();
}

bool Button::TransferControl(Button* other) {
  if (!controllerInputActive || other == nullptr) return false;
  // An inactive neighbour swallows the input: true is returned, but focus stays here.
  if (!other->Object().ActiveSelf()) return true;
  // Both flags change before the matching Pressed call, since that call rebuilds the sprite name
  // from them.
  controllerInputActive = false;
  Pressed(isPressed);
  other->controllerInputActive = true;
  other->Pressed(other->isPressed);
  Play("transfer");
  return true;
}

void Button::SetFlash(bool value) {
  flash = value;
  flashState = false;
  if (useSpriteNames) SetSpriteName();
}

void Button::SetInvalid(bool value) {
  invalid = value;
  if (useSpriteNames) SetSpriteName();
}

void Button::SetToggle(bool value) {
  if (value == toggle) return;
  toggle = value;
  Pressed(isPressed);
}

// Focus outranks invalid here, so a focused invalid button gets isSelectedColor.
void Button::SetTargetBackgroundTint() {
  targetTint = isPressed ? isPressedColor
               : controllerInputActive ? isSelectedColor
               : invalid ? invalidColor
                         : normalColor;
}

void Button::SetTargetScale() {
  targetScale = isPressed ? pressedScale : controllerInputActive ? selectedScale : normalScale;
}

void Button::Tick(float dt, float du) {
  host::Transform& own = GetTransform();
  if (isPressed && !pressTimer.isFinished()) {
    // Press uses one minus the timer value and release the value itself, so the two run the same
    // blend in opposite directions.
    const float v = 1 - pressTimer.Tick(dt);
    own.SetLocalScale(host::Vec3::LerpUnclamped(host::Vec3(1, 1, 1), pressScale, v));
    own.SetLocalPosition(initialPosition + pressVector * v);
  }
  // While isClicked holds, the release timer is not advanced, so the button stays down until
  // Reset.
  if (!isClicked && !releaseTimer.isFinished()) {
    const float v = releaseTimer.Tick(dt);
    own.SetLocalScale(host::Vec3::LerpUnclamped(host::Vec3(1, 1, 1), pressScale, v));
    own.SetLocalPosition(initialPosition + pressVector * v);
  }
  if (flash && !invalid) {
    // Counts down at 3 per second, so the phase flips about every third of a second. With frames
    // of 0.1 s it goes 1, 0.7, 0.4, 0.1, -0.2 and flips on the fourth.
    flashTimer -= dt * 3;
    if (flashTimer <= 0) {
      flashTimer = 1;
      flashState = !flashState;
      if (useSpriteNames) SetSpriteName();
    }
  }
  if (useBackgroundTint) SetTargetBackgroundTint();
  if (useScaling && scaleTarget) {
    SetTargetScale();
    host::Transform& scaled = scaleTarget->GetTransform();
    // Uses unscaled time, so scaling goes on while game time is slowed or paused, at up to 2 units
    // per second.
    scaled.SetLocalScale(host::Vec3::MoveTowards(scaled.LocalScale(), targetScale, 2 * du));
  }
}

}  // namespace Kovra::Examples::Button
