/*
 * A storer set in scene data wins; otherwise the one found below is kept for later runs, and
 * finding none throws, which the start-up root logs.
 */
#include "shell/startup/pg_sounds_volume_state_initer_monos.h"

#include <stdexcept>

#include "host/scene/scene_object.h"

void PGSoundsVolumeStateIniterMonos::Initialize() {
  using Morvane::Library::SoundSystem::SoundsVolumeStateStorerMonos;
  if (!soundsVolumeStateStorerMonos) {
    soundsVolumeStateStorerMonos = GetComponentInChildren<SoundsVolumeStateStorerMonos>();
  }
  if (!soundsVolumeStateStorerMonos) throw std::runtime_error("no sound volume state storer below " + Name());
  soundsVolumeStateStorerMonos->InitSoundsVolumeState();
}
