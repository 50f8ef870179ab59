/*
 * Measures frame rates in several ways and reports them as events or on-screen text. The monitor
 * stores frame durations in a ring and, once the ring is full, compares the average rate with a
 * threshold after each frame, raising an event only when the alert state changes. The display
 * classes gather their figures in the update callbacks and draw them later from Render or through
 * a text component. They share the colour bands, the number formatting and the sorting setup, but
 * each keeps its own counters.
 */
#include "lib/utility/general/framerate/fps_monitor.h"

#include <charconv>
#include <system_error>
#include <limits>

#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/render/sorting_layers.h"
#include "host/ui/ui_text.h"

namespace Kovra::Utils::X5355::Monitoring {

void FPSMonitorServiceView::Initialize(int recordedFrameCount, int alertThreshold) {
  // Emplacing a new ring discards durations stored by an earlier run, so the average starts from
  // nothing with the new window size.
  _recordedFrameTimes.emplace(recordedFrameCount);
  _alertThreshold = alertThreshold;
  _inAlertMode = false;
  _isInitialized = true;
}

void FPSMonitorServiceView::Deinitialize() {
  _isInitialized = false;
  _recordedFrameTimes.reset();
  _alertThreshold = -1;
  _inAlertMode = false;
}

float FPSMonitorServiceView::GetAverageFrameTime() const {
  if (!_recordedFrameTimes || _recordedFrameTimes->StoredItemCount() == 0) return 0.0f;
  float sum = 0.0f;
  for (int i = 0; i < _recordedFrameTimes->StoredItemCount(); ++i) sum += (*_recordedFrameTimes)[i];
  return sum / static_cast<float>(_recordedFrameTimes->StoredItemCount());
}

int FPSMonitorServiceView::GetAverageFPS() const {
  if (!_recordedFrameTimes || _recordedFrameTimes->StoredItemCount() == 0) return 0;
  const float average = GetAverageFrameTime();
  // Written as a negation so that a NaN average takes this branch as well as zero or a negative
  // one.
  if (!(average > 0.0f)) return std::numeric_limits<int>::max();
  const float rate = 1.0f / average;
  // The largest int rounds up to 2147483648 as a float, so the comparison includes equality;
  // converting that value to int would overflow.
  if (rate >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(rate);
}

void FPSMonitorServiceView::OnUpdate() {
  if (_isInitialized) RecordFrame(host::Engine::Current().Time().DeltaTime());
}

void FPSMonitorServiceView::RecordFrame(float frameSeconds) {
  if (!_isInitialized) return;
  _recordedFrameTimes->Store(frameSeconds);
  // No alert can start or end until the window is full, so a few slow frames right after
  // Initialize do not decide the state alone.
  if (_recordedFrameTimes->StoredItemCount() < _recordedFrameTimes->StorageSize()) return;
  const int rate = GetAverageFPS();
  // The rate is already truncated: with a threshold of 30, an average of 30.9 becomes 30 and still
  // counts as low. The flag changes before the event is raised, so a listener that reads
  // InAlertMode sees the new state.
  if (rate > _alertThreshold) {
    if (_inAlertMode) {
      _inAlertMode = false;
      alertEnded_.Raise();
    }
  } else if (!_inAlertMode) {
    _inAlertMode = true;
    alertStarted_.Raise(rate);
  }
}

}  // namespace Kovra::Utils::X5355::Monitoring

namespace Kovra::Debugx {
namespace {

host::Engine& Engine() { return host::Engine::Current(); }

// The counters draw over everything else in the world.
void PutOnTop(host::Renderer& renderer) {
  const auto& layers = host::SortingLayers::All();
  int rank = std::numeric_limits<int>::min();
  for (const auto& layer : layers) {
    // The layer with the highest rank wins, and the first one listed is kept when ranks are equal.
    if (layer.rank > rank) {
      rank = layer.rank;
      renderer.SetSortingLayerId(layer.id);
    }
  }
  renderer.SetSortingOrder(std::numeric_limits<int>::max());
}

// Fixed-point text in the invariant form, whatever the process's locale.
std::string Fixed(float value, int decimals) {
  // The largest float has 39 digits before the point, so 64 characters are enough for the zero or
  // one decimal requested here.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("inf");
}

std::string WholeNumber(float value) { return Fixed(value, 0); }

}  // namespace

host::Color RateColor(float rate, host::Color fine) {
  if (rate < 10.0f) return host::Color::Red();
  if (rate < 30.0f) return host::Color::Yellow();
  return fine;
}

void FPSDisplay::OnCreate() { PutOnTop(*this); }

void FPSDisplay::OnUpdate() {
  if (!host::Application::IsDevelopmentBuild()) return;
  // Each frame moves the value a tenth of the way to the latest duration, which steadies the text.
  // From 0 with frames of 0.02 s it goes to 0.002, then 0.0038, so the first readings show a rate
  // that is too high.
  deltaTime += (Engine().Time().DeltaTime() - deltaTime) * 0.1f;
}

std::string FPSDisplay::Text() const {
  return Fixed(deltaTime * 1000.0f, 1) + " ms (" + Fixed(1.0f / deltaTime, 0) + " fps)";
}

void FPSDisplay::Render(const host::WorldView&, host::DrawList& list, host::RenderScratch&) const {
  if (!host::Application::IsDevelopmentBuild()) return;
  // Two percent of the screen height in whole pixels: 1080 gives 21.
  const int height = host::Screen::Height() * 2 / 100;
  host::TextCommand label;
  label.box = {0.0f, 0.0f, static_cast<float>(host::Screen::Width()), static_cast<float>(height)};
  label.fontSize = static_cast<float>(height);
  label.color = {0.0f, 0.0f, 0.5f, 1.0f};
  label.horizontal = host::TextAlign::Start;
  label.vertical = host::TextAlign::Start;
  label.wrap = false;
  list.AddText(Text(), label);
}

void FramesPerSecond::OnStart() {
  if (GetComponent<host::UIText>() == nullptr) {
    host::Log::Warning("FramesPerSecond needs a GUIText component!", Name());
    // Without a text component there is nowhere to show the rate, so the component stops its own
    // updates.
    SetEnabled(false);
    return;
  }
  timeleft = updateInterval;
}

void FramesPerSecond::OnUpdate() {
  const host::Clock& clock = Engine().Time();
  // Real frame time: the shown rate then follows the time scale.
  const float frameSeconds = clock.UnscaledDeltaTime();
  timeleft -= frameSeconds;
  if (frameSeconds > 0.0f) {
    // Sums the rate of each frame, so the result is a mean of rates, not frames over time: frames
    // of 0.01 s and 0.03 s give about 67, not 50. A time scale of 0.5 halves it. Frames of zero
    // length are left out to avoid dividing by zero.
    accum += clock.TimeScale() / frameSeconds;
    ++frames;
  }
  if (timeleft > 0.0f) return;
  if (host::UIText* text = GetComponent<host::UIText>(); text != nullptr && frames > 0) {
    const float value = accum / static_cast<float>(frames);
    text->SetText(WholeNumber(value));
    // The band uses the unrounded value, so 29.7 is shown as 30 but in yellow.
    text->SetColor(RateColor(value, host::Color::White()));
  }
  timeleft = updateInterval;
  accum = 0.0f;
  frames = 0;
}

void HUDFPS::OnCreate() { PutOnTop(*this); }

void HUDFPS::OnUpdate() {
  ++frames;
  const float now = Engine().Time().RealtimeSinceStartup();
  const float elapsed = now - lastTime;
  // The second test matters when updateInterval is zero or less, where an elapsed time of 0 would
  // otherwise become a divisor.
  if (elapsed >= updateInterval && elapsed > 0.0f) {
    fps = static_cast<float>(frames) / elapsed;
    frames = 0;
    lastTime = Engine().Time().RealtimeSinceStartup();
  }
}

// Works like OnUpdate but on separate counters, so publishing one rate never restarts the interval
// of the other.
void HUDFPS::OnFixedStep() {
  ++fixedFrames;
  const float now = Engine().Time().RealtimeSinceStartup();
  const float elapsed = now - fixedLastTime;
  if (elapsed >= updateInterval && elapsed > 0.0f) {
    fixedFps = static_cast<float>(fixedFrames) / elapsed;
    fixedFrames = 0;
    fixedLastTime = Engine().Time().RealtimeSinceStartup();
  }
}

void HUDFPS::DrawRate(host::DrawList& list, float rate, float offset) const {
  host::TextCommand label;
  // The text is aligned to the bottom of the box, so a shorter box raises it: an offset of 30 puts
  // the fixed-step rate just above the frame rate.
  label.box = {0.0f, 0.0f, static_cast<float>(host::Screen::Width()), static_cast<float>(host::Screen::Height()) - offset};
  label.fontSize = 30.0f;
  label.color = RateColor(rate, host::Color{0.0f, 1.0f, 0.0f, 1.0f} * 0.8f);
  label.horizontal = host::TextAlign::End;
  label.vertical = host::TextAlign::End;
  label.wrap = false;
  list.AddText(WholeNumber(rate), label);
}

void HUDFPS::Render(const host::WorldView&, host::DrawList& list, host::RenderScratch&) const {
  DrawRate(list, fps, 0.0f);
  if (showFixedFPS) DrawRate(list, fixedFps, 30.0f);
}

}  // namespace Kovra::Debugx
