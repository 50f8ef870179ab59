#pragma once

#include <string>

#include "host/render/text_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// A development read-out of the game's speed, as a share of the speed-up still to come
// when the view started. Hidden unless the scene turns both switches on.
class GPSpeedShowerView : public host::Component {
 public:
  static constexpr const char* suffixPerc = " %";

  bool GeneralToggler = true;
  bool toggler4OnlyGPActivation = false;
  host::Ref<host::TextRenderer> currentSpeedText;
  host::Ref<host::TextRenderer> speedPercentageText;

  std::string GetSpeed() const;
  std::string GetScalePerc() const;
  bool IsHidden() const { return currentlyHided; }
  // The percentage's text: at most two decimals, halves to even, no trailing zeros.
  static std::string PercentageText(double percentage);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Hide();
  void Show();
  void UpdateSpeed();

  float normalizedCurrentScaleSpeed = 0.0f;
  float normalizedMaxScale = 0.0f;
  double percentageSpeed = 0.0;
  bool currentlyHided = false;
};
