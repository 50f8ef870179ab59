/*
 * Moves between registered units with one main transition at a time and a stack that remembers the
 * way back. An accepted request marks the navigator busy, raises numbered states and calls Hide or
 * Show with a prebuilt completion; the unit's callback then drives the next step, until
 * EndMainTransition makes the next unit current and lifts the busy flag. Overlays run beside this
 * with their own flag and serial, and without a stack entry. All of it shares the single state
 * object behind S(), and a unit has to be registered before a request can name it.
 */
#include "navigation/juliet.h"

#include <algorithm>
#include <stdexcept>

#include "core/util/type_name.h"
#include "host/log/log.h"
#include "host/device/application.h"

namespace {

using UnitsTable = std::unordered_map<IDUI, IUnit*, IDUI::EnumClassComparer, IDUI::EnumClassComparer>;

// Which completion the navigator waits for; any other completion is a unit calling
// back twice, and is ignored so it cannot end a later transition.
enum class Awaiting { Nothing, HideBeforeShow, Show, HideBackFromAdd };

// unitNavack and originNavack run in step: entry i of one tells how entry i of the other arrived,
// so a change to one must be made to both. currentUnit and cachedNextUnit point at placeholders
// instead of null, which lets code call ID() on them unchecked; cachedIndieUnit can be null and
// needs a test.
struct NavigatorState {
  host::Event<Transit> transitionEvent;
  UnitsTable unitsTable{Juliet::Default_UnitTable_Capacity};
  std::vector<IUnit*> unitNavack;
  std::vector<EnterOrigin> originNavack;
  NoneUnit initialCurrent;
  NoneUnit initialNext;
  IUnit* currentUnit = &initialCurrent;
  IUnit* cachedNextUnit = &initialNext;
  IUnit* cachedIndieUnit = nullptr;
  Animode cachedAnimode = Animode::Default;
  Showpar cachedShowpar;
  bool isMainBusy = false;
  bool isIndieBusy = false;
  Awaiting awaiting = Awaiting::Nothing;
  uint64_t mainSerial = 0;
  uint64_t indieSerial = 0;
  OnCompleted onHide_delloShow;
  OnCompleted onCompleteShow;
  OnCompleted onHide_delBackFromAdd;
  OnCompleted onShowIndieCompleted;
  OnCompleted onHideIndieCompleted;
  std::string navStackString;

