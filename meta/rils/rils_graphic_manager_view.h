#pragma once

#include <vector>

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/tween/ease.h"

class RILSCommonView;
class RilsYSetterView;

// The offer rows' common tuning, published in Keeper for the rows, their buttons and the
// shower; at its start it initialises and places every row view.
class RILSGraphicManagerView : public host::Component {
 public:
  // True with the entry duration of the first row view, false with 0 when there is none
  // (or it is gone).
  bool GetRilsAnimInDurationSafe(float& duration) const;
  // The manager in Keeper; rows built without one run on the default tuning.
  static const RILSGraphicManagerView& InForce();

  float fasciaUnderAnimInDur = 0.15f;
  float inBetweenDelay = 0.15f;
  float uiOverFasciaAnimInDur = 0.15f;
  float delayForAttentionGrabbing = 0.13f;
  float maxScaleWhenAttGrab = 0.2f;
  float attGrabAnimInDur = 0.25f;
  int attGrabAnimInVibratio = 1;
  float attGrabAnimInElasticity = 10.0f;
  host::Ease attGrabAnimInEase = host::Ease::OutSine;
  float betweenMultipleRilsDelay = 0.4f;
  float rilsHeight = 210.0f;
  float rilsAnimOutDur = 0.05f;
  float delay4NewGrabattSound = 0.0f;

  float TotalAnimInDur() const { return fasciaUnderAnimInDur + inBetweenDelay + uiOverFasciaAnimInDur; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<host::Ref<RILSCommonView>> allRILS;
  // Rows may go before the manager; these tell which are still there.
  std::vector<host::LifeHandle> rowLives;
};
