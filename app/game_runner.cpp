#include "app/game_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/input_script.h"
#include "app/scene/game_scene.h"
#include "host/audio/sdl_audio_output.h"
#include "host/backend/sdl_backend.h"
#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/input/input.h"
#include "host/input/input_backend_bridge.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/render/draw_list_collector.h"
#include "host/time/wall_clock.h"
#include "host/ui/input_dispatcher.h"
#include "meta/timers/trusted_time.h"
#include "platform/clock/trusted_clock.h"
#include "platform/stand_ins/stand_in_settings.h"

namespace app {
namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
constexpr float kDefaultHeadlessSeconds = 10.0f;

void PrintSummary(host::Engine& engine) {
  const GameSummary game = ReadGameSummary();
  nlohmann::json line = {
      {"frames", engine.Time().FrameCount()},
      {"gameSeconds", engine.Time().Time()},
      {"gamesPlayed", game.gamesPlayed},
      {"lastScore", game.lastScore},
      {"bestScore", game.bestScore},
      {"coins", game.coins},
      {"lastGameEnd", game.lastGameEnd.empty() ? nlohmann::json(nullptr) : nlohmann::json(game.lastGameEnd)},
      {"currentUnit", game.currentUnit.empty() ? nlohmann::json(nullptr) : nlohmann::json(game.currentUnit)},
  };
  std::printf("%s\n", line.dump().c_str());
  std::fflush(stdout);
}

void Deliver(const ScriptedInput& event, host::HostRuntime& runtime) {
  switch (event.kind) {
    case ScriptedInput::Kind::Tap:
      runtime.GetInput().Injector().Tap(event.point);
      break;
    case ScriptedInput::Kind::Back:
      runtime.GetInput().Injector().PressBack();
      break;
    case ScriptedInput::Kind::PressButton: {
      auto* dispatcher = runtime.GetScene().FindFirstActive<host::InputDispatcher>();
      if (dispatcher == nullptr || !dispatcher->TapButton(event.buttonName)) {
        host::Log::Warning("Scripted press found no active button named " + event.buttonName);
      }
      break;
    }
  }
}

// The tamper-resistant clock of a run started at a given trusted time: it runs on from
// there with the real time that passes.
class StartedTrustedClock : public platform::ITrustedClock {
 public:
  explicit StartedTrustedClock(TimePoint start) : start_(start), began_(std::chrono::steady_clock::now()) {}
  std::optional<TimePoint> Now() override {
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::steady_clock::now() - began_);
  }

