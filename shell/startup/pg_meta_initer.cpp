/*
 * Holds the order of the whole start-up: the registries first, then steps looked up by their
 * StartupStep value among the components here and below, with direct calls in between. The order
 * carries dependencies: the timers in the models step need the closing date from the save region
 * step, and analytics reads the build state set just before it.
 */
#include "shell/startup/pg_meta_initer.h"

#include <exception>
#include <string>
#include <vector>

#include "registry/pg_com.h"
#include "registry/pg_dav.h"
#include "registry/pg_sig.h"
#include "registry/pg_sound.h"
#include "shell/startup/game_commands.h"
#include "foundation/helpers/static_class_initer.h"
#include "gameplay/session/session_vars.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/store/store_hold.h"
#include "meta/video/rideo_provider.h"

void PGMetaIniter::Initialize() {
  // The steps below each commit what they set up (the save region, the timers, the first
  // opening); held, they reach the disk in one write when the sequence ends, before the
  // first frame, instead of one synced commit each.
  const host::StoreHold hold;
  RunGuarded("registries", [] {
    // The maker must be known before Init forces pgCOM, which needs it to make the commands.
    InstallGameCommands();
    Morvane::Library::Zidovaz::StaticClassIniter::Init<pgDAV, pgSIG, pgCOM, pgSOUND>();
  });
  RunInitialiser(StartupStep::FrameSettings);
  RunInitialiser(StartupStep::SaveRegion);
  RunInitialiser(StartupStep::SoundVolumeStates);
  RunInitialiser(StartupStep::Models);
  RunGuarded("first opening", [] { SessionVars::InitilizeFFAppOpening(); });
  RunInitialiser(StartupStep::BuildState);
  RunInitialiser(StartupStep::Analytics);
  RunInitialiser(StartupStep::AnimationWaits);
  RunInitialiser(StartupStep::NetworkIniters);
  RunGuarded("rewarded video", [] { RideoProvider::Instance().Initialize(); });
}

void PGMetaIniter::RunInitialiser(StartupStep step) {
  std::vector<IStartupStep*> initers;
  // The list is gathered anew for each step, so components added or removed by one step leave no
  // stale pointers for the next.
  Object().GetComponentsInChildren(initers);
  for (IStartupStep* initer : initers) {
    if (initer->Step() == step) {
      RunGuarded(StartupStepName(step), [initer] { initer->Initialize(); });
      // The first match ends the search, even if it failed: a second component with the same step
      // is not run.
      return;
    }
  }
  host::Log::Warning("Start-up: no initialiser for the " + std::string(StartupStepName(step)) +
                         " step; it is skipped",
                     Name());
}

void PGMetaIniter::RunGuarded(std::string_view stepName, const std::function<void()>& step) {
  // A throw undoes nothing: whatever the step did before it stays in place.
  try {
    step();
  } catch (const std::exception& failure) {
    host::Log::Error("Start-up step '" + std::string(stepName) + "' failed: " + failure.what());
  } catch (...) {
    host::Log::Error("Start-up step '" + std::string(stepName) + "' failed");
  }
}
