#include "app/game_runner.h"

#include <signal.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "app/input_script.h"
#include "app/scripted_press.h"
#include "app/scene/game_scene.h"
#include "host/audio/sdl_audio_output.h"
#include "host/backend/sdl_backend.h"
#include "host/capture/frame_capture.h"
#include "host/device/application.h"
#include "host/device/device.h"
#include "host/device/screen.h"
#include "host/input/input.h"
#include "host/input/input_backend_bridge.h"
#include "host/loc/format.h"
#include "host/log/log.h"
#include "host/net/http_client.h"
#include "host/resources/resources.h"
#include "host/render/draw_list_collector.h"
#include "host/time/frame_pacer.h"
#include "host/time/wall_clock.h"
#include "meta/timers/trusted_time.h"
#include "host/engine/engine.h"
#include "platform/ads/rewarded_video_overlay.h"
#include "platform/clock/trusted_clock.h"
#include "platform/debug_panel/debug_panel.h"
#include "platform/debug_panel/debug_panel_window.h"
#include "platform/stand_ins/stand_in_settings.h"
#include "navigation/juliet.h"

namespace app {
namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
constexpr float kDefaultHeadlessSeconds = 10.0f;
// Game times are sums of float frame lengths; this much early still counts as on time.
constexpr float kTimeSlack = 1e-4f;
constexpr const char* kAutopilotAdvice = "only the Development build state has it: add --build-state Development";

nlohmann::json GamesJson(const std::vector<scene::FinishedGame>& games) {
  nlohmann::json list = nlohmann::json::array();
  for (const scene::FinishedGame& game : games) {
    list.push_back({{"startFrame", game.startFrame},
                    {"endFrame", game.endFrame},
                    {"end", game.end},
                    {"score", game.score},
                    {"parks", {{"perfect", game.perfectParks}, {"good", game.goodParks}}}});
  }
  return list;
}

void PrintSummary(host::Engine& engine) {
  const GameSummary game = ReadGameSummary();
  nlohmann::json line = {
      {"frames", engine.Time().FrameCount()},
      {"gameSeconds", engine.Time().Time()},
      {"gamesPlayed", game.gamesPlayed},
      {"lastScore", game.lastScore},
      {"bestScore", game.bestScore},
      {"currentScore", game.currentScore},
      {"gameInPlay", game.gameInPlay},
      {"coins", game.coins},
      {"lastGameEnd", game.lastGameEnd.empty() ? nlohmann::json(nullptr) : nlohmann::json(game.lastGameEnd)},
      {"currentUnit", game.currentUnit.empty() ? nlohmann::json(nullptr) : nlohmann::json(game.currentUnit)},
      {"games", GamesJson(game.games)},
      {"navigationStack", game.navigationStack},
      {"openCharacters", game.openCharacters},
      {"selectedSkin", game.selectedSkin},
      {"wornSkin", game.wornSkin.empty() ? nlohmann::json(nullptr) : nlohmann::json(game.wornSkin)},
      {"softBalance", game.softBalance},
      {"cloudLoads", game.cloudLoads},
      {"cloudSaves", game.cloudSaves},
      {"notificationsScheduled", game.notificationsScheduled},
      {"notificationsCancelled", game.notificationsCancelled},
      {"sharesWritten", game.sharesWritten},
      {"giftTimer",
       {{"enabled", game.giftTimer.enabled},
        {"elapsed", game.giftTimer.elapsed},
        {"secondsLeft", game.giftTimer.secondsLeft},
        {"waitIndex", game.giftTimer.waitIndex}}},
      {"dailyChain",
       {{"index", game.dailyChainIndex},
        {"lastDate", game.dailyChainLastDate.empty() ? nlohmann::json(nullptr) : nlohmann::json(game.dailyChainLastDate)}}},
      {"achievedQuests", game.achievedQuests},
      {"pendingRewards", game.pendingRewards},
  };
  std::printf("%s\n", line.dump().c_str());
  std::fflush(stdout);
}

// Every log line of a run says in which frame it was written, so a tester can line the
// log up with the summary's frames and the analytics.
class FrameStampedLog {
 public:
  explicit FrameStampedLog(host::Engine& engine) {
    host::Log::SetSink([&engine](const host::LogEntry& entry) {
      const char* level = entry.level == host::LogLevel::Error     ? "error"
                          : entry.level == host::LogLevel::Warning ? "warning"
                                                                   : "info";
      const auto frame = static_cast<unsigned long long>(engine.Time().FrameCount());
      if (entry.context.empty()) {
        std::fprintf(stderr, "[frame %llu] [%s] %s\n", frame, level, entry.message.c_str());
      } else {
        std::fprintf(stderr, "[frame %llu] [%s] %s (%s)\n", frame, level, entry.message.c_str(),
                     entry.context.c_str());
      }
    });
  }
  ~FrameStampedLog() { host::Log::SetSink({}); }
  FrameStampedLog(const FrameStampedLog&) = delete;
  FrameStampedLog& operator=(const FrameStampedLog&) = delete;
};

// Plays an input script against a run. Its clock is the game's unscaled time less the
// time spent in waits, so the lines after a wait keep their spacing from it.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptedInput> script) : script_(std::move(script)) {}

