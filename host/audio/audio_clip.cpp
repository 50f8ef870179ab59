#include "host/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <optional>

#include "host/audio/audio_mixer.h"
#include "host/log/log.h"
#include "host/resources/resources.h"

namespace host {

namespace {

struct Wave {
  int frequency = 0;
  int channels = 0;
  std::vector<float> samples;
};

uint32_t Read32(const char* p) {
  return uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 |
         uint32_t(uint8_t(p[3])) << 24;
}
uint16_t Read16(const char* p) { return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8); }

// RIFF/WAVE with 16-bit PCM samples; anything else is refused.
std::optional<Wave> ReadWave(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  Wave wave;
  int bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const char* chunk = bytes.data() + at;
    const size_t size = Read32(chunk + 4);
    if (at + 8 + size > bytes.size()) return std::nullopt;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      if (Read16(chunk + 8) != 1) return std::nullopt;  // PCM only
      wave.channels = Read16(chunk + 10);
      wave.frequency = static_cast<int>(Read32(chunk + 12));
      bits = Read16(chunk + 22);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (bits != 16 || wave.channels <= 0 || wave.frequency <= 0) return std::nullopt;
      wave.samples.reserve(size / 2);
      for (size_t i = 0; i + 1 < size; i += 2) {
        wave.samples.push_back(static_cast<int16_t>(Read16(chunk + 8 + i)) / 32768.0f);
      }
      return wave;
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0), frequency_(frequency), channels_(channels) {}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float lengthSeconds) {
  return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name, float fallbackSeconds) {
  const auto path = Resources::Resolve("sounds/" + std::string(name) + ".wav");
  if (path) {
    if (const auto wave = ReadWave(path->string())) {
      auto clip = std::make_shared<AudioClip>(
          std::string(name), static_cast<float>(wave->samples.size()) / static_cast<float>(wave->channels * wave->frequency),
          wave->frequency, wave->channels);
      clip->file_ = path->string();
      return clip;
    }
    Log::Warning("Audio: " + path->string() + " is not a 16-bit PCM wave file; silence is used", name);
  }
  return Silence(std::string(name), fallbackSeconds);
}

bool AudioClip::LoadAudioData() {
  if (loaded_) return true;
  if (file_.empty()) {
    samples_.assign(static_cast<size_t>(length_ * static_cast<float>(frequency_ * channels_)), 0.0f);
  } else if (auto wave = ReadWave(file_)) {
    samples_ = std::move(wave->samples);
  } else {
    Log::Warning("Audio: cannot read " + file_, name_);
    return false;
  }
  loaded_ = true;
  AudioMixer::Shared().Backend().Prepare(*this);
  return true;
}

void AudioClip::UnloadAudioData() {
  samples_.clear();
  samples_.shrink_to_fit();
  loaded_ = false;
}

}  // namespace host
