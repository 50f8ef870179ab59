/*
 * Runs the lessons as a chain of signals, scheduled frames and animation walls. A started
 * character leads to StartRun on the next frame, which places the first trigger. Crossing a
 * trigger pauses the character and brings in the curtain; once it is in, touch works until the
 * character parks. The curtain then leaves, and its exit either places the next trigger or, after
 * the last lesson, starts the countdown that ends in DeactivateTutorial. The file-level
 * tutorialAlive flag gates the trigger and park handlers, so signals outside a run do nothing.
 */
#include "ui/tutorial/tutorial_manager_monom.h"

#include <string>

#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "foundation/enum/enum_members.h"
#include "foundation/log/jlog.h"
#include "foundation/math/gmath.h"
#include "foundation/waller/waller.h"
#include "host/log/log.h"
#include "host/scene/scene.h"
#include "host/schedule/scheduler.h"
#include "navigation/models/tutorial_model.h"

using Morvane::Library::Waller;
using Morvane::Library::ToggleSystem::ToggleState;
using Morvane::Library::ToggleSystem::Toggler;

namespace {

// These two numbers must equal EnteringWall and LeavingWall in TutorialView, which starts and ends
// the walls this manager waits on.
constexpr int32_t kCurtainEnteringWall = 264060;
constexpr int32_t kCurtainLeavingWall = 264061;

bool tutorialAlive = false;

// Falls back to the numeric value when the state matches no enum member, so the log line still
// tells which state it was.
std::string StateName(TutorialState state) {
  for (const auto& member : EnumMembers<TutorialState>()) {
    if (member.value == state) return std::string(member.name);
  }
  return std::to_string(static_cast<int32_t>(state));
}

void LogTutorial(const std::string& text) {
  JLog::Tutorial([&text] { return text; });
}

}  // namespace

bool TutorialManagerMonom::IsTutorialCurrentAlive() { return tutorialAlive; }

void TutorialManagerMonom::OnCreate() {
  pgSIG::Char().CharEventHappened.AddListener<&TutorialManagerMonom::OnCharEvent>(this);
  pgSIG::UI().TriggerNextTutorialStep.AddListener<&TutorialManagerMonom::OnTriggerNextStep>(this);
  pgSIG::Char().CharParked.AddListener<&TutorialManagerMonom::OnCharParked>(this);
  pgSIG::UI().TryChageTutorialState.AddListener<&TutorialManagerMonom::OnTryChangeState>(this);
}

void TutorialManagerMonom::OnDestroy() {
  pgSIG::Char().CharEventHappened.RemoveListener<&TutorialManagerMonom::OnCharEvent>(this);
  pgSIG::UI().TriggerNextTutorialStep.RemoveListener<&TutorialManagerMonom::OnTriggerNextStep>(this);
  pgSIG::Char().CharParked.RemoveListener<&TutorialManagerMonom::OnCharParked>(this);
  pgSIG::UI().TryChageTutorialState.RemoveListener<&TutorialManagerMonom::OnTryChangeState>(this);
  // Both waits are bound to this object, so they are withdrawn with the same wall and method they
  // were registered with; a wall ending later must not call a destroyed manager.
  Waller::KillThinWallCall(kCurtainEnteringWall, Morvane::Library::WaitCallback::Bind<&TutorialManagerMonom::OnCurtainEntered>(this));
  Waller::KillThinWallCall(kCurtainLeavingWall, Morvane::Library::WaitCallback::Bind<&TutorialManagerMonom::OnCurtainLeft>(this));
  // A run cut short with its manager is over: a scene built afterwards starts without one.
  tutorialAlive = false;
}

void TutorialManagerMonom::OnCharEvent(CharEvent charEvent) {
  if (charEvent == CharEvent::Started) host::Scheduler::Current().NextFrame([this] { StartRun(); }, this);
}

void TutorialManagerMonom::StartRun() {
  TutorialModel* model = TutorialModel::me();
  if (model == nullptr || !model->IsActive()) return;
  if (States.empty()) {
    // Nothing would ever end such a run, and every input would stay off.
    host::Log::Warning("No tutorial states");
    return;
  }
  // Triggers are created with this object as parent, so clearing the children removes leftovers of
  // an earlier run. It has to come before ActivateTutorial, which places the first new trigger.
  GetScene().DestroyAllChildren(Object());
  ActivateTutorial();
}

void TutorialManagerMonom::ActivateTutorial() {
  tutorialAlive = true;
  // One manager can go through several runs, so the counters and the end flag start afresh here,
  // before CreateNextTrigger reads them.
  deactivateTutorialNow = false;
  _stateIndex = 0;
  _spawnedTriggersCount = 0;
  CreateNextTrigger();
  // Turns off the back button and pause checker too; they stay off until DeactivateTutorial, while
  // touch and character input come back for each lesson.
  SwitchInputs(false, true);
  host::Scheduler::Current().NextFrame(
      [this] {
        if (Stage.PauseGameSpeed) Stage.PauseGameSpeed();
      },
      this);
  LogTutorial("activated");
}