  // Delivers what is due at this game time; false, with the reason, when the run must fail.
  bool Advance(float now, host::HostRuntime& runtime, std::string& failure) {
    if (waiting_ && !WaitOver(now, failure)) return failure.empty();
    const float scriptNow = now - waited_;
    while (!waiting_ && next_ < script_.size() && script_[next_].atSeconds <= scriptNow + kTimeSlack) {
      const ScriptedInput& event = script_[next_++];
      if (event.kind == ScriptedInput::Kind::WaitForUnit) {
        waiting_ = true;
        waitBegan_ = now;
        if (!WaitOver(now, failure)) return failure.empty();
        continue;
      }
      if (!Deliver(event, runtime, failure)) return false;
    }
    return true;
  }

 private:
  // True once the awaited unit is in front and at rest; fills `failure` when the time-out
  // has passed.
  bool WaitOver(float now, std::string& failure) {
    const ScriptedInput& wait = script_[next_ - 1];
    if (!Juliet::IsAnyBusy() && Juliet::CurrentUnitName() == wait.name) {
      waited_ += now - waitBegan_;
      waiting_ = false;
      return true;
    }
    if (now - waitBegan_ > wait.timeoutSeconds) {
      failure = host::Format("the script waited {0} s for the unit {1}; the current unit is {2}", wait.timeoutSeconds,
                             wait.name, Juliet::CurrentUnitName());
    }
    return false;
  }

  static bool Deliver(const ScriptedInput& event, host::HostRuntime& runtime, std::string& failure) {
    host::Engine& engine = runtime.GetEngine();
    switch (event.kind) {
      case ScriptedInput::Kind::Tap:
        runtime.GetInput().Injector().Tap(event.point);
        break;
      case ScriptedInput::Kind::Back:
        runtime.GetInput().Injector().PressBack();
        break;
      case ScriptedInput::Kind::PressButton:
        if (std::optional<std::string> refused = PressScriptedButton(runtime.GetScene(), event.name)) {
          failure = std::move(*refused);
          return false;
        }
        break;
      case ScriptedInput::Kind::Pause:
        engine.SetApplicationPaused(true);
        break;
      case ScriptedInput::Kind::Resume:
        engine.SetApplicationPaused(false);
        break;
      case ScriptedInput::Kind::FocusLost:
        engine.SetApplicationFocused(false);
        break;
      case ScriptedInput::Kind::FocusGained:
        engine.SetApplicationFocused(true);
        break;
      case ScriptedInput::Kind::Autopilot:
        if (!event.on) {
          DisableAutoplay(runtime);
        } else if (!EnableAutoplay(runtime)) {
          failure = std::string("the script switches the autopilot on, but ") + kAutopilotAdvice;
          return false;
        }
        break;
      case ScriptedInput::Kind::Debug:
        // An entry the build does not have is a mistake of the script, not of the game.
        if (event.value ? !SetDebugValue(event, failure) : !platform::DebugPanel::Instance().Invoke(event.name)) {
          if (failure.empty()) failure = "the script runs the debug entry " + event.name + ", which this build does not have";
          if (!platform::DebugPanel::Instance().IsSetUp()) failure += " (only the Development build state has them)";
          return false;
        }
        break;
      case ScriptedInput::Kind::WaitForUnit:
        break;  // handled by Advance
    }
    return true;
  }

  // Gives a developer value the script's text, read as the value's own kind.
  static bool SetDebugValue(const ScriptedInput& event, std::string& failure) {
    const platform::DebugPanel& panel = platform::DebugPanel::Instance();
    const std::optional<platform::DebugValue> current = panel.GetValue(event.name);
    const std::optional<platform::DebugValue> value = current ? ReadDebugValue(*event.value, *current) : std::nullopt;
    if (current && value && panel.SetValue(event.name, *value)) return true;
    failure = "the script sets the debug value " + event.name + (!current ? ", which this build does not have"
                                                                 : !value ? " to '" + *event.value + "', which is not of its kind"
                                                                          : ", which is read-only");
    return false;
  }