 private:
  TimePoint start_;
  std::chrono::steady_clock::time_point began_;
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

int RunHeadless(const Options& options, host::HostRuntime& runtime, std::vector<ScriptedInput> script) {
  host::Engine& engine = runtime.GetEngine();
  std::unique_ptr<host::SdlBackend> backend;
  if (!options.screenshots.empty()) {
    host::SdlBackendOptions offscreen;
    offscreen.mode = host::BackendMode::Offscreen;
    backend = host::SdlBackend::Create(offscreen);
    if (!backend) host::Log::Error("Offscreen renderer unavailable: no screenshots will be written");
  }
  std::vector<ScreenshotRequest> shots = options.screenshots;
  std::stable_sort(shots.begin(), shots.end(),
                   [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.atSeconds < b.atSeconds; });

  const uint64_t frameLimit = options.frames.value_or(0);
  const float secondsLimit = options.seconds.value_or(kDefaultHeadlessSeconds);
  size_t nextInput = 0;
  size_t nextShot = 0;
  while (!engine.HasQuit()) {
    const uint64_t frame = engine.Time().FrameCount();
    const float now = engine.Time().UnscaledTime();
    if (options.frames ? frame >= frameLimit : now + 1e-4f >= secondsLimit) break;
    while (nextInput < script.size() && script[nextInput].atSeconds <= now + 1e-4f) {
      Deliver(script[nextInput++], runtime);
    }
    const bool shotDue = backend && nextShot < shots.size() && shots[nextShot].atSeconds <= now + 1e-4f;
    if (shotDue) runtime.SetCollectDrawLists(true);
    engine.StepFrame(kHeadlessFrameSeconds);
    if (shotDue) {
      backend->Draw(runtime.Render()->Frame());
      while (nextShot < shots.size() && shots[nextShot].atSeconds <= now + 1e-4f) {
        const auto& file = shots[nextShot++].file;
        if (backend->SaveScreenshot(file)) {
          std::fprintf(stderr, "screenshot: %s\n", std::filesystem::absolute(file).c_str());
        } else {
          host::Log::Error("Could not write the screenshot " + file.string());
        }
      }
      runtime.SetCollectDrawLists(false);
    }
  }
  engine.Quit();
  PrintSummary(engine);
  return 0;
}

int RunWindow(const Options& options, host::HostRuntime& runtime, std::vector<ScriptedInput> script,
              host::SdlAudioOutput& audio) {
  host::SdlBackendOptions window;
  window.mode = host::BackendMode::Window;
  auto backend = host::SdlBackend::Create(window);
  if (!backend) {
    host::Log::Warning("No window could be opened; running headless instead");
    return RunHeadless(options, runtime, std::move(script));
  }
  host::Engine& engine = runtime.GetEngine();
  host::InputBackendBridge bridge(
      runtime.GetInput(), [&engine] { engine.Quit(); },
      [&engine, &audio](bool focused) {
        engine.SetApplicationFocused(focused);
        engine.SetApplicationPaused(!focused);
        audio.SetPaused(!focused);
      });
  backend->SetEvents(&bridge);
  runtime.SetCollectDrawLists(true);

  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  auto last = Clock::now();
  size_t nextInput = 0;
  while (!engine.HasQuit()) {
    backend->PollEvents();
    if (engine.HasQuit()) break;
    const float now = engine.Time().UnscaledTime();
    while (nextInput < script.size() && script[nextInput].atSeconds <= now) Deliver(script[nextInput++], runtime);
    const auto start = Clock::now();
    engine.StepFrame(std::chrono::duration<float>(start - last).count());
    last = start;
    backend->Draw(runtime.Render()->Frame());
    const auto spent = Clock::now() - start;
    if (spent < kFrame) std::this_thread::sleep_for(kFrame - spent);
  }
  PrintSummary(engine);
  return 0;
}

}  // namespace

int RunGame(const Options& options) {
  std::vector<ScriptedInput> script;
  if (options.inputScript) {
    auto loaded = LoadInputScript(*options.inputScript);
    if (auto* error = std::get_if<std::string>(&loaded)) {
      std::fprintf(stderr, "%s\n", error->c_str());
      return 2;
    }
    script = std::get<std::vector<ScriptedInput>>(std::move(loaded));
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
  if (options.trustedTime) {
    trustedClock = std::make_unique<StartedTrustedClock>(*options.trustedTime);
    TrustedTime::Use(trustedClock.get());
  }

  host::HostRuntimeOptions runtimeOptions;
  runtimeOptions.engine.frameSeconds = kHeadlessFrameSeconds;
  if (options.seed) runtimeOptions.engine.seed = *options.seed;
  int status = 0;
  {
    // Open before the scene is built, so its clips are made ready for the device's mixer;
    // without a device the game runs silent. Headless runs stay silent.
    host::SdlAudioOutput audio;
    if (!options.headless) audio.Open();
    host::HostRuntime runtime(runtimeOptions);
    SceneOptions scene;
    scene.buildState = ReadBuildState(options.buildState);
    BuildGameScene(runtime, scene);
    if (options.autoplay) EnableAutoplay(runtime);
    status = options.headless ? RunHeadless(options, runtime, std::move(script))
                              : RunWindow(options, runtime, std::move(script), audio);
    ReleaseGameScene();
  }
  if (trustedClock) TrustedTime::Use(nullptr);
  if (overrides) host::Resources::ClearJsonOverrides();
  return status;
}

}  // namespace app
