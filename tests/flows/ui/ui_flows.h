#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/scene/game_scene.h"
#include "registry/pg_sig.h"
#include "gameplay/hud/count_down_anim_view.h"
#include "gameplay/path/path_walker.h"
#include "host/audio/audio_source.h"
#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/input/input.h"
#include "host/loc/localization.h"
#include "host/runtime/host_runtime.h"
#include "host/store/prefs.h"
#include "host/ui/input_dispatcher.h"
#include "host/ui/ui_button.h"
#include "tests/flows/main_road/home_free.h"
#include "tests/support/step_until.h"
#include "tests/support/temp_dir.h"
#include "navigation/juliet.h"
#include "navigation/models/tutorial_model.h"

// The UI flows' shared fixture: the real scene booted headless, driven like a player.
namespace ui_flows {

// How often the player-facing signals of the screens were fired during a flow.
struct UiSignalCounts {
  UiSignalCounts() {
    pgSIG::GP().GameToBeStarted.AddListener<&UiSignalCounts::OnStart>(this);
    pgSIG::GP().GamePaused.AddListener<&UiSignalCounts::OnPaused>(this);
    pgSIG::GP().GameResumed.AddListener<&UiSignalCounts::OnResumed>(this);
    pgSIG::UI().BackButtonPressed.AddListener<&UiSignalCounts::OnBack>(this);
    pgSIG::UI().HomeFirstEnter.AddListener<&UiSignalCounts::OnHomeFirstEnter>(this);
  }
  ~UiSignalCounts() {
    pgSIG::GP().GameToBeStarted.RemoveListener<&UiSignalCounts::OnStart>(this);
    pgSIG::GP().GamePaused.RemoveListener<&UiSignalCounts::OnPaused>(this);
    pgSIG::GP().GameResumed.RemoveListener<&UiSignalCounts::OnResumed>(this);
    pgSIG::UI().BackButtonPressed.RemoveListener<&UiSignalCounts::OnBack>(this);
    pgSIG::UI().HomeFirstEnter.RemoveListener<&UiSignalCounts::OnHomeFirstEnter>(this);
  }
  void OnStart() { ++starts; }
  void OnPaused() { ++pauses; }
  void OnResumed() { ++resumes; }
  void OnBack() { ++backs; }
  void OnHomeFirstEnter() { ++homeFirstEnters; }
  int starts = 0;
  int pauses = 0;
  int resumes = 0;
  int backs = 0;
  int homeFirstEnters = 0;
};

// The real scene, headless, on a data directory that outlives restarts; the helpers act
// the way a player does (buttons by object name, the back key) and wait on the navigator.
class UiFlows : public ::testing::Test {
 protected:
  UiFlows() : dataDirectory_("vemto-uiflows") { Boot(); }
  ~UiFlows() override {
    signals_.reset();
    Shutdown();
  }

  void Boot() {
    // Every run starts in the device's language; only a stored choice changes it.
    host::Localization::Shared().SetCurrentLanguage("English");
    host::Application::SetPersistentDataPath(dataDirectory_.Path());
    host::Screen::SetSize(host::Screen::kReferenceWidth, host::Screen::kReferenceHeight);
    host::HostRuntimeOptions options;
    options.engine.frameSeconds = 1.0f / 60.0f;
    options.engine.seed = 11;
    runtime_ = std::make_unique<host::HostRuntime>(options);
    app::SceneOptions scene;
    scene.buildState = BuildState::Development;
    app::BuildGameScene(*runtime_, scene);
    signals_ = std::make_unique<UiSignalCounts>();
  }
  void Shutdown() {
    signals_.reset();
    app::ReleaseGameScene();
    runtime_.reset();
  }
  void Restart() {
    Shutdown();
    Boot();
  }

  // A player who has been through the tutorial before: games start straight away.
  void ReturningPlayer() { TutorialModel::me()->Deactivate(); }
  int StoredInt(int32_t key) const {
    return host::Prefs(dataDirectory_.Path() / "prefs.sqlite").GetInt(std::to_string(key), -1);
  }

  // How often the sound object of that name has started playing in this run.
  int PlaysOf(std::string_view soundObject) {
    const host::SceneObject* object = Scene().FindObjectByName(soundObject, true);
    const auto* source = object != nullptr ? object->GetComponent<host::AudioSource>() : nullptr;
    return source != nullptr ? source->PlayCount() : -1;
  }

  host::Engine& Engine() { return runtime_->GetEngine(); }
  host::Scene& Scene() { return runtime_->GetScene(); }
  const UiSignalCounts& Signals() const { return *signals_; }

  void Step(int frames = 1) { Engine().StepFrames(frames); }
  template <class Condition>
  bool StepUntil(Condition&& condition, float maxSeconds) {
    return test_support::StepUntil(Engine(), condition, maxSeconds);
  }