  static std::optional<platform::DebugValue> ReadDebugValue(const std::string& text, const platform::DebugValue& kind) {
    return std::visit(
        [&text](const auto& current) -> std::optional<platform::DebugValue> {
          using T = std::decay_t<decltype(current)>;
          if constexpr (std::is_same_v<T, std::string>) {
            return text;
          } else if constexpr (std::is_same_v<T, bool>) {
            if (text == "true" || text == "false") return text == "true";
            return std::nullopt;
          } else {
            T number{};
            const char* end = text.data() + text.size();
            const auto read = std::from_chars(text.data(), end, number);
            if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
            return number;
          }
        },
        kind);
  }

  std::vector<ScriptedInput> script_;
  size_t next_ = 0;
  bool waiting_ = false;
  float waitBegan_ = 0;
  float waited_ = 0;
};

// The screenshots a run asked for, taken in time order once their time has come.
class ScreenshotTaker {
 public:
  ScreenshotTaker(std::vector<ScreenshotRequest> shots, std::optional<float> runSeconds) : shots_(std::move(shots)) {
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.atSeconds < b.atSeconds; });
    for (const ScreenshotRequest& shot : shots_) {
      if (runSeconds && shot.atSeconds >= *runSeconds) {
        host::Log::Warning(host::Format("The screenshot {0} at {1} s comes after the run's end at {2} s: not taken",
                                        shot.file.string(), shot.atSeconds, *runSeconds));
      }
    }
  }

  bool Due(float now) const { return next_ < shots_.size() && shots_[next_].atSeconds <= now + kTimeSlack; }

  // After the frame has been drawn.
  void TakeDue(float now, host::SdlBackend& backend) {
    while (Due(now)) {
      const auto& file = shots_[next_++].file;
      if (backend.SaveScreenshot(file)) {
        std::fprintf(stderr, "screenshot: %s\n", std::filesystem::absolute(file).c_str());
      } else {
        host::Log::Error("Could not write the screenshot " + file.string());
      }
    }
  }

 private:
  std::vector<ScreenshotRequest> shots_;
  size_t next_ = 0;
};

// How long a run lasts in game seconds: as the command line says, else its mode's default
// (none: until it is closed). Nothing when it is counted in frames.
std::optional<float> RunSeconds(const Options& options, std::optional<float> modeDefault) {
  if (options.frames) return std::nullopt;
  return options.seconds ? options.seconds : modeDefault;
}

bool LengthReached(const Options& options, host::Engine& engine, std::optional<float> modeDefault) {
  if (options.frames) return engine.Time().FrameCount() >= *options.frames;
  const std::optional<float> seconds = RunSeconds(options, modeDefault);
  return seconds && engine.Time().UnscaledTime() + kTimeSlack >= *seconds;
}

// The tamper-resistant clock of a run started at a given trusted time. In a window it runs
// on with the real time that passes; headless it follows the game's unscaled clock, so a
// scripted run sees the same times however fast it is played. Between runs it moves only
// as the next run's start says (away time).
class StartedTrustedClock : public platform::ITrustedClock {
 public:
  StartedTrustedClock(TimePoint start, bool followGame)
      : start_(start), followGame_(followGame), began_(std::chrono::steady_clock::now()) {}
  std::optional<TimePoint> Now() override {
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - began_;
    if (followGame_) {
      // The engine may be gone while the last steps of a run still ask; it stays where it was.
      if (host::Engine* engine = host::Engine::TryCurrent()) gameSeconds_ = engine->Time().UnscaledTime();
      elapsed = std::chrono::duration<double>(gameSeconds_);
    }
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
  }

 private:
  TimePoint start_;
  bool followGame_;
  std::chrono::steady_clock::time_point began_;
  double gameSeconds_ = 0;
};

std::optional<BuildState> ReadBuildState(const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  for (const auto& member : EnumMembers<BuildState>()) {
    if (member.name == *name) return member.value;
  }
  return std::nullopt;
}

