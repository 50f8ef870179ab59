#pragma once

#include "host/scene/ref.h"
#include "registry/types/free_gift_ui_area.h"
#include "host/scene/component.h"
#include "navigation/transit.h"

class FreeGiftScreenUIInfUnit;
namespace host {
class Transform;
class SceneObject;
}  // namespace host

// Switches the gift screen between its part before the box is opened (back and get-gift
// buttons, an invisible full-screen button) and its part after (the double-coins row by
// chance, then the lower panel).
class FreeGiftUIAreaView : public host::Component {
 public:
  static constexpr float EPSILON = 0.001f;
  static constexpr int32_t EnterWall = 264050;

  host::Ref<host::Transform> PreOpenBackButton;
  host::Ref<host::Transform> PreOpenGetGiftButton;
  host::Ref<host::SceneObject> InvisibleBigButton;
  float del4EnteringDoubleCoinsRils = 0.6f;
  float chans4Double = 0.8f;
  host::Ref<host::SceneObject> uiPreOpenGift;
  host::Ref<host::SceneObject> uiPostOpenGift;
  host::Ref<FreeGiftScreenUIInfUnit> freeGiftScreenUIInfView;
  bool check4HideState = false;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OnToggle(bool activate, FreeGiftUIArea area);
  void OnTransition(Transit transit);
  void OnPermissionTransition(Transit transit);
  void SetInitialState();
  void ShowPreOpen();
  void OnBoxEntered();
  void HidePreOpen();
  void ShowPostOpen();
  void HidePostOpen();
  float OverlayDelay(bool withVideo) const;
  void HoldButtonsAtZero();

  bool listeningForPermission = false;
};
