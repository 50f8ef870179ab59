#include "host/audio/audio_mixer.h"

namespace host {

AudioMixer& AudioMixer::Shared() {
  static AudioMixer mixer;
  return mixer;
}

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

}  // namespace host
