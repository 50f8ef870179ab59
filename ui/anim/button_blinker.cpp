/*
 * Cycles two buttons through a list of colour pairs. Starting applies a pair at once, and OnUpdate
 * then applies the next one whenever the blink time has run out. Stopping leaves the last colours
 * in place.
 */
#include "ui/anim/button_blinker.h"

#include "host/engine/engine.h"
#include "host/log/log.h"

void ButtonBlinker::OnCreate() {
  if (overrideDefaultBlinkTime) _blinkTime = overridedBlinkTime;
  if (PlayOnAwake) StartBlinking();
}

void ButtonBlinker::StartBlinking() {
  if (_isAlive) return;
  if (BlinkStates.empty()) {
    host::Log::Warning("Button blinker without blink states does not blink.", Object().Name());
    return;
  }
  _isAlive = true;
  _blinkStateCircLst = std::make_unique<Morvane::Library::Zidovaz::CircleList<ButtonBlinkState>>(BlinkStates);
  BlinkStep();
  _untilNextBlink = _blinkTime;
}

void ButtonBlinker::StopBlinking() { _isAlive = false; }

void ButtonBlinker::SetBlinkingColors(std::vector<ButtonBlinkState> blinkStates) {
  const bool wasBlinking = _isAlive;
  // Stopping first is needed because StartBlinking returns early while a blink is alive.
  StopBlinking();
  BlinkStates = std::move(blinkStates);
  if (wasBlinking) StartBlinking();
}

void ButtonBlinker::OnUpdate() {
  if (!_isAlive) return;
  _untilNextBlink -= host::Engine::Current().Time().DeltaTime();
  if (_untilNextBlink > 0) return;
  // Adding the interval keeps the overshoot: at -0.02 with 0.5 s the next wait is 0.48 s.
  _untilNextBlink += _blinkTime > 0 ? _blinkTime : 0;
  BlinkStep();
}

void ButtonBlinker::BlinkStep() {
  const ButtonBlinkState& state = _blinkStateCircLst->GetSelectedElement();
  if (UpperButton) UpperButton->SetColor(state.UpperColor);
  if (BottomButton) BottomButton->SetColor(state.BottomColor);
  _blinkStateCircLst->GoClockwise(1);
}