void TutorialManagerMonom::CreateNextTrigger() {
  if (_spawnedTriggersCount >= static_cast<int32_t>(States.size())) return;
  const auto zone = Stage.CurrentZone ? Stage.CurrentZone() : std::nullopt;
  if (!zone) {
    host::Log::Warning("Tutorial: no current parking zone to place the next trigger over.");
    return;
  }
  // The overlay share is measured from the top of the zone downwards, hence 1 - p. For a zone with
  // centre 10 and height 4, spanning 8 to 12, Cut at 0.6 gives 8 + 0.4 * 4 = 9.6, and the other
  // states at 0.16 give 11.36.
  const float p = States[static_cast<size_t>(_spawnedTriggersCount)] == TutorialState::Cut ? CutParkOverlayPerc
                                                                                          : PerfectParkOverlayPerc;
  const float height = Morvane::Library::Math::GMath::IntervalMapping(1 - p, 0, 1, zone->centreY - zone->height / 2,
                                              zone->centreY + zone->height / 2);
  if (Stage.CreateTrigger) Stage.CreateTrigger(Object(), host::Vec3(0, height, 0));
  ++_spawnedTriggersCount;
  LogTutorial("New trigger created");
}

void TutorialManagerMonom::OnTriggerNextStep() {
  if (!tutorialAlive || _stateIndex >= static_cast<int32_t>(States.size())) return;
  const TutorialState state = States[static_cast<size_t>(_stateIndex)];
  // The index is still that of the lesson being shown, so adding one gives the player a count from
  // 1: the first of three lessons is sent as 1 and 3.
  pgSIG::UI().SetTutorialCount.Fire(_stateIndex + 1, static_cast<int32_t>(States.size()));
  pgSIG::Char().PauseCharMovement.Fire();
  pgSIG::UI().ToggleOnTutorialUI.Fire(state);
  // Set when the last lesson opens, at index 2 of three, but read only in OnCurtainLeft, so that
  // lesson still plays out in full.
  if (_stateIndex + 1 == static_cast<int32_t>(States.size())) deactivateTutorialNow = true;
  ++_stateIndex;
  Waller::WaitForThinWall(kCurtainEnteringWall,
                          Morvane::Library::WaitCallback::Bind<&TutorialManagerMonom::OnCurtainEntered>(this));
  LogTutorial("state " + StateName(state));
}

void TutorialManagerMonom::OnCurtainEntered() { SwitchInputs(true, false); }

void TutorialManagerMonom::OnCharParked(ParkingInfoTO) {
  if (!tutorialAlive) return;
  // Taps are cut off at once, a frame before the curtain is told to leave, so the player cannot
  // act during its exit.
  SwitchInputs(false, false);
  host::Scheduler::Current().NextFrame([this] { LeaveStep(); }, this);
}

void TutorialManagerMonom::LeaveStep() {
  pgSIG::UI().ToggleOffTutorialUI.Fire();
  Waller::WaitForThinWall(kCurtainLeavingWall,
                          Morvane::Library::WaitCallback::Bind<&TutorialManagerMonom::OnCurtainLeft>(this));
}

void TutorialManagerMonom::OnCurtainLeft() {
  // The character stays paused through the countdown; DeactivateTutorial resumes it.
  if (deactivateTutorialNow) {
    // The countdown can outlast this manager, so the callback checks the life handle before it
    // touches the object.
    const host::LifeHandle life = Life();
    pgSIG::UI().DoCountDownAnim.Fire(
        [this, life] {
          if (life.Alive()) DeactivateTutorial();
        },
        CountDownColor::Blue);
    return;
  }
  pgSIG::Char().ResumeCharMovement.Fire();
  CreateNextTrigger();
}

void TutorialManagerMonom::DeactivateTutorial() {
  pgSIG::Char().ResumeCharMovement.Fire();
  // StartRun checks this model, so clearing it keeps the next started character from opening
  // another run.
  if (TutorialModel* model = TutorialModel::me()) model->Deactivate();
  tutorialAlive = false;
  SwitchInputs(true, true);
  if (Stage.ResumeGameSpeed) Stage.ResumeGameSpeed();
  LogTutorial("deactivated");
}

void TutorialManagerMonom::OnTryChangeState(bool mustBeActive) {
  // The model is left alone during a run, which ends through DeactivateTutorial and clears it
  // there.
  if (tutorialAlive) return;
  TutorialModel* model = TutorialModel::me();
  if (model == nullptr) return;
  if (mustBeActive) {
    model->Activate();
  } else {
    model->Deactivate();
  }
}

// With all false, the back button and pause checker keep whatever state they had; only touch and
// character input change.
void TutorialManagerMonom::SwitchInputs(bool on, bool all) {
  const ToggleState state = on ? ToggleState::On : ToggleState::Off;
  if (all) {
    Toggler::Toggle(IDToggles::T99_ADNROID_BACK_BUTTON, state);
    Toggler::Toggle(IDToggles::T98_PAUSE_CHECKER, state);
  }
  Toggler::Toggle(IDToggles::T01_TOUCH, state);
  Toggler::Toggle(IDToggles::T04_MAINCHAR_INPUT, state);
}
