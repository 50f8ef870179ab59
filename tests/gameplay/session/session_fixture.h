#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry/pg_sig.h"
#include "core/signals/jsignall.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "foundation/analytics/tracy.h"
#include "foundation/store/jdata.h"
#include "foundation/waller/wallen.h"
#include "foundation/waller/waller.h"
#include "gameplay/score/score_model.h"
#include "gameplay/session/game_session_director.h"
#include "gameplay/session/game_session_state.h"
#include "gameplay/stats/statistics_director.h"
#include "host/engine/engine.h"
#include "host/store/prefs.h"
#include "navigation/juliet.h"

// A unit that shows and hides at once and counts its shows.
class InstantUnit : public IUnit {
 public:
  explicit InstantUnit(IDUI id) : id_(id) {}
  IDUI ID() const override { return id_; }
  void Show(const OnCompleted& done, Animode) override {
    // Counted before done runs, because done may carry the flow further while this call is still
    // open.
    ++shows;
    done();
  }
  void Hide(const OnCompleted& done, Animode) override { done(); }
  void EnableBridges() override {}
  void DisableBridges() override {}
  int shows = 0;

 private:
  IDUI id_;
};

// Offer rows that take their time: the operation stays running until Finish.
class SlowRils : public IRilsShower {
 public:
  void ShowRils() override {
    ++calls;
    Morvane::Library::Wallen::OperationStarted(GameLostManager::RilsShowingOperation);
  }
  // Ends the operation that ShowRils started, so call it after the rows have been asked for.
  void Finish() { Morvane::Library::Wallen::OperationEnded(GameLostManager::RilsShowingOperation); }
  int calls = 0;
};

// The session flow on a scene with the four managers, the score and the statistics, with
// home as the first screen. Every step that other parts see is written to `log`.
class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace Morvane::Library;
    // The in-memory prefs go in before anything else is built, so what the managers and statistics
    // read and write stays within this test.
    Morvane::Persistency::JData::UsePrefs(prefs);
    Waller::Settings()
        .DeclareAnimations({GameLostManager::LossAnimationWall, GameLostManager::NewRecordAnimationWall})
        .Apply();
    // Clears the screens of an earlier test before this fixture's own units are pushed.
    Juliet::Reinitialize();
    for (InstantUnit* unit : {&home, &play, &pause, &lose, &losePanel}) Juliet::PushUnit(*unit);
    Juliet::SetInitialUnit(IDUI::M::S1Home);
    // The phase is static and would otherwise carry over from the test before.
    GameSessionState::Set(GameSessionPhase::Idle);

    host::SceneObject& root = engine.GetScene().CreateObject("Session");
    // The order of the names fixes the child indices used below: 0 starts, 1 loses, 2 pauses and 3
    // resumes.
    for (const char* name : {"Start", "Lost", "Paused", "Resumed"}) {
      host::SceneObject& child = engine.GetScene().CreateObject(name);
      child.SetParent(&root);
    }
    root.Child(0).AddComponent<StartGameManager>();
    lost = &root.Child(1).AddComponent<GameLostManager>();
    lost->rilsShower = &rils;
    root.Child(2).AddComponent<GamePausedManager>();
    root.Child(3).AddComponent<GameResumedManager>();
    root.AddComponent<GameSessionDirector>();
    StatisticsDirector::me();

    pgSIG::GP().BestScoreUpdated.AddListener<&SessionFixture::OnBestScoreUpdated>(this);
    pgSIG::GP().GpSessionEnded.AddListener<&SessionFixture::OnSessionEnded>(this);
    pgSIG::GP().ChangeGPComponentState.AddListener<&SessionFixture::OnState>(this);
    JSignal::JSignall<GpSessionEndedSignal>::AddListener<&SessionFixture::OnRecord>(this);
    ToggleSystem::Toggler::SubscribeToggle<&SessionFixture::OnTapToggle>(IDToggles::T04_MAINCHAR_INPUT, this);
  }

  // Mirrors the subscriptions of SetUp one by one. The listeners are bound to this fixture, so one
  // left behind would be called on a destroyed object; a new subscription in SetUp needs its
  // removal here.
  void TearDown() override {
    using namespace Morvane::Library;
    pgSIG::GP().BestScoreUpdated.RemoveListener<&SessionFixture::OnBestScoreUpdated>(this);
    pgSIG::GP().GpSessionEnded.RemoveListener<&SessionFixture::OnSessionEnded>(this);
    pgSIG::GP().ChangeGPComponentState.RemoveListener<&SessionFixture::OnState>(this);
    JSignal::JSignall<GpSessionEndedSignal>::RemoveListener<&SessionFixture::OnRecord>(this);
    ToggleSystem::Toggler::UnsubscribeToggle<&SessionFixture::OnTapToggle>(IDToggles::T04_MAINCHAR_INPUT, this);
    // The pushed units are members of this fixture, so the navigation is reset while they still
    // exist.
    Juliet::Reinitialize();
  }

  // Fires the start request and steps one frame, after which the play screen is up and the game
  // counts as playing.
  void StartGame() {
    pgSIG::GP().GameToBeStarted.Fire();
    engine.StepFrame();
  }

  void OnBestScoreUpdated(int32_t) {
    log.push_back("best");
    // Remembers the analytics text at this moment, so that OnRecord can tell whether it has
    // changed since.
    analyticsAtBest = Morvane::Library::Tracy::LastLogMessage();
  }
  // The analytics text changes between the best score and the record when the game was
  // logged in between.
  void OnRecord(GpSessionEndedSignal) {
    const std::string& text = Morvane::Library::Tracy::LastLogMessage();
    // Both conditions are needed: the name alone would also match the message of an earlier game,
    // and a change alone could come from some other message.
    if (text != analyticsAtBest && text.find("GamePlayed") != std::string::npos) log.push_back("analytics");
    log.push_back("record");
    ++records;
  }
  void OnSessionEnded(GpSessionEndedSignal) { log.push_back("ended"); }
  void OnState(GPState state) { log.push_back(std::string("state ") + std::string(EnumName(state))); }
  void OnTapToggle(Morvane::Library::ToggleSystem::ToggleState state) {
    tapOn = state == Morvane::Library::ToggleSystem::ToggleState::On;
    log.push_back(tapOn ? "tap on" : "tap off");
  }

  // Looks the state up in the enum's member list and gives a question mark for a value that is not
  // listed.
  static std::string_view EnumName(GPState state) {
    for (const auto& member : EnumMembers<GPState>()) {
      if (member.value == state) return member.name;
    }
    return "?";
  }

  // Members are destroyed in reverse order, so the prefs outlive the engine and the objects in its
  // scene.
  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
  InstantUnit home{IDUI::M::S1Home}, play{IDUI::M::S2GP}, pause{IDUI::M::S3Pause}, lose{IDUI::M::S4Lose},
      losePanel{IDUI::M::S4bLoseInf};
  SlowRils rils;
  // Points to a component on a scene object, so it is valid just as long as that object.
  GameLostManager* lost = nullptr;
  std::vector<std::string> log;
  int records = 0;
  std::string analyticsAtBest;
  bool tapOn = false;
};