// The overrides of a --settings file, installed before anything reads a setting; a name
// that matches no settings file is most likely a typing slip, so it is named.
void ApplySettingsOverrides(const SettingsOverrides& overrides, const std::filesystem::path& file) {
  const std::vector<std::string> unknown = InstallSettingsOverrides(overrides);
  if (unknown.empty()) return;
  std::string names;
  for (const std::string& name : unknown) names += (names.empty() ? "" : ", ") + name;
  host::Log::Warning("The settings file " + file.string() + " names no known settings: " + names +
                     " (ignored)");
}

void PrepareEnvironment(const Options& options) {
  host::Application::SetPersistentDataPath(options.dataDirectory.empty() ? host::Application::DefaultDataPath()
                                                                         : options.dataDirectory);
  std::error_code ignored;
  std::filesystem::create_directories(host::Application::PersistentDataPath(), ignored);
  host::Screen::SetSize(host::Screen::kReferenceWidth, host::Screen::kReferenceHeight);
  if (options.deviceTime) host::WallClock::Simulate(*options.deviceTime);
}

// A run told to stop by a signal (Ctrl-C, its terminal closing, a kill) ends as a closed
// window does: the game quits, saving what changed, and prints its summary.
class QuitSignals {
 public:
  QuitSignals() {
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &before_[i]);
  }
  ~QuitSignals() {
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &before_[i], nullptr);
    raised_ = 0;
  }
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  static bool Raised() { return raised_ != 0; }

 private:
  static void OnSignal(int) { raised_ = 1; }

  static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
  static inline volatile std::sig_atomic_t raised_ = 0;
  std::array<struct sigaction, kSignals.size()> before_{};
};

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

int Fail(const std::string& failure) {
  std::fprintf(stderr, "vemto: %s\n", failure.c_str());
  return 1;
}

int RunHeadless(const Options& options, host::HostRuntime& runtime, ScriptPlayer& script) {
  host::Engine& engine = runtime.GetEngine();
  std::unique_ptr<host::SdlBackend> backend;
  bool backendTried = false;
  const auto ensureBackend = [&backend, &backendTried] {
    if (backendTried) return;
    backendTried = true;
    host::SdlBackendOptions offscreen;
    offscreen.mode = host::BackendMode::Offscreen;
    backend = host::SdlBackend::Create(offscreen);
    if (!backend) host::Log::Error("Offscreen renderer unavailable: no screenshots will be written");
  };
  if (!options.screenshots.empty()) ensureBackend();
  host::FrameCapture& captures = host::FrameCapture::Shared();
  ScreenshotTaker shots(options.screenshots, RunSeconds(options, kDefaultHeadlessSeconds));
  std::string failure;
  while (!engine.HasQuit() && !QuitSignals::Raised() && !LengthReached(options, engine, kDefaultHeadlessSeconds)) {
    const float now = engine.Time().UnscaledTime();
    if (!script.Advance(now, runtime, failure)) break;
    // Game code asked for a picture of the screen: this frame is drawn for it.
    if (captures.HasRequests()) ensureBackend();
    if (!backend) captures.Abandon();
    const bool shotDue = backend && shots.Due(now);
    const bool drawn = shotDue || (backend && captures.HasRequests());
    if (drawn) runtime.SetCollectDrawLists(true);
    engine.StepFrame(kHeadlessFrameSeconds);
    if (drawn) {
      backend->Draw(runtime.Render()->Frame());
      shots.TakeDue(now, *backend);
      captures.Serve([&backend](host::FrameImage& image) { return backend->CaptureFrame(image); });
      runtime.SetCollectDrawLists(false);
    }
  }
  captures.Abandon();
  engine.Quit();
  PrintSummary(engine);
  return failure.empty() ? 0 : Fail(failure);
}

