/*
 * Declares a blinker whose public fields are its settings and whose private state belongs to one
 * run at a time, begun by StartBlinking and ended by StopBlinking.
 */
#pragma once

#include <memory>
#include <vector>

#include "foundation/collections/circle_list.h"
#include "host/math/color.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/schedule/scheduler.h"

// One blink state of a two-part button.
struct ButtonBlinkState {
  host::Color UpperColor{1, 1, 1, 1};
  host::Color BottomColor{1, 1, 1, 1};
};

// Cycles the colours of a button's upper and bottom sprites through its blink states.
class ButtonBlinker : public host::Component {
 public:
  static constexpr float DefautlBlinkTime = 0.4f;

  host::Ref<host::SpriteRenderer> UpperButton;
  host::Ref<host::SpriteRenderer> BottomButton;
  // Read once in OnCreate together with overridedBlinkTime; changing either later does not alter
  // the interval.
  bool overrideDefaultBlinkTime = false;
  float overridedBlinkTime = 0.4f;
  bool PlayOnAwake = false;
  // Must hold at least one state when blinking starts. Replace it through SetBlinkingColors during
  // a run, so that the circle list is rebuilt.
  std::vector<ButtonBlinkState> BlinkStates;

  void StartBlinking();
  void StopBlinking();
  void SetBlinkingColors(std::vector<ButtonBlinkState> blinkStates);
  bool IsBlinking() const { return _isAlive; }

 protected:
  void OnCreate() override;

 private:
  void BlinkStep();

  bool _isAlive = false;
  // Null until the first successful start; BlinkStep relies on it being set.
  std::unique_ptr<Morvane::Library::Zidovaz::CircleList<ButtonBlinkState>> _blinkStateCircLst;
  host::ScheduledCall _blinkJob;
  float _blinkTime = DefautlBlinkTime;
};
