#include "navigation/units/common_popup.h"

#include <stdexcept>
#include <string>

#include "host/log/log.h"
#include "host/math/vec3.h"
#include "host/tween/tween_service.h"
#include "navigation/juliet.h"
#include "navigation/units/popup_director.h"

IDUI CommonPopup::ID() const {
  try {
    return IDUI::FromValue(popupID);
  } catch (const std::out_of_range&) {
    return IDUI::None;
  }
}

void CommonPopup::OnCreate() {
  if (popupID != 0 && ID() == IDUI::None) {
    host::Log::Error("Popup id " + std::to_string(popupID) + " is not a declared unit id.", Object().Name());
  }
  CommonScreenUnit::OnCreate();
}

void CommonPopup::SetInitialState() {
  if (showHideMode == ShowHideMode::ActiveDeactive) {
    VisuOff();
    VisuLocalScale1();
  } else {
    VisuLocalScale0();
    VisuOn();
  }
}

void CommonPopup::Show(const OnCompleted& onCompleted, Animode) {
  onShowCompleted = onCompleted;
  shown = false;
  Juliet::EnterIndieUnit(IDUI::Indies::Blackground);
  if (hideWithInvisibleExitButton) Juliet::EnterIndieUnit(IDUI::Indies::InvisiblePopupExit);
  if (showHideMode == ShowHideMode::ActiveDeactive) {
    VisuOn();
  } else {
    VisuLocalScale1();
  }
  host::Engine* engine = host::Engine::TryCurrent();
  host::TweenService* tweens = engine != nullptr ? host::TweenService::TryOf(*engine) : nullptr;
  const PopupDirector* settings = PopupDirector::me();
  if (myVisu == nullptr || tweens == nullptr || settings == nullptr) {
    OnPunchCompleted();
    return;
  }
  const host::LifeHandle life = Life();
  punch = tweens
      ->PunchScale(myVisu->GetTransform(), host::Vec3(settings->PunchScaleVect.x, settings->PunchScaleVect.y, 0),
                   settings->punchDur, settings->punchVibrato, settings->punchElast)
      .SetEase(settings->punchEase)
      // A popup whose punch is cut short still completes its show, or the navigator would wait for ever.
      .OnKill([this, life] {
        if (life.Alive()) OnPunchCompleted();
      });
}

void CommonPopup::OnPunchCompleted() {
  OnCompleted done = std::move(onShowCompleted);
  onShowCompleted = nullptr;
  if (!done) return;
  shown = true;
  EnableBridges();
  done();
}

void CommonPopup::Hide(const OnCompleted& onCompleted, Animode) {
  // A show still punching is cut short: taken first, so that the punch's end (at the rest
  // scale, where the next show starts from) neither opens the popup to input nor counts as
  // popped in; its callback still runs, once, when the popup is hidden.
  OnCompleted cutShort = std::move(onShowCompleted);
  onShowCompleted = nullptr;
  punch.Kill(true);
  shown = false;
  onHideCompleted = onCompleted;
  DisableBridges();
  if (showHideMode == ShowHideMode::Scale01) {
    VisuLocalScale0();
  } else {
    VisuOff();
  }
  Juliet::ExitIndieUnit(IDUI::Indies::Blackground);
  if (hideWithInvisibleExitButton) Juliet::ExitIndieUnit(IDUI::Indies::InvisiblePopupExit);
  OnCompleted done = std::move(onHideCompleted);
  onHideCompleted = nullptr;
  if (cutShort) cutShort();
  done();
}
