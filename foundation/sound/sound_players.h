/*
 * Defines the contracts through which sounds are loaded, played and switched on or off. Effects
 * are steered one id at a time, music as a whole, and listeners let other code follow the switch.
 */
#pragma once

#include <cstdint>

#include "foundation/sound/sound_parameters.h"
#include "foundation/sound/volume_state.h"
#include "host/util/delegate.h"

namespace Morvane::Library::SoundSystem {

using VolumeStateListener = host::Delegate<void(VolumeState)>;

// A player of sounds registered by integer id, with an on/off volume state that gates
// new plays (sounds already playing go on).
class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  virtual void AddVolumeStateListener(const VolumeStateListener& listener) = 0;
  // Callers may pass a newly bound delegate instead of the one they added, so matching has to go
  // by target and method.
  virtual void RemoveVolumeStateListener(const VolumeStateListener& listener) = 0;
  virtual void LoadInMemory(int32_t idSound) = 0;
  virtual void UnloadFromMemory(int32_t idSound) = 0;
  virtual void Play(int32_t idSound) = 0;
  // Takes the wanted state outright, which restoring a saved state needs; ToggleVolumeState
  // depends on the current one.
  virtual void SetVolumeState(VolumeState volumeState) = 0;
  virtual void ToggleVolumeState() = 0;
  virtual VolumeState GetVolumeState() const = 0;
};

class IFxPlayer : public ISoundPlayer {
 public:
  virtual void PlayParameterized(int32_t idSound, const SoundParameters& soundParameters) = 0;
  virtual void Stop(int32_t idSound) = 0;
  virtual void Pause(int32_t idSound) = 0;
  virtual void UnPause(int32_t idSound) = 0;
};

class IBgmPlayer : public ISoundPlayer {
 public:
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void UnPause() = 0;
  virtual bool AnyInPlay() const = 0;
};

}  // namespace Morvane::Library::SoundSystem
