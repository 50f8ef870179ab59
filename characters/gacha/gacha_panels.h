#pragma once

#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/tween/ease.h"
#include "navigation/i_unit.h"

namespace host {
class Transform;
class UIText;
}  // namespace host

// A gacha panel the screen flow enters and leaves as an overlay; its bridges are the
// screen's.
class GachaPanelBase : public host::Component, public IUnit {
 public:
  void EnableBridges() override {}
  void DisableBridges() override {}

 protected:
  void OnDestroy() override;
  host::Transform& Panel();
};

// The upper panel and the pre-prize lower panel: they pop in and out; any mode but the
// animated one is carried out at once.
class GachaPoppingPanel : public GachaPanelBase {
 public:
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
};

class Gacha_UI_SUP_View : public GachaPoppingPanel {
 public:
  IDUI ID() const override { return IDUI::Indies::GachaUI_Sup; }

 protected:
  void OnCreate() override;
};

class Gacha_UI_INF_PrePrizeView : public GachaPoppingPanel {
 public:
  IDUI ID() const override { return IDUI::Indies::GachaUI_InfPre; }

 protected:
  void OnCreate() override;
};

// The base of the post-prize panels.
class Gacha_UI_INF_View : public GachaPanelBase {
 public:
  float inDuration = 0.5f;
  float outDuration = 0.1f;
  host::Ease inEase = host::Ease::OutBack;
  host::Ease outEase = host::Ease::InQuad;
  host::Ref<host::Transform> upBound;
  host::Ref<host::Transform> downBound;

 protected:
  void OnCreate() override;
  float upY = 0;
  float downY = 0;
};

// The continue panel slides up into view and down out of it.
class GachaUiInfPostPrizePlayView : public Gacha_UI_INF_View {
 public:
  IDUI ID() const override { return IDUI::Indies::GachaUI_InfPost_Play; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;

 private:
  void MoveTo(float y, float duration, host::Ease ease, const OnCompleted& onCompleted);
};

// The share panel pops.
class GachaUiInfPostPrizeShareView : public Gacha_UI_INF_View {
 public:
  IDUI ID() const override { return IDUI::Indies::GachaUI_InfPost_Share; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
};

// Shows the machine's price.
class GachaPriceSetterView : public host::Component {
 protected:
  void OnCreate() override;
};

// The "new character" label's text, which the daily chain's row also writes.
class NewCharText : public host::Component {
 public:
  host::Ref<host::UIText> TextMesh;

 protected:
  void OnCreate() override;
};

// A spare lower panel for a scene that wants one: it slides between two heights when a
// button bound to it asks.
class GachaPostUIInfView : public host::Component {
 public:
  float inDuration = 0.5f;
  float outDuration = 0.1f;
  float yPosShown = -760;
  float yPosHided = -1200;

  void ShowUIInf();
  void HideUIInf();
};

// Moves the "new character" label aside and back, for a scene that binds it; a repeat
// prize has no label to move.
class NewCharTextMonom : public host::Component {
 public:
  host::Vec3 TextPosition{0, -400, 0};
  host::Vec3 TextScale{0.6f, 0.6f, 1};

  void setPosition();
  void resetPosition();

 private:
  host::Vec3 lastLocation{};
  host::Vec3 lastScale{1, 1, 1};
};
