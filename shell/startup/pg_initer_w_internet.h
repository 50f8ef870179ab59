#pragma once

#include <cstdint>
#include <vector>

#include "core/initers/i_initer.h"
#include "foundation/net/internet_checker_by_url.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// The network step: starts the connectivity checker, starts the initialisers that need
// the network at once, and at every check that finds the device online starts again
// those that answer that they are not initialised, until all of them are; the check after
// that takes its listener off.
class PGIniterWInternet : public host::Component, public IStartupStep {
 public:
  bool InternetCheckLogging = false;
  // The game-services sign-in initialiser (a component implementing I_IniterInternet).
  host::Ref<host::Component> soganIniter;

  void Initialize() override;
  StartupStep Step() const override { return StartupStep::NetworkIniters; }

  void _internetCheckerInit();
  void initializeAllIniters();
  void networkStatusUpdated(bool internetIsAvailable);

  bool AllInitersInitialized() const { return allInitersInitiliazed; }

 protected:
  void OnDestroy() override;

 private:
  using Checker = Morvane::Library::Networking::InternetCheckerByUrl;

  void StopListening();

  std::vector<host::Ref<host::Component>> initersWInternet;
  host::Ref<Checker> internetCheckerByUrl;
  bool allInitersInitiliazed = false;
  int32_t initersInitiazed = 0;
};
