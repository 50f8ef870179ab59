#include "foundation/sound/sound_parameters.h"

#include <algorithm>

#include "host/audio/audio_source.h"

namespace Morvane::Library::SoundSystem {

SoundParameters SoundParameters::SetPriority(int32_t value) {
  Priority = std::clamp(value, 0, 256);
  IsPrioritySetted = true;
  return *this;
}
SoundParameters SoundParameters::SetVolume(float value) {
  Volume = std::clamp(value, 0.0f, 1.0f);
  IsVolumeSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetPitch(float value) {
  Pitch = std::clamp(value, -3.0f, 3.0f);
  IsPitchSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetStereoPan(float value) {
  StereoPan = std::clamp(value, -1.0f, 1.0f);
  IsStereoPanSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetSpatialBlend(float value) {
  SpatialBlend = std::clamp(value, 0.0f, 1.0f);
  IsSpatialBlendSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetReverbZoneMix(float value) {
  ReverbZoneMix = std::clamp(value, 0.0f, 1.1f);
  IsReverbZoneMixSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetMute(bool value) {
  Mute = value;
  IsMuteSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetLoop(bool value) {
  Loop = value;
  IsLoopSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetBypassEffects(bool value) {
  BypassEffects = value;
  IsBypassEffectsSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetBypassListenerEffects(bool value) {
  BypassListenerEffects = value;
  IsBypassListenerEffectsSetted = true;
  return *this;
}
SoundParameters SoundParameters::SetBypassReberbZones(bool value) {
  BypassReverbZone = value;
  IsBypassReverbZoneSetted = true;
  return *this;
}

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
  return parameters.SetMute(source.mute)
      .SetLoop(source.loop)
      .SetBypassEffects(source.bypassEffects)
      .SetBypassListenerEffects(source.bypassListenerEffects)
      .SetBypassReberbZones(source.bypassReverbZones);
}

void AudioSourceExtension::ApplySoundParameters(host::AudioSource& source, const SoundParameters& p) {
  if (p.IsPrioritySetted) source.priority = p.Priority;
  if (p.IsVolumeSetted) source.volume = p.Volume;
  if (p.IsPitchSetted) source.pitch = p.Pitch;
  if (p.IsStereoPanSetted) source.panStereo = p.StereoPan;
  if (p.IsSpatialBlendSetted) source.spatialBlend = p.SpatialBlend;
  if (p.IsReverbZoneMixSetted) source.reverbZoneMix = p.ReverbZoneMix;
  if (p.IsMuteSetted) source.mute = p.Mute;
  if (p.IsLoopSetted) source.loop = p.Loop;
  if (p.IsBypassEffectsSetted) source.bypassEffects = p.BypassEffects;
  if (p.IsBypassListenerEffectsSetted) source.bypassListenerEffects = p.BypassListenerEffects;
  if (p.IsBypassReverbZoneSetted) source.bypassReverbZones = p.BypassReverbZone;
}

}  // namespace Implemetation

}  // namespace Morvane::Library::SoundSystem
