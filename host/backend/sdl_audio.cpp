#include "host/backend/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "host/log/log.h"

namespace host {

namespace {

constexpr const char* kLogContext = "SdlAudioDevice";

// The device asks for whole buffers of a power-of-two size.
int PowerOfTwoAtLeast(int frames) {
  int size = 64;
  while (size < frames && size < 16384) size *= 2;
  return size;
}

}  // namespace

bool SdlAudioDevice::Open(MixSource& source, const AudioDeviceOptions& options) {
  Close();
  // Reset when none is named, so a driver asked for by an earlier Open does not linger.
  if (options.driver.empty()) {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  } else {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio, running silent: ") + SDL_GetError(), kLogContext);
    return false;
  }
  subsystemStarted_ = true;

  SDL_AudioSpec wanted{};
  wanted.freq = std::clamp(options.sampleRate, 8000, 192000);
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = static_cast<Uint16>(PowerOfTwoAtLeast(options.bufferFrames));
  wanted.callback = &SdlAudioDevice::Callback;
  wanted.userdata = this;
  source_ = &source;
  // No changes allowed: SDL converts to whatever the hardware wants, so the source always
  // sees the rate it was made for.
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    Log::Warning(std::string("No audio device, running silent: ") + SDL_GetError(), kLogContext);
    Close();
    return false;
  }
  sampleRate_ = obtained.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystemStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
  }
  source_ = nullptr;
  sampleRate_ = 0;
}

void SdlAudioDevice::SetPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* device, uint8_t* stream, int bytes) {
  std::memset(stream, 0, static_cast<size_t>(bytes));
  auto* self = static_cast<SdlAudioDevice*>(device);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (self->source_ != nullptr && frames > 0) self->source_->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace host
