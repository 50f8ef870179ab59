#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "host/backend/mix_source.h"

namespace host {

// A sound ready for the mixer: float samples, mono or stereo, at the mixer's rate.
struct MixerClip {
  int channels = 1;
  std::vector<float> samples;  // interleaved
  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// A playing voice. A handle outlives its voice harmlessly: once the voice has finished or
// been stopped, and even when its slot plays something else, the handle controls nothing.
struct VoiceId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: no voice
  bool Valid() const { return generation != 0; }
  friend bool operator==(VoiceId, VoiceId) = default;
};

struct VoiceSettings {
  float volume = 1.0f;  // 0 to 1
  float pitch = 1.0f;   // playback speed, 0 to 16; 0 holds the voice silent
  bool loop = false;
  bool paused = false;
};

// Mixes clips into the device's stereo stream: per voice volume, pitch (by linear
// resampling), looping and pausing. The main thread controls voices and the audio thread
// mixes them; both take one lock, held for a few microseconds at a time.
class SoftwareMixer : public MixSource {
 public:
  static constexpr int kMaxVoices = 64;

  explicit SoftwareMixer(int sampleRate = 48000);
  int SampleRate() const { return sampleRate_; }

  // Clips converted once to the mixer's rate, keeping mono as mono; nothing, with a
  // warning, for data that is not a usable sound.
  std::shared_ptr<const MixerClip> LoadWav(const std::filesystem::path& path) const;
  std::shared_ptr<const MixerClip> LoadWav(std::span<const uint8_t> bytes) const;
  std::shared_ptr<const MixerClip> FromSamples(std::span<const float> interleaved, int channels, int sampleRate) const;

  // An invalid handle, with a warning, when every voice is busy or the clip is empty. The
  // voice starts startSeconds into the clip (held within it).
  VoiceId Play(std::shared_ptr<const MixerClip> clip, VoiceSettings settings = {}, double startSeconds = 0.0);
  void Stop(VoiceId voice);
  void StopAll();
  void SetVolume(VoiceId voice, float volume);
  void SetPitch(VoiceId voice, float pitch);
  void SetLoop(VoiceId voice, bool loop);
  void SetPaused(VoiceId voice, bool paused);
  void SetMasterVolume(float volume);

  // Started and neither finished nor stopped; a paused voice is still playing.
  bool IsPlaying(VoiceId voice) const;
  // Seconds into the clip; 0 for a voice that is not playing.
  double Time(VoiceId voice) const;
  int PlayingCount() const;

  void Mix(float* interleaved, int frames) override;

 private:
  struct Voice {
    std::shared_ptr<const MixerClip> clip;
    uint32_t generation = 0;
    bool playing = false;
    double position = 0.0;  // in frames of the clip
    VoiceSettings settings;
  };

  // The voice a handle names while it plays; the lock must be held.
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  static VoiceSettings Sanitised(VoiceSettings settings);
  static void MixVoice(Voice& voice, float gain, float* out, int frames);

  int sampleRate_;
  mutable std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_{};
  uint32_t nextGeneration_ = 1;
  float masterVolume_ = 1.0f;
};

}  // namespace host