  NavigatorState() {
    unitNavack.reserve(Juliet::Default_NavigationStack_Capacity);
    originNavack.reserve(Juliet::Default_NavigationStack_Capacity);
    navStackString.reserve(500);
  }
};

// Declared ahead because the helpers below use the state, while its definition needs
// BindCompletions, which names those helpers.
NavigatorState& S();

// In other builds, requests refused through these warnings are dropped silently.
void WarnDevelopment(const std::string& text) {
  if (host::Application::IsDevelopmentBuild()) host::Log::Warning(text);
}

void WarnNotRegistered(IDUI id) {
  WarnDevelopment("[JULIET] Unit '" + id.ToString() + "' from 'IDUI' has not been registered. "
                  "The requested operation cannot be executed.");
}

void WarnBusy() {
  WarnDevelopment(
      "Juliet is currently busy. The requested operation cannot be executed. Current unit = " +
      Juliet::UnitName(*S().currentUnit) + ", Next Unit = " + Juliet::UnitName(*S().cachedNextUnit));
}

void WarnUnexpectedCallback(const char* what) {
  WarnDevelopment(std::string("[JULIET] A unit completed a ") + what +
                  " that was not awaited; the call is ignored.");
}

void Push(IUnit* unit, EnterOrigin origin) {
  S().unitNavack.push_back(unit);
  S().originNavack.push_back(origin);
}

void Pop() {
  S().unitNavack.pop_back();
  S().originNavack.pop_back();
}

void ClearStacks() {
  S().unitNavack.clear();
  S().originNavack.clear();
}

// The operations for this state run before the event's listeners. Both ids are read at the moment
// of raising, so even S99 still reports the unit being left as the current one.
void RaiseMain(Transit::State state) {
  Trops::InvokeOps(state);
  S().transitionEvent.Raise(Transit(S().currentUnit->ID(), S().cachedNextUnit->ID(), state));
}

void RaiseIndie(Transit::State state) {
  const IDUI indie = S().cachedIndieUnit != nullptr ? S().cachedIndieUnit->ID() : IDUI::None;
  S().transitionEvent.Raise(Transit(S().currentUnit->ID(), indie, state));
}

// Busy falls last: a listener that asks for another move during S99 is still refused, and a new
// move finds the current unit already updated and the old operations finalized.
void EndMainTransition() {
  S().currentUnit = S().cachedNextUnit;
  Trops::Finalizer();
  S().isMainBusy = false;
}

void OnHideThenShow() {
  NavigatorState& s = S();
  if (s.awaiting != Awaiting::HideBeforeShow) return WarnUnexpectedCallback("hide");
  // Cleared before the states are raised, so a second callback arriving while listeners run is
  // already rejected.
  s.awaiting = Awaiting::Nothing;
  RaiseMain(Transit::State::S2_CurrentHasBeenHided);
  RaiseMain(Transit::State::S5_InBetween);
  RaiseMain(Transit::State::S8_NextWillBeShown);
  // Clearing has to come before the push. The new unit is then the only entry, and with a depth of
  // 1 CanGoBack answers false.
  if (s.cachedShowpar.InitialNavigationPoint ||
      dynamic_cast<INavackClearer*>(s.cachedNextUnit) != nullptr) {
    ClearStacks();
  }
  Push(s.cachedNextUnit, EnterOrigin::FromShow);
  // Set before Show because a unit may complete inside the call; set afterwards, that completion
  // would be ignored and the navigator would stay busy.
  s.awaiting = Awaiting::Show;
  s.cachedNextUnit->Show(s.onCompleteShow, s.cachedAnimode);
}

// Ends both a show and an add, since ShowUnit and AddUnit lead to the same awaited value.
void OnShowCompleted() {
  NavigatorState& s = S();
  if (s.awaiting != Awaiting::Show) return WarnUnexpectedCallback("show");
  s.awaiting = Awaiting::Nothing;
  RaiseMain(Transit::State::S9_NextHasBeenShown);
  RaiseMain(Transit::State::S99_TransEnded);
  EndMainTransition();
}

void OnHideBackFromAdd() {
  NavigatorState& s = S();
  if (s.awaiting != Awaiting::HideBackFromAdd) return WarnUnexpectedCallback("hide");
  s.awaiting = Awaiting::Nothing;
  RaiseMain(Transit::State::S2_CurrentHasBeenHided);
  // AddUnit left this unit shown and only disabled its bridges, so enabling them takes the place
  // of a Show, and the in-between and next-shown states are not raised.
  s.cachedNextUnit->EnableBridges();
  RaiseMain(Transit::State::S99_TransEnded);
  EndMainTransition();
}

// cachedIndieUnit is left set, so RunningIndieUnitID goes on naming this overlay after its
// transition has ended.
void OnIndieCompleted(Transit::State doneState) {
  RaiseIndie(doneState);
  RaiseIndie(Transit::State::S79_IndieTransEnded);
  S().isIndieBusy = false;
}

// The completions capture nothing and read the transition's data from S() when called, so one set,
// bound once, serves every transition.
void BindCompletions(NavigatorState& s) {
  s.onHide_delloShow = [] { OnHideThenShow(); };
  s.onCompleteShow = [] { OnShowCompleted(); };
  s.onHide_delBackFromAdd = [] { OnHideBackFromAdd(); };
  s.onShowIndieCompleted = [] { OnIndieCompleted(Transit::State::S76_IndieUnitAdded); };
  s.onHideIndieCompleted = [] { OnIndieCompleted(Transit::State::S72_IndieUnitRemoved); };
}

// Built on first use and never deleted, so code that runs during program exit can still reach it.
// BindCompletions takes the object as an argument because calling S() inside this initializer
// would enter it again.
NavigatorState& S() {
  static NavigatorState* state = [] {
    auto* created = new NavigatorState();
    BindCompletions(*created);
    return created;
  }();
  return *state;
}

// Every accepted main move starts here: the unit it goes to, busy, a new serial, and the
// caller's operations in their slots (only now, so a refused move leaves none behind).
void OpenMain(IUnit& next, const Transop& transop) {
  NavigatorState& s = S();
  s.cachedNextUnit = &next;
  s.isMainBusy = true;
  ++s.mainSerial;
  transop.Register();
}

// The moves that begin by hiding the current unit (a show, and either go back) share
// their first steps; they differ in the completion the hide ends with.
void OpenMainWithHide(IUnit& next, const Transop& transop, Awaiting hideEnd, const OnCompleted& onHidden,
                      Animode hideAnimode) {
  NavigatorState& s = S();
  OpenMain(next, transop);
  RaiseMain(Transit::State::S90_TransStarted);
  RaiseMain(Transit::State::S1_CurrentWillBeHided);
  // NoneUnit completes its Hide before returning, so the awaited step must already be in place
  // here.
  s.awaiting = hideEnd;
  s.currentUnit->Hide(onHidden, hideAnimode);
}

// The show shared by ShowUnit and the go back over a show, once the request is accepted.
void BeginShow(IUnit& next, Animode showAnimode, Showpar showpar, const Transop& transop) {
  NavigatorState& s = S();
  // Kept in the state because the show starts only once the hide has completed; OnHideThenShow
  // reads both then.
  s.cachedAnimode = showAnimode;
  s.cachedShowpar = showpar;
  OpenMainWithHide(next, transop, Awaiting::HideBeforeShow, s.onHide_delloShow, showpar.HideAnimode);
}

// The go back over an add: the added unit hides and the one under it takes input again.
void BeginBackFromAdd(Animode hideAnimode, const Transop& transop) {
  NavigatorState& s = S();
  // With A below an added B, this leaves A on top as the target, while currentUnit still points at
  // B, the unit that gets hidden.
  Pop();
  OpenMainWithHide(*s.unitNavack.back(), transop, Awaiting::HideBackFromAdd, s.onHide_delBackFromAdd, hideAnimode);
}

// Both overlay moves: the overlay becomes the running one and its start is announced.
IUnit& OpenIndie(IUnit& indie, const Transop& transop, Transit::State announced) {
  NavigatorState& s = S();
  transop.Register();
  s.cachedIndieUnit = &indie;
  s.isIndieBusy = true;
  ++s.indieSerial;
  RaiseIndie(Transit::State::S70_IndieTransStarted);
  RaiseIndie(announced);
  return indie;
}

}  // namespace

