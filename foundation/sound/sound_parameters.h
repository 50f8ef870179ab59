#pragma once

#include <cstdint>

#include "host/audio/audio_source.h"

namespace Morvane::Library::SoundSystem {

// Settings of an audio source that a play may override: each value has a flag saying
// whether it is set. Setters clamp, raise the flag and return a copy, so calls chain:
// SoundParameters().SetPitch(1.1f).SetVolume(0.5f).
struct SoundParameters {
  // The values, in the host's own settings; a fresh value has every one 0 or false.
  host::AudioSourceSettings Values{.priority = 0, .volume = 0.0f, .pitch = 0.0f, .reverbZoneMix = 0.0f};

  bool IsPrioritySetted = false;
  bool IsVolumeSetted = false;
  bool IsPitchSetted = false;
  bool IsStereoPanSetted = false;
  bool IsSpatialBlendSetted = false;
  bool IsReverbZoneMixSetted = false;
  bool IsMuteSetted = false;
  bool IsLoopSetted = false;
  bool IsBypassEffectsSetted = false;
  bool IsBypassListenerEffectsSetted = false;
  bool IsBypassReverbZoneSetted = false;

  SoundParameters SetPriority(int32_t value);          // 0..256
  SoundParameters SetVolume(float value);              // 0..1
  SoundParameters SetPitch(float value);               // -3..3
  SoundParameters SetStereoPan(float value);           // -1..1
  SoundParameters SetSpatialBlend(float value);        // 0..1
  SoundParameters SetReverbZoneMix(float value);       // 0..1.1
  SoundParameters SetMute(bool value);
  SoundParameters SetLoop(bool value);
  SoundParameters SetBypassEffects(bool value);
  SoundParameters SetBypassListenerEffects(bool value);
  SoundParameters SetBypassReberbZones(bool value);
  // Lowers every flag and keeps the values.
  void Reset();
};

namespace Implemetation {

class AudioSourceExtension {
 public:
  // Every setting of the source, each flag raised.
  static SoundParameters GetSoundParameters(const host::AudioSource& source);
  // Writes the flagged settings; the others stay as the source has them.
  static void ApplySoundParameters(host::AudioSource& source, const SoundParameters& parameters);
};

}  // namespace Implemetation

}  // namespace Morvane::Library::SoundSystem
