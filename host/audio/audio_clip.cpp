/*
 * Reads wave files and keeps a clip's description apart from its samples. Load reads only the
 * headers, to learn length and format, and falls back to silence; LoadAudioData later opens the
 * file again for the samples, or fills in zeros when file_ is empty. ReadWave serves both passes,
 * so a file is held to the same format checks each time.
 */
#include "host/audio/audio_clip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "host/audio/audio_mixer.h"
#include "host/log/log.h"
#include "host/resources/resources.h"

namespace host {

namespace {

struct Wave {
  int frequency = 0;
  int channels = 0;
  size_t sampleCount = 0;
  std::vector<float> samples;  // only when asked for
};

// Wave files store numbers lowest byte first. Each char goes through uint8_t so that a byte above
// 127 is not sign-extended over the others.
uint32_t Read32(const char* p) {
  return uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 |
         uint32_t(uint8_t(p[3])) << 24;
}
uint16_t Read16(const char* p) { return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8); }

// RIFF/WAVE with 16-bit PCM samples; anything else is refused. The chunks are walked by
// their headers, so a clip's length costs a few small reads; the samples are read, in one
// go, only when asked for.
std::optional<Wave> ReadWave(const std::string& file, bool withSamples) {
  // Opening at the end makes tellg give the file's size; a file that failed to open gives -1 and
  // is refused by the length test below.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff fileSize = in.tellg();
  char riff[12];
  if (fileSize < 12 || !in.seekg(0) || !in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  Wave wave;
  int bits = 0;
  for (std::streamoff at = 12; at + 8 <= fileSize;) {
    char chunk[8];
    if (!in.seekg(at) || !in.read(chunk, 8)) return std::nullopt;
    const uint32_t size = Read32(chunk + 4);
    // A chunk that claims more bytes than the file holds is refused before its size is used for an
    // allocation.
    if (at + 8 + static_cast<std::streamoff>(size) > fileSize) return std::nullopt;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      char format[16];
      if (!in.read(format, 16)) return std::nullopt;
      if (Read16(format) != 1) return std::nullopt;  // PCM only
      wave.channels = Read16(format + 2);
      wave.frequency = static_cast<int>(Read32(format + 4));
      bits = Read16(format + 14);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // bits stays 0 until a format chunk is read, so sample data that comes before its format is
      // refused as well.
      if (bits != 16 || wave.channels <= 0 || wave.frequency <= 0) return std::nullopt;
      wave.sampleCount = size / 2;
      if (!withSamples) return wave;
      std::vector<char> bytes(wave.sampleCount * 2);
      if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
      wave.samples.resize(wave.sampleCount);
      for (size_t i = 0; i < wave.sampleCount; ++i) {
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
        wave.samples[i] = static_cast<int16_t>(Read16(bytes.data() + 2 * i)) / 32768.0f;
      }
      return wave;
    }
    // Chunks start on even offsets, so an odd size is followed by a padding byte: a size of 5
    // moves on by 14.
    at += 8 + static_cast<std::streamoff>(size) + (size & 1);
  }
  return std::nullopt;
}

}  // namespace

// A negative length, or one that is not a number, becomes 0.
AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0), frequency_(frequency), channels_(channels) {}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float lengthSeconds) {
  return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name, float fallbackSeconds) {
  const auto path = Resources::Resolve("sounds/" + std::string(name) + ".wav");
  if (path) {
    if (const auto wave = ReadWave(path->string(), /*withSamples=*/false)) {
      // sampleCount covers all channels together, so 88200 samples in stereo at 44100 Hz last one
      // second.
      auto clip = std::make_shared<AudioClip>(
          std::string(name), static_cast<float>(wave->sampleCount) / static_cast<float>(wave->channels * wave->frequency),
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
  } else if (auto wave = ReadWave(file_, /*withSamples=*/true)) {
    samples_ = std::move(wave->samples);
  } else {
    Log::Warning("Audio: cannot read " + file_, name_);
    return false;
  }
  // Set before Prepare, so the back end is handed a clip that already reports itself loaded. A
  // failed read returns earlier and leaves it unset, so the next call tries again.
  loaded_ = true;
  AudioMixer::Shared().Backend().Prepare(*this);
  return true;
}

void AudioClip::UnloadAudioData() {
  samples_.clear();
  // clear() alone keeps the vector's capacity; this asks for the memory back.
  samples_.shrink_to_fit();
  loaded_ = false;
}

}  // namespace host