host::Event<Transit>& Juliet::TransitionEvent() { return S().transitionEvent; }

// typeid on a polymorphic reference gives the concrete class, so the name is that of the derived
// unit.
std::string Juliet::UnitName(const IUnit& unit) {
  return Morvane::Library::SimpleName(Morvane::Library::DemangledName(typeid(unit)));
}

// Returns null for an unregistered id, which callers treat as a refused request.
IUnit* Juliet::Lookup(IDUI id) {
  const auto found = S().unitsTable.find(id);
  if (found == S().unitsTable.end()) {
    WarnNotRegistered(id);
    return nullptr;
  }
  return found->second;
}

void Juliet::WarnNotWarmuppable(IDUI id) {
  WarnDevelopment("[JULIET] Unit '" + id.ToString() + "' from 'IDUI' is not warmuppable. "
                  "The requested operation cannot be executed.");
}

// An id already in the table keeps its first unit and the new one is ignored; JulietPush throws in
// that case.
void Juliet::PushUnit(IUnit& unit) { S().unitsTable.emplace(unit.ID(), &unit); }

void Juliet::JulietPush(IUnit& unit) {
  if (!S().unitsTable.emplace(unit.ID(), &unit).second) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                unit.ID().ToString());
  }
}

// Removes whichever unit is registered under this id and leaves the stacks and the current unit
// alone; ForgetUnit handles those as well.
void Juliet::DepushUnit(IUnit& unit) { S().unitsTable.erase(unit.ID()); }

void Juliet::JulietDepush(IUnit& unit) { DepushUnit(unit); }

