/*
 * Turns a start-up step into readable text. The returned views point at string literals, so they
 * stay valid for the whole run.
 */
#include "core/initers/i_initer.h"

std::string_view StartupStepName(StartupStep step) {
  switch (step) {
    case StartupStep::FrameSettings: return "frame settings";
    case StartupStep::SaveRegion: return "save region";
    case StartupStep::SoundVolumeStates: return "sound volume states";
    case StartupStep::Models: return "models";
    case StartupStep::BuildState: return "build state";
    case StartupStep::Analytics: return "analytics";
    case StartupStep::AnimationWaits: return "animation waits";
    case StartupStep::NetworkIniters: return "network initialisers";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "unknown step";
}
