/*
 * Steps through the blink states on a repeating scheduler job, painting both sprites at each step.
 * StartBlinking builds the circle list before scheduling the job that reads it, and _isAlive keeps
 * a second start from adding another job.
 */
#include "navigation/anim/button_blinker.h"

#include "host/log/log.h"

void ButtonBlinker::OnCreate() {
  // The interval is chosen before PlayOnAwake can start the job that uses it.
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
  _blinkJob = host::Scheduler::Current().Repeat({.firstDelay = 0, .interval = _blinkTime},
                                                [this](int) { BlinkStep(); }, this);
}

void ButtonBlinker::StopBlinking() {
  if (!_isAlive) return;
  _isAlive = false;
  _blinkJob.Kill();
}

void ButtonBlinker::SetBlinkingColors(std::vector<ButtonBlinkState> blinkStates) {
  const bool wasBlinking = _isAlive;
  // Stopping first clears _isAlive, without which the restart would return early and keep the old
  // circle list. An empty new list leaves the blinker stopped.
  StopBlinking();
  BlinkStates = std::move(blinkStates);
  if (wasBlinking) StartBlinking();
}

void ButtonBlinker::BlinkStep() {
  const ButtonBlinkState& state = _blinkStateCircLst->GetSelectedElement();
  if (UpperButton) UpperButton->SetColor(state.UpperColor);
  if (BottomButton) BottomButton->SetColor(state.BottomColor);
  _blinkStateCircLst->GoClockwise(1);
}
