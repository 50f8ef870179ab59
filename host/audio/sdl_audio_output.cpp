#include "host/audio/sdl_audio_output.h"

#include "host/audio/audio_mixer.h"
#include "host/audio/software_mixer_backend.h"
#include "host/backend/software_mixer.h"

namespace host {

SdlAudioOutput::SdlAudioOutput() = default;

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open(const AudioDeviceOptions& options) {
  Close();
  // The device keeps the rate it was asked for, so the mixer is made for that rate.
  auto mixer = std::make_unique<SoftwareMixer>(options.sampleRate);
  if (!device_.Open(*mixer, options)) return false;
  mixer_ = std::move(mixer);
  auto backend = std::make_unique<SoftwareMixerBackend>(*mixer_);
  installed_ = backend.get();
  AudioMixer::Shared().SetBackend(std::move(backend));
  return true;
}

void SdlAudioOutput::Close() {
  // The back end goes first: it talks to the mixer, which the device still pulls from.
  if (installed_ != nullptr && &AudioMixer::Shared().Backend() == installed_) AudioMixer::Shared().SetBackend(nullptr);
  installed_ = nullptr;
  device_.Close();
  mixer_.reset();
}

}  // namespace host
