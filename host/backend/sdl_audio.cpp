#include "host/backend/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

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

// Starting the audio subsystem and opening the device talk to the sound server, which may
// never answer; they run on a thread of their own, which the opener waits for only so
// long. A device opens paused, so one that opens after the opener has given up is closed
// again without its callback ever being called.
struct Opening {
  SDL_AudioSpec wanted{};
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  bool abandoned = false;
  bool subsystemStarted = false;
  SDL_AudioDeviceID device = 0;
  int sampleRate = 0;
  std::string failure;

  void Run() {
    std::string error;
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_AudioDeviceID opened = 0;
    SDL_AudioSpec obtained{};
    if (!started) {
      error = std::string("No audio, running silent: ") + SDL_GetError();
    } else if (opened = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0); opened == 0) {
      error = std::string("No audio device, running silent: ") + SDL_GetError();
    }
    const std::lock_guard lock(mutex);
    if (abandoned) {
      // The subsystem stays: the rest of the program may be using SDL by now.
      if (opened != 0) SDL_CloseAudioDevice(opened);
      return;
    }
    finished = true;
    subsystemStarted = started;
    device = opened;
    sampleRate = obtained.freq;
    failure = std::move(error);
    done.notify_one();
  }
};

}  // namespace

bool SdlAudioDevice::Open(MixSource& source, const AudioDeviceOptions& options) {
  Close();
  // Reset when none is named, so a driver asked for by an earlier Open does not linger.
  if (options.driver.empty()) {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  } else {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
  }
  auto opening = std::make_shared<Opening>();
  SDL_AudioSpec& wanted = opening->wanted;
  wanted.freq = std::clamp(options.sampleRate, 8000, 192000);
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = static_cast<Uint16>(PowerOfTwoAtLeast(options.bufferFrames));
  wanted.callback = &SdlAudioDevice::Callback;
  wanted.userdata = this;
  // No changes allowed: SDL converts to whatever the hardware wants, so the source always
  // sees the rate it was made for.
  // SDL keeps an error buffer for each thread that calls it and frees a foreign thread's
  // only when asked to.
  std::thread opener([opening] {
    opening->Run();
    SDL_TLSCleanup();
  });
  std::unique_lock lock(opening->mutex);
  if (!opening->done.wait_for(lock, options.answerTimeout, [&opening] { return opening->finished; })) {
    opening->abandoned = true;
    lock.unlock();
    // Still inside the sound server's call, which may never return: joining it would hold
    // the game (and its exit) for as long as the server stays silent. It touches nothing
    // but its own shared state and SDL's audio when it does return.
    opener.detach();
    Log::Warning("The sound server did not answer within " + std::to_string(options.answerTimeout.count()) +
                     " ms: running silent",
                 kLogContext);
    return false;
  }
  // It has answered and is only freeing its own SDL state: no thread outlives the opening.
  lock.unlock();
  opener.join();
  subsystemStarted_ = opening->subsystemStarted;
  device_ = opening->device;
  if (device_ == 0) {
    Log::Warning(opening->failure, kLogContext);
    Close();
    return false;
  }
  source_ = &source;
  sampleRate_ = opening->sampleRate;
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