// Drops the unit from the table, the stacks and the three unit pointers. It calls the virtual
// ID(), so the unit must still be whole, not partly destroyed.
void Juliet::ForgetUnit(IUnit& unit) {
  NavigatorState& s = S();
  const auto found = s.unitsTable.find(unit.ID());
  // Another instance may hold the same id by now, and its entry must stay.
  if (found != s.unitsTable.end() && found->second == &unit) s.unitsTable.erase(found);
  // A unit can be on the stack more than once, as after showing A, B and A again. Going from the
  // top down, an erase shifts only entries already visited.
  for (size_t i = s.unitNavack.size(); i-- > 0;) {
    if (s.unitNavack[i] == &unit) {
      s.unitNavack.erase(s.unitNavack.begin() + static_cast<std::ptrdiff_t>(i));
      s.originNavack.erase(s.originNavack.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (s.currentUnit == &unit) s.currentUnit = &s.initialCurrent;
  if (s.cachedNextUnit == &unit) s.cachedNextUnit = &s.initialNext;
  if (s.cachedIndieUnit == &unit) s.cachedIndieUnit = nullptr;
}

void Juliet::SetInitialUnit(IDUI idInitialUnit, IUnit& initialUnit) {
  PushUnit(initialUnit);
  SetInitialUnit(idInitialUnit);
}

// The unit becomes current without a Show call or any event, and goes on the stack with origin
// None.
void Juliet::SetInitialUnit(IDUI idInitialUnit) {
  IUnit* unit = Lookup(idInitialUnit);
  if (unit == nullptr) return;
  S().currentUnit = unit;
  Push(unit, EnterOrigin::None);
}

IDUI Juliet::CurrentUnitID() { return S().currentUnit->ID(); }
std::string Juliet::CurrentUnitName() { return UnitName(*S().currentUnit); }
bool Juliet::IsMainBusy() { return S().isMainBusy; }
bool Juliet::IsIndieBusy() { return S().isIndieBusy; }
bool Juliet::IsAnyBusy() { return S().isMainBusy || S().isIndieBusy; }
// The top entry is where the user is now, so a way back needs two entries: a depth of 1 gives
// false.
bool Juliet::navackHasAtLeastOneUnit() { return S().unitNavack.size() > 1; }
bool Juliet::CanGoBack() { return navackHasAtLeastOneUnit() && !S().isMainBusy; }
size_t Juliet::NavigationDepth() { return S().unitNavack.size(); }
// Grows by one with each accepted main move, so two equal readings mean that none began in
// between.
uint64_t Juliet::MainTransitionSerial() { return S().mainSerial; }
uint64_t Juliet::IndieTransitionSerial() { return S().indieSerial; }
IDUI Juliet::RunningNextUnitID() { return S().cachedNextUnit->ID(); }
IDUI Juliet::RunningIndieUnitID() {
  return S().cachedIndieUnit != nullptr ? S().cachedIndieUnit->ID() : IDUI::None;
}

// With A, B and C on the stack the answer is B. During a main transition it is None, because
// CanGoBack also tests the busy flag.
IDUI Juliet::GetPreviousUnit() {
  if (!CanGoBack()) return IDUI::None;
  const auto& stack = S().unitNavack;
  return stack[stack.size() - 2]->ID();
}

std::vector<std::string> Juliet::NavigationStackNames() {
  std::vector<std::string> names;
  for (const IUnit* unit : S().unitNavack) names.push_back(UnitName(*unit));
  return names;
}

// The buffer is reused between calls and the caller gets a copy. Two units read as "Juliet Stack:
// || A (1) || ---> || B (2) ||".
std::string Juliet::PrintNavigationStack() {
  std::string& text = S().navStackString;
  text.clear();
  text += "Juliet Stack: ";
  const auto& stack = S().unitNavack;
  if (stack.empty()) {
    text += "EMPTY";
    return text;
  }
  text += "|| ";
  for (size_t i = 0; i < stack.size(); ++i) {
    text += UnitName(*stack[i]);
    text += " (";
    text += stack[i]->ID().ToString();
    text += ")";
    text += i + 1 < stack.size() ? " || ---> || " : " ||";
  }
  return text;
}

// A refused request changes no state. An accepted one may still be running when this returns,
// since units are free to complete later.
void Juliet::ShowUnit(IDUI idNextUnit, Animode showAnimode, Showpar showpar, const Transop& transop) {
  IUnit* next = Lookup(idNextUnit);
  if (next == nullptr) return;
  if (idNextUnit == CurrentUnitID()) {
    WarnDevelopment("[JULIET] You cannot show the same unit which is currently active. The requested "
                    "operation cannot be executed. Unit name = " + UnitName(*next));
    return;
  }
  if (S().isMainBusy) return WarnBusy();
  BeginShow(*next, showAnimode, showpar, transop);
}

void Juliet::AddUnit(IDUI idNextUnit, Animode showAnimode, const Transop& transop) {
  NavigatorState& s = S();
  IUnit* next = Lookup(idNextUnit);
  if (next == nullptr) return;
  if (idNextUnit == CurrentUnitID()) {
    WarnDevelopment("[JULIET] You cannot add the same unit which is currently active. The requested "
                    "operation cannot be executed. Unit name = " + UnitName(*next));
    return;
  }
  if (s.isMainBusy) return WarnBusy();
  s.cachedAnimode = showAnimode;
  OpenMain(*next, transop);
  // Comes before the first state is raised, so listeners already find the current unit without its
  // bridges.
  s.currentUnit->DisableBridges();
  RaiseMain(Transit::State::S90_TransStarted);
  RaiseMain(Transit::State::S3_CurrentBridgesDisabled);
  RaiseMain(Transit::State::S8_NextWillBeShown);
  // The FromAdd mark makes a later GoBack hide only this unit instead of showing the one below
  // again.
  Push(next, EnterOrigin::FromAdd);
  s.awaiting = Awaiting::Show;
  next->Show(s.onCompleteShow, showAnimode);
}

// The result tells whether a further go back is possible on return, not whether this one was
// carried out. While the hide or show is still running it is false, because the navigator is busy.
bool Juliet::GoBack(Animode hideAnimode, Animode showAnimode, const Transop& transop) {
  NavigatorState& s = S();
  if (!CanGoBack()) {
    if (s.unitNavack.size() <= 1) {
      host::Log::Warning("GoBack cannot be executed because there is nothing to go back to.");
    }
    if (s.isMainBusy) {
      host::Log::Warning("GoBack cannot be executed because Juliet is busy.");
      WarnBusy();
    }
    return false;
  }
  const EnterOrigin topOrigin = s.originNavack.back();
  if (topOrigin == EnterOrigin::FromShow) {
    IUnit* top = s.unitNavack[s.unitNavack.size() - 1];
    IUnit* previous = s.unitNavack[s.unitNavack.size() - 2];
    // Checked before anything is popped, so a refused return leaves the stacks whole.
    IUnit* target = Lookup(previous->ID());
    if (target == nullptr) return CanGoBack();
    if (previous->ID() == top->ID()) {
      WarnDevelopment("[JULIET] You cannot show the same unit which is currently active. The "
                      "requested operation cannot be executed. Unit name = " + UnitName(*target));
      return CanGoBack();
    }
    // Both entries go because OnHideThenShow pushes the target again: A, B, C shrinks to A and
    // then grows to A, B.
    Pop();
    Pop();
    // BeginShow hides currentUnit, which can differ from the stack's top: ForgetUnit, for example,
    // resets it to the placeholder when it drops the current unit.
    s.currentUnit = top;
    BeginShow(*target, showAnimode, Showpar(hideAnimode, false), transop);
  } else if (topOrigin == EnterOrigin::FromAdd) {
    BeginBackFromAdd(hideAnimode, transop);
  }
  return CanGoBack();
}

// Neither the main busy flag nor the stack is consulted, so an overlay can enter during a main
// move and GoBack does not see it. OpenIndie raises its two states before Show is called.
void Juliet::EnterIndieUnit(IDUI idIndieUnit, Animode addAnimode, const Transop& transop) {
  IUnit* indie = Lookup(idIndieUnit);
  if (indie == nullptr) return;
  OpenIndie(*indie, transop, Transit::State::S75_IndieUnitWillBeAdded).Show(S().onShowIndieCompleted, addAnimode);
}

void Juliet::ExitIndieUnit(IDUI idIndieUnit, Animode removeAnimode, const Transop& transop) {
  IUnit* indie = Lookup(idIndieUnit);
  if (indie == nullptr) return;
  OpenIndie(*indie, transop, Transit::State::S71_IndieUnitWillBeRemoved).Hide(S().onHideIndieCompleted, removeAnimode);
}

void Juliet::EnableBridges(IDUI idUnit) {
  if (IUnit* unit = Lookup(idUnit)) unit->EnableBridges();
}

void Juliet::DisableBridges(IDUI idUnit) {
  if (IUnit* unit = Lookup(idUnit)) unit->DisableBridges();
}

// Drops listeners, registrations and history, so units must be registered and an initial unit set
// again. The serials are not reset and go on counting from their last values.
void Juliet::Reinitialize() {
  NavigatorState& s = S();
  s.transitionEvent.Clear();
  s.unitsTable.clear();
  ClearStacks();
  s.currentUnit = &s.initialCurrent;
  s.cachedNextUnit = &s.initialNext;
  s.cachedIndieUnit = nullptr;
  s.cachedAnimode = Animode::Default;
  s.cachedShowpar = Showpar();
  s.isMainBusy = false;
  s.isIndieBusy = false;
  // A completion still due from an interrupted main transition is then ignored as long as no new
  // move is waiting for one.
  s.awaiting = Awaiting::Nothing;
  Trops::Finalizer();
}
