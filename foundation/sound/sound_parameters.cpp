/*
 * Builds a set of optional audio settings and copies it to or from an audio source. Each setter
 * stores a value and raises its flag, and the flags alone decide what is written later, so a
 * stored 0 differs from a setting left alone. GetSoundParameters runs a source through the same
 * setters, which limits its numbers to their ranges, and ApplySoundParameters writes the flagged
 * ones back.
 */
#include "foundation/sound/sound_parameters.h"

#include <algorithm>

#include "host/audio/audio_source.h"

namespace Morvane::Library::SoundSystem {

// Changes this object and returns a copy of it, as the other setters do. In
// p.SetPriority(300).SetVolume(0.5f), p gets priority 256, while the volume lands only in the
// returned copy, so the result of a chain must be kept.
SoundParameters SoundParameters::SetPriority(int32_t value) {
  Values.priority = std::clamp(value, 0, 256);
  IsPrioritySetted = true;
  return *this;
}
SoundParameters SoundParameters::SetVolume(float value) {
  Values.volume = std::clamp(value, 0.0f, 1.0f);
  IsVolumeSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetPitch(float value) {
  Values.pitch = std::clamp(value, -3.0f, 3.0f);
  IsPitchSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetStereoPan(float value) {
  Values.panStereo = std::clamp(value, -1.0f, 1.0f);
  IsStereoPanSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetSpatialBlend(float value) {
  Values.spatialBlend = std::clamp(value, 0.0f, 1.0f);
  IsSpatialBlendSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetReverbZoneMix(float value) {
  Values.reverbZoneMix = std::clamp(value, 0.0f, 1.1f);
  IsReverbZoneMixSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetMute(bool value) {
  Values.mute = value;
  IsMuteSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetLoop(bool value) {
  Values.loop = value;
  IsLoopSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetBypassEffects(bool value) {
  Values.bypassEffects = value;
  IsBypassEffectsSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetBypassListenerEffects(bool value) {
  Values.bypassListenerEffects = value;
  IsBypassListenerEffectsSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetBypassReberbZones(bool value) {
  Values.bypassReverbZones = value;
  IsBypassReverbZoneSetted = true;
  return *this;
}

// With no flag up, ApplySoundParameters writes nothing; a later setter brings back only its own
// setting.
void SoundParameters::Reset() {
  IsPrioritySetted = IsVolumeSetted = IsPitchSetted = IsStereoPanSetted = IsSpatialBlendSetted =
      IsReverbZoneMixSetted = IsMuteSetted = IsLoopSetted = IsBypassEffectsSetted = IsBypassListenerEffectsSetted =
          IsBypassReverbZoneSetted = false;
}

namespace Implemetation {

SoundParameters AudioSourceExtension::GetSoundParameters(const host::AudioSource& source) {
  SoundParameters parameters = SoundParameters()
                                   .SetPriority(source.priority)
                                   .SetVolume(source.volume)
                                   .SetPitch(source.pitch)
                                   .SetStereoPan(source.panStereo)
                                   .SetSpatialBlend(source.spatialBlend)
                                   .SetReverbZoneMix(source.reverbZoneMix);
  // Of these five calls only SetMute changes the local; the rest work on copies, and the last copy
  // carries all eleven settings.
  return parameters.SetMute(source.mute)
      .SetLoop(source.loop)
      .SetBypassEffects(source.bypassEffects)
      .SetBypassListenerEffects(source.bypassListenerEffects)
      .SetBypassReberbZones(source.bypassReverbZones);
}

// Copies without clamping, so numbers put straight into Values pass through as they are. After
// SoundParameters().SetVolume(1.7f) only the volume is written, as 1; the pitch of 0 in Values
// does not reach the source.
void AudioSourceExtension::ApplySoundParameters(host::AudioSource& source, const SoundParameters& p) {
  host::AudioSourceSettings& to = source;
  const host::AudioSourceSettings& from = p.Values;
  if (p.IsPrioritySetted) to.priority = from.priority;
  if (p.IsVolumeSetted) to.volume = from.volume;
  if (p.IsPitchSetted) to.pitch = from.pitch;
  if (p.IsStereoPanSetted) to.panStereo = from.panStereo;
  if (p.IsSpatialBlendSetted) to.spatialBlend = from.spatialBlend;
  if (p.IsReverbZoneMixSetted) to.reverbZoneMix = from.reverbZoneMix;
  if (p.IsMuteSetted) to.mute = from.mute;
  if (p.IsLoopSetted) to.loop = from.loop;
  if (p.IsBypassEffectsSetted) to.bypassEffects = from.bypassEffects;
  if (p.IsBypassListenerEffectsSetted) to.bypassListenerEffects = from.bypassListenerEffects;
  if (p.IsBypassReverbZoneSetted) to.bypassReverbZones = from.bypassReverbZones;
}

}  // namespace Implemetation

}  // namespace Morvane::Library::SoundSystem
