#pragma once

#include <string_view>

#include "host/input/input.h"
#include "host/math/vec2.h"
#include "host/runtime/host_runtime.h"
#include "tests/support/step_until.h"
#include "tests/support/temp_dir.h"

namespace test_support {

// Boots the host headless on a fixed frame clock with a fresh data directory, steps
// frames and feeds it touches and keys the way a player would.
class HeadlessHarness {
 public:
  explicit HeadlessHarness(float frameSeconds = 1.0f / 60.0f, uint32_t seed = 1);

  host::HostRuntime& Runtime() { return runtime_; }
  host::Engine& Engine() { return runtime_.GetEngine(); }
  host::Scene& Scene() { return runtime_.GetScene(); }
  const TempDir& DataDirectory() const { return dataDirectory_; }

  void Step(int frames = 1) { Engine().StepFrames(frames); }
  void StepSeconds(float seconds) { Engine().StepSeconds(seconds); }
  // Steps until the condition holds or the time runs out; true when it held.
  template <class Condition>
  bool StepUntil(Condition&& condition, float maxSeconds = 30.0f) {
    return test_support::StepUntil(Engine(), condition, maxSeconds);
  }

  // A touch down and up at a screen point (pixels, origin bottom-left); seen over the
  // next two frames, which this steps.
  void Tap(host::Vec2 screenPosition = {540, 960});
  void PressBack();
  // Taps the centre of the active button of that object name; false when there is none.
  bool TapButton(std::string_view objectName);

 private:
  TempDir dataDirectory_;
  host::HostRuntime runtime_;
};

}  // namespace test_support
