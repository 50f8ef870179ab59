#pragma once

#include <memory>
#include <optional>

#include "host/render/renderer.h"
#include "host/scene/component.h"
#include "host/util/event.h"
#include "lib/utility/runtime/containers/queues.h"

namespace Kovra::Utils::X5355::Monitoring {

struct FPSMonitorConfiguration {
  bool Enabled = false;
  int FPSAlertThreshold = 0;
  int FPSAverageFrameCount = 0;
};

// Averages the last N frame durations and raises an alert when the average rate falls
// to the threshold, and its end when the rate rises above it again. It measures only
// between Initialize and Deinitialize.
class FPSMonitorServiceView : public host::Component {
 public:
  using AlertStarted = host::Event<int>;
  using AlertEnded = host::Event<>;

  void Initialize(int recordedFrameCount, int alertThreshold);
  void Deinitialize();
  bool IsInitialized() const { return _isInitialized; }
  bool InAlertMode() const { return _inAlertMode; }
  float GetAverageFrameTime() const;
  // Truncated toward zero; 0 while nothing is stored, the largest int for frames of no
  // measurable length.
  int GetAverageFPS() const;

  // Each list under its two names.
  AlertStarted& _FPSAlertStarted() { return alertStarted_; }
  AlertStarted& FPSAlertStarted() { return alertStarted_; }
  AlertEnded& _FPSAlertEnded() { return alertEnded_; }
  AlertEnded& FPSAlertEnded() { return alertEnded_; }

  // One measured frame; the frame loop calls it with the frame's duration.
  void RecordFrame(float frameSeconds);

 protected:
  void OnUpdate() override;

 private:
  std::optional<Kovra::DataStructure::RoundRobinStorageArray<float>> _recordedFrameTimes;
  int _alertThreshold = -1;
  bool _inAlertMode = false;
  bool _isInitialized = false;
  AlertStarted alertStarted_;
  AlertEnded alertEnded_;
};

}  // namespace Kovra::Utils::X5355::Monitoring

namespace Kovra::Debugx {

// Colour bands of the frame-rate counters: red below 10, yellow below 30, else `fine`.
host::Color RateColor(float rate, host::Color fine);

// The smoothed frame time and rate at the top left, in development builds only. Drawn
// in the host's overlay pass, after the world.
class FPSDisplay : public host::Renderer {
 public:
  float deltaTime = 0.0f;

  std::string Text() const;
  void Render(const host::WorldView& view, host::DrawList& list, host::RenderScratch& scratch) const override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

// The rate averaged over an interval into the text component on its object, coloured
// by band; the rate follows the time scale.
class FramesPerSecond : public host::Component {
 public:
  float updateInterval = 0.5f;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  float accum = 0.0f;
  int frames = 0;
  float timeleft = 0.0f;
};

// The frame rate and the fixed-step rate measured over real time, at the lower right.
class HUDFPS : public host::Renderer {
 public:
  float updateInterval = 0.5f;
  bool showFixedFPS = false;

  float Fps() const { return fps; }
  float FixedFps() const { return fixedFps; }
  void Render(const host::WorldView& view, host::DrawList& list, host::RenderScratch& scratch) const override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnFixedStep() override;

 private:
  void DrawRate(host::DrawList& list, float rate, float offset) const;

  int frames = 0;
  float lastTime = 0.0f;
  float fps = 0.0f;
  int fixedFrames = 0;
  float fixedLastTime = 0.0f;
  float fixedFps = 0.0f;
};

}  // namespace Kovra::Debugx
