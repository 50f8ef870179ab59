#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A sound's data: a name, a length and, while loaded, its samples (interleaved floats in
// [-1, 1]). A clip named by scene data but absent from assets/sounds/ is silence of the
// length asked for, so a build without sound files still plays (silently) and times
// right.
class AudioClip {
 public:
  AudioClip(std::string name, float lengthSeconds, int frequency = 44100, int channels = 1);

  // assets/sounds/<name>.wav (PCM 16-bit), or silence of `fallbackSeconds` when there is
  // no such file or it cannot be read (a warning).
  static std::shared_ptr<AudioClip> Load(std::string_view name, float fallbackSeconds = 1.0f);
  static std::shared_ptr<AudioClip> Silence(std::string name, float lengthSeconds);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }

  // Sample data in memory: loading reads the file again (or makes the silence) and lets
  // the audio back end get the clip ready; unloading frees the samples. The length is
  // known either way.
  bool LoadAudioData();
  void UnloadAudioData();
  bool IsLoaded() const { return loaded_; }
  const std::vector<float>& Samples() const { return samples_; }

 private:
  std::string name_;
  std::string file_;  // empty for silence
  float length_;
  int frequency_;
  int channels_;
  bool loaded_ = false;
  std::vector<float> samples_;
};

}  // namespace host
