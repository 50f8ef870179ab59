#pragma once

#include "core/singletons/mono_strange.h"
#include "core/initers/i_initer.h"
#include "foundation/sound/sounds_volume_state_storer.h"
#include "host/scene/ref.h"

// The sound volume step: applies the stored on/off states of effects and music through
// the storer, which may be set in scene data or is found below this component.
class PGSoundsVolumeStateIniterMonos : public MonoStrange, public IStartupStep {
 public:
  host::Ref<Morvane::Library::SoundSystem::SoundsVolumeStateStorerMonos> soundsVolumeStateStorerMonos;

  void Initialize() override;
  StartupStep Step() const override { return StartupStep::SoundVolumeStates; }
};
