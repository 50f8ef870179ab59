/*
 * Combines volume and pitch along a group's chain of parents, and holds the one mixer through
 * which sources reach the back end.
 */
#include "host/audio/audio_mixer.h"

#include <cmath>

namespace host {

float AudioMixerGroup::DecibelsToGain(float decibels) {
  // 0 dB gives 1 and -20 dB gives 0.1; a silent stage's exact 0 silences the whole chain in
  // Gain().
  return decibels <= kSilenceDb ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

float AudioMixerGroup::Gain() const {
  float gain = 1.0f;
  for (const AudioMixerGroup* stage = this; stage != nullptr; stage = stage->parent_.get())
    gain *= DecibelsToGain(stage->volumeDb_);
  return gain;
}

float AudioMixerGroup::EffectivePitch() const {
  float pitch = 1.0f;
  for (const AudioMixerGroup* stage = this; stage != nullptr; stage = stage->parent_.get()) pitch *= stage->pitch_;
  return pitch;
}

AudioMixer& AudioMixer::Shared() {
  static AudioMixer mixer;
  return mixer;
}

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // backend_ must not become null, since Backend() dereferences it unchecked.
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

}  // namespace host
