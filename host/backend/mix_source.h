#pragma once

namespace host {

// Whatever produces the sound the audio device plays. Called on the audio device's own
// thread, so an implementation hands data over from the main thread under its own lock.
class MixSource {
 public:
  virtual ~MixSource() = default;
  // Fills `frames` stereo frames, left and right interleaved, in [-1, 1]. The buffer
  // arrives zeroed, so a source may add into it.
  virtual void Mix(float* interleaved, int frames) = 0;
};

}  // namespace host
