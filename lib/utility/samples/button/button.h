/*
 * Holds the settings and state of a button that can be touched or focused by a controller.
 * Subclasses supply the effect by overriding Clicked and InvalidClicked, while input handlers,
 * setters and the per-frame Tick work on the shared flags. Focus is a flag on each button, handed
 * along the four neighbour links by TransferControl.
 */
#pragma once

#include <optional>
#include <string>

#include "host/math/color.h"
#include "host/math/vec3.h"
#include "host/scene/ref.h"
#include "lib/utility/runtime/time/pasr_timer.h"
#include "lib/utility/samples/input/input_manager.h"

namespace host {
class Camera;
class Collider;
}

namespace Kovra::Examples {
class SoundEmitter;
}

namespace Kovra::Examples::Button {

// An on-screen button: a touch must hit its collider through its camera; press and
// release animate with two envelopes; the sprite name follows the state.
class Button : public Kovra::Examples::Tappel::InputReceiver {
 public:
  using ActionType = Kovra::Examples::Tappel::ControllerActionType;

  // Base of the names below, which are built from it on first use.
  std::string buttonSpriteName;
  std::string buttonHi, buttonHiFlash, buttonHiGrey, buttonHiPressed, buttonHiPressedFlash, buttonHiPressedGrey,
      buttonHiToggle, defaultButton, buttonFlash, buttonGrey, buttonPressed, buttonPressedFlash, buttonPressedGrey,
      buttonToggle;
  // The name chosen for the current state; SetSpriteName only stores it here.
  std::string lastUsedSpriteName;
  bool androidBackButton = false;
  // When false, a completed click leaves the button down and refusing touches until Reset.
  bool autoPopBack = true;
  bool useSpriteNames = true;
  bool useBackgroundTint = false;
  bool useScaling = false;
  host::Color normalColor{113 / 255.0f, 223 / 255.0f, 1, 0};
  host::Color isPressedColor{113 / 255.0f, 223 / 255.0f, 1, 0};
  host::Color invalidColor{1, 1, 1, 0};
  host::Color isSelectedColor{113 / 255.0f, 223 / 255.0f, 1, 1};
  host::Vec3 normalScale{1, 1, 1};
  host::Vec3 pressedScale{1, 1, 1};
  host::Vec3 selectedScale{1.05f, 1.05f, 1.05f};
  host::Ref<host::SceneObject> scaleTarget;  // the object whose scale follows the state
  bool flash = false;
  bool invalid = false;
  bool toggle = false;
  host::Ref<Button> controllerUp;
  host::Ref<Button> controllerDown;
  host::Ref<Button> controllerLeft;
  host::Ref<Button> controllerRight;
  // When true, controller input that this button makes no use of is reported as unhandled.
  bool passthroughUncapturedControllerInput = false;
  host::Ref<host::Camera> cameraButton;
  host::Ref<host::Collider> colliderButton;
  // Recomputed each Tick if useBackgroundTint is set; the button itself does not apply it to
  // anything.
  host::Color targetTint;
  host::Vec3 targetScale{1, 1, 1};

  // Called after the press state has been cleared, except from Back, which involves no press.
  virtual void Clicked() {}
  virtual void InvalidClicked() {}
  virtual bool IsPlatformIOS() const { return false; }

  bool DragStart(host::Vec2 position) override;
  bool DragEnd(host::Vec2 position, bool cancelled) override;
  bool Action(ActionType type, int32_t controllerIndex, float value) override;
  bool Back(bool exit) override;

  bool IsPressed() const { return isPressed; }
  bool IsControllerInputActive() const { return controllerInputActive; }
  int32_t EnableInputCount() const { return enableInput; }
  void SetLocalPosition(host::Vec3 position);
  void SetupColliderButton() {}
  void Pressed(bool pressed);
  void InitialiseSpriteNames();
  void SetSpriteName();
  void UpdateState();
  void SetControllerInputActive(bool active);
  void ResetControllerInput() { SetControllerInputActive(false); }
  // Counts instead of switching: input works while the count is above 0. From the initial 1, two
  // disables give -1, and two enables are needed to bring it back.
  void EnableInput(bool enable) { enableInput += enable ? 1 : -1; }
  bool TransferControl(Button* other);
  void Reset() { isClicked = false; }
  void SetFlash(bool value);
  void SetInvalid(bool value);
  void SetToggle(bool value);
  void SetTargetBackgroundTint();
  void SetTargetScale();
  void Tick(float deltaTime, float unscaledDeltaTime);

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override { DeregisterWithInputManager(); }
  void OnUpdate() override;

 private:
  bool Hit(host::Vec2 position) const;
  void Release();
  void Play(const char* which);

  bool initialisedSpriteNames = false;
  float flashTimer = 0;
  // The current flash phase, flipped by Tick; true selects the "-flash" sprite names.
  bool flashState = false;
  bool isPressed = false;
  bool isClicked = false;
  Kovra::Timex::PasrTimer pressTimer{0, 0, 0, 0.05f};
  Kovra::Timex::PasrTimer releaseTimer{0, 0, 0, 0.08f};
  // Resting position, from which the press offset is measured.
  host::Vec3 initialPosition{0, 0, 0};
  host::Vec3 pressVector{0, 0, 0};
  host::Vec3 pressScale{1, 1, 1};
  int32_t enableInput = 1;
  host::Ref<Kovra::Examples::SoundEmitter> soundEmitter;
  // Whether this button has the controller focus. It gates Action, the highlighted names and the
  // selected tint and scale.
  bool controllerInputActive = false;
};

}  // namespace Kovra::Examples::Button
