#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/util/event.h"
#include "navigation/animode.h"
#include "navigation/i_unit.h"
#include "navigation/idui.h"
#include "navigation/showpar.h"
#include "navigation/transit.h"
#include "navigation/trops.h"

// The one navigator of the application. Every screen change, popup and overlay goes
// through it as a transition of numbered steps; at each main step the caller's one-shot
// operation runs first, then TransitionEvent is raised. A request that cannot run is
// refused with a warning and changes nothing, its operations included. Main thread only.
class Juliet {
 public:
  using TransitionHandler = host::Event<Transit>::Handler;

  static constexpr int32_t Default_NavigationStack_Capacity = 10;
  static constexpr int32_t Default_UnitTable_Capacity = 25;

  Juliet() = delete;

  // Raised at every step; handlers added or dropped during a raise count from the next.
  static host::Event<Transit>& TransitionEvent();

  // Registration.
  static void PushUnit(IUnit& unit);
  // Registers unconditionally; a known id throws std::invalid_argument.
  static void JulietPush(IUnit& unit);
  static void DepushUnit(IUnit& unit);
  static void JulietDepush(IUnit& unit);
  // Takes a unit that is going away out of the table, the stacks and the cached units,
  // so nothing later calls into it.
  static void ForgetUnit(IUnit& unit);
  static void SetInitialUnit(IDUI idInitialUnit, IUnit& initialUnit);
  static void SetInitialUnit(IDUI idInitialUnit);

  // Queries.
  static IDUI CurrentUnitID();
  static std::string CurrentUnitName();
  static bool IsMainBusy();
  static bool IsIndieBusy();
  static bool IsAnyBusy();
  static bool CanGoBack();
  static bool navackHasAtLeastOneUnit();
  static IDUI GetPreviousUnit();
  static std::string PrintNavigationStack();
  // The units on the navigation stack, bottom first, by name.
  static std::vector<std::string> NavigationStackNames();
  static size_t NavigationDepth();
  // Counts the main and overlay transitions begun, so a watcher can tell one from the next.
  static uint64_t MainTransitionSerial();
  static uint64_t IndieTransitionSerial();
  static IDUI RunningNextUnitID();
  static IDUI RunningIndieUnitID();

  // Moves.
  static void ShowUnit(IDUI idNextUnit, Animode showAnimode, Showpar showpar, const Transop& transop);
  static void ShowUnit(IDUI idNextUnit) { ShowUnit(idNextUnit, Animode::Default, Showpar(false), Transop{}); }
  static void ShowUnit(IDUI idNextUnit, Animode showAnimode) { ShowUnit(idNextUnit, showAnimode, Showpar(false), Transop{}); }
  static void ShowUnit(IDUI idNextUnit, Showpar showpar) { ShowUnit(idNextUnit, Animode::Default, showpar, Transop{}); }
  static void ShowUnit(IDUI idNextUnit, const Transop& transop) { ShowUnit(idNextUnit, Animode::Default, Showpar(false), transop); }
  static void ShowUnit(IDUI idNextUnit, Animode showAnimode, Showpar showpar) { ShowUnit(idNextUnit, showAnimode, showpar, Transop{}); }
  static void ShowUnit(IDUI idNextUnit, Animode showAnimode, const Transop& transop) { ShowUnit(idNextUnit, showAnimode, Showpar(false), transop); }
  static void ShowUnit(IDUI idNextUnit, Showpar showpar, const Transop& transop) { ShowUnit(idNextUnit, Animode::Default, showpar, transop); }

  static void AddUnit(IDUI idNextUnit, Animode showAnimode, const Transop& transop = {});
  static void AddUnit(IDUI idNextUnit, const Transop& transop = {}) { AddUnit(idNextUnit, Animode::Default, transop); }

  static bool GoBack(Animode hideAnimode, Animode showAnimode, const Transop& transop = {});
  static bool GoBack(const Transop& transop = {}) { return GoBack(Animode::Default, Animode::Default, transop); }

  static void EnterIndieUnit(IDUI idIndieUnit, Animode addAnimode, const Transop& transop = {});
  static void EnterIndieUnit(IDUI idIndieUnit, const Transop& transop = {}) { EnterIndieUnit(idIndieUnit, Animode::Default, transop); }
  static void ExitIndieUnit(IDUI idIndieUnit, Animode removeAnimode, const Transop& transop = {});
  static void ExitIndieUnit(IDUI idIndieUnit, const Transop& transop = {}) { ExitIndieUnit(idIndieUnit, Animode::Default, transop); }

  static void EnableBridges(IDUI idUnit);
  static void DisableBridges(IDUI idUnit);

  // Warm-up with none to four data arguments, by the unit's id.
  template <class... Data>
  static void Warmup(IDUI idUnit, Data... data) {
    IUnit* unit = Lookup(idUnit);
    if (unit == nullptr) return;
    auto* warmuppable = dynamic_cast<IWarmuppable<Data...>*>(unit);
    if (warmuppable == nullptr) {
      WarnNotWarmuppable(idUnit);
      return;
    }
    warmuppable->Warmup(data...);
  }
  template <class... Data>
  static bool IsWarmuppable(IDUI idUnit) {
    IUnit* unit = Lookup(idUnit);
    return unit != nullptr && dynamic_cast<IWarmuppable<Data...>*>(unit) != nullptr;
  }

  // The class name the navigator prints for a unit.
  static std::string UnitName(const IUnit& unit);

  // Back to the state of a new process: no units, empty stacks, placeholders, no
  // handlers, empty slots. A new scene starts from here.
  static void Reinitialize();

 private:
  static IUnit* Lookup(IDUI id);
  static void WarnNotWarmuppable(IDUI id);
};