  // The navigator rests on this unit with nothing running.
  bool WaitForUnit(IDUI unit, float maxSeconds = 10.0f) {
    return StepUntil([&] { return !Juliet::IsAnyBusy() && Juliet::CurrentUnitID() == unit; }, maxSeconds);
  }
  // A finger would reach the button now: UI touches are on and the button is live.
  bool ButtonLive(std::string_view name) {
    const auto* dispatcher = Scene().FindFirstActive<host::InputDispatcher>();
    const host::UIButton* button = host::UIButton::FindByName(Scene(), name);
    return dispatcher != nullptr && dispatcher->Enabled() && button != nullptr && button->Interactable();
  }
  bool WaitForButton(std::string_view name, float maxSeconds = 10.0f) {
    return StepUntil([&] { return !Juliet::IsAnyBusy() && ButtonLive(name); }, maxSeconds);
  }
  // Taps the button's centre; false when no live button of that name is there.
  bool Press(std::string_view name) {
    auto* dispatcher = Scene().FindFirstActive<host::InputDispatcher>();
    if (dispatcher == nullptr || !dispatcher->TapButton(name)) return false;
    Step(2);
    return true;
  }
  // The character has arrived home in this run; the shared home helper taps as Press does.
  bool HomeEntered() const { return signals_->homeFirstEnters > 0; }
  bool TapButton(std::string_view name) { return Press(name); }
  // A touch down and up at a screen point (pixels from the bottom-left).
  void Tap(host::Vec2 at = {540, 960}) {
    runtime_->GetInput().Injector().Tap(at);
    Step(2);
  }
  void PressBack() {
    runtime_->GetInput().Injector().PressBack();
    Step();
  }

  const PathWalker* Walker() { return Scene().FindFirstActive<PathWalker>(); }
  bool Walking() {
    const PathWalker* walker = Walker();
    return walker != nullptr && walker->IsWalking() && !walker->IsPaused();
  }
  bool CountingDown() {
    const auto* countdown = Scene().FindFirstActive<CountDownAnimView>();
    return countdown != nullptr && countdown->IsRunning();
  }

  // Home free to play from. Touches open only when the character first arrives home;
  // until then home's buttons look live but no tap reaches them. The daily popup that an
  // arrival may bring is closed with its OK.
  void ReachHome() {
    ASSERT_TRUE(flows::Home::WaitFree(*this));
    ASSERT_EQ(Signals().homeFirstEnters, 1);
    ASSERT_TRUE(WaitForButton("PlayInvisibleButton", 5.0f));
  }
  void StartGame() {
    ASSERT_NO_FATAL_FAILURE(ReachHome());
    ASSERT_TRUE(Press("PlayInvisibleButton"));
    ASSERT_TRUE(WaitForUnit(IDUI::M::S2GP));
    ASSERT_TRUE(StepUntil([&] { return Walking(); }, 3.0f));
  }
  // The character walks past its zone untouched; the lose screen's Retry comes up.
  void LoseByMissing() {
    ASSERT_TRUE(StepUntil([] { return !app::ReadGameSummary().lastGameEnd.empty(); }, 15.0f));
    ASSERT_TRUE(WaitForButton("RetryButton", 15.0f));
    ASSERT_EQ(Juliet::CurrentUnitID(), IDUI::M::S4Lose);
  }
  void PauseByBackKey() {
    PressBack();
    ASSERT_TRUE(WaitForUnit(IDUI::M::S3Pause, 3.0f));
    ASSERT_TRUE(Walker()->IsPaused());
  }
  // From the moment resume is asked for, the navigator stays on the pause screen through
  // the whole countdown and hands back to play only after it.
  template <class Resume>
  void ResumeThroughCountdown(Resume&& resume) {
    resume();
    ASSERT_TRUE(StepUntil([&] { return CountingDown(); }, 1.0f)) << "resume starts the countdown";
    while (CountingDown()) {
      ASSERT_EQ(Juliet::CurrentUnitID(), IDUI::M::S3Pause) << "play comes back only after the countdown";
      ASSERT_TRUE(Juliet::IsMainBusy());
      ASSERT_FALSE(Walking()) << "the character waits for the countdown";
      Step();
    }
    ASSERT_TRUE(WaitForUnit(IDUI::M::S2GP, 1.0f));
    ASSERT_TRUE(StepUntil([&] { return Walking(); }, 2.0f));
  }

 private:
  friend struct flows::Home;

  test_support::TempDir dataDirectory_;
  std::unique_ptr<host::HostRuntime> runtime_;
  std::unique_ptr<UiSignalCounts> signals_;
};

}  // namespace ui_flows