int RunWindow(const Options& options, host::HostRuntime& runtime, ScriptPlayer& script, host::SdlAudioOutput& audio) {
  // Made before the back end, which detaches it when it goes.
  platform::DebugPanelWindow debugPanel(platform::DebugPanel::Instance());
  host::SdlBackendOptions window;
  window.mode = host::BackendMode::Window;
  window.vsync = host::Application::VSyncCount() > 0;
  auto backend = host::SdlBackend::Create(window);
  if (!backend) return Fail("no window could be opened (see the log above); run with --headless");
  host::Engine& engine = runtime.GetEngine();
  host::InputBackendBridge bridge(
      runtime.GetInput(), [&engine] { engine.Quit(); },
      [&engine, &audio](bool focused) {
        engine.SetApplicationFocused(focused);
        engine.SetApplicationPaused(!focused);
        audio.SetPaused(!focused);
      });
  backend->SetEvents(&bridge);
  // Only a build whose state asked for the developer tools has a panel to open (F1).
  if (platform::DebugPanel::Instance().IsSetUp()) backend->SetOverlay(&debugPanel);
  runtime.SetCollectDrawLists(true);
  platform::RewardedVideoOverlayView::shown = true;
  ScreenshotTaker shots(options.screenshots, RunSeconds(options, std::nullopt));

  // Without a vertical sync the loop alone keeps the frame rate the start-up asked for.
  host::FramePacer pacer(window.vsync ? 0 : host::Application::TargetFrameRate());
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  std::string failure;
  while (!engine.HasQuit() && !LengthReached(options, engine, std::nullopt)) {
    backend->PollEvents();
    if (engine.HasQuit() || QuitSignals::Raised()) break;
    const float now = engine.Time().UnscaledTime();
    if (!script.Advance(now, runtime, failure)) break;
    const auto start = Clock::now();
    engine.StepFrame(std::chrono::duration<float>(start - last).count());
    last = start;
    backend->Draw(runtime.Render()->Frame());
    shots.TakeDue(now, *backend);
    host::FrameCapture::Shared().Serve([&backend](host::FrameImage& image) { return backend->CaptureFrame(image); });
    pacer.WaitForNextFrame();
  }
  host::FrameCapture::Shared().Abandon();
  engine.Quit();
  PrintSummary(engine);
  return failure.empty() ? 0 : Fail(failure);
}

}  // namespace

int RunGame(const Options& options) {
  if (!options.headless && !HasDisplay()) {
    return Fail("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless");
  }
  std::vector<ScriptedInput> lines;
  if (options.inputScript) {
    auto loaded = LoadInputScript(*options.inputScript);
    if (auto* error = std::get_if<std::string>(&loaded)) {
      std::fprintf(stderr, "vemto: %s\n", error->c_str());
      return 2;
    }
    lines = std::get<std::vector<ScriptedInput>>(std::move(loaded));
  }
  std::optional<SettingsOverrides> overrides;
  if (options.settingsFile) {
    auto read = ReadSettingsFile(*options.settingsFile);
    if (auto* error = std::get_if<ParseError>(&read)) {
      std::fprintf(stderr, "vemto: %s\n", error->message.c_str());
      return 2;
    }
    overrides = std::get<SettingsOverrides>(std::move(read));
  }
  if (overrides) ApplySettingsOverrides(*overrides, *options.settingsFile);
  platform::ReloadStandInSettings();
  PrepareEnvironment(options);
  std::unique_ptr<StartedTrustedClock> trustedClock;
  if (options.trustedTime || options.headless) {
    trustedClock = std::make_unique<StartedTrustedClock>(
        options.trustedTime.value_or(std::chrono::system_clock::now()), options.headless);
    TrustedTime::Use(trustedClock.get());
  }

  host::HostRuntimeOptions runtimeOptions;
  runtimeOptions.engine.frameSeconds = kHeadlessFrameSeconds;
  if (options.seed) runtimeOptions.engine.seed = *options.seed;
  int status = 0;
  {
    // Before the window, whose video subsystem would otherwise take Ctrl-C for itself.
    const QuitSignals signals;
    // Open before the scene is built, so its clips are made ready for the device's mixer;
    // without a device the game runs silent. Headless runs stay silent.
    host::SdlAudioOutput audio;
    if (!options.headless) audio.Open();
    host::HostRuntime runtime(runtimeOptions);
    FrameStampedLog log(runtime.GetEngine());
    SceneOptions scene;
    scene.buildState = ReadBuildState(options.buildState);
    scene.deviceLanguage = host::Device::SystemLanguage();
    BuildGameScene(runtime, scene);
    ScriptPlayer script(std::move(lines));
    if (options.autoplay && !EnableAutoplay(runtime)) {
      std::fprintf(stderr, "vemto: --autoplay needs the autopilot; %s\n", kAutopilotAdvice);
      status = 2;
    } else {
      status = options.headless ? RunHeadless(options, runtime, script) : RunWindow(options, runtime, script, audio);
    }
    ReleaseGameScene();
  }
  // Before the process's exit handlers free the TLS library's state: a request still
  // running (the connectivity check, the remote settings) is cut short, not waited for.
  host::HttpClient::Shared().AbandonAll();
  if (trustedClock) TrustedTime::Use(nullptr);
  if (overrides) host::Resources::ClearJsonOverrides();
  return status;
}

}  // namespace app
