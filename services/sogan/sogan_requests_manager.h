#pragma once

#include <cstdint>
#include <string>

#include "core/singletons/singo.h"
#include "registry/types/gp_session_ended_signal.h"
#include "host/schedule/scheduler.h"
#include "platform/game_services/game_services.h"

// Reports every finished game's score to the high-score leaderboard and opens the
// services' leaderboard and achievements screens.
//
// One submission is in flight at a time and only while signed in; scores that end
// meanwhile are folded into one pending report, the highest. A failed submission is tried
// again after a wait that doubles up to a cap, a limited number of times, so an offline
// run does not call the services forever.
class SoganRequestsManager : public Singo<SoganRequestsManager> {
 public:
  static constexpr float RETRY_DELAY = 0.5f;
  static constexpr float MaxRetryDelay = 30.0f;
  static constexpr int MaxRetries = 8;

  // The services reported to; the game's own when left unset.
  platform::IGameServices* services = nullptr;

  void ShowLeaderBoard();
  void ShowAchievements();

  // The score of the latest report not yet accepted, or -1.
  int64_t PendingScore() const { return _scoreToReport; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  platform::IGameServices& Services();
  void OnSessionEnded(GpSessionEndedSignal signal);
  void OnSignedIn(const std::string& playerId);
  void Submit();
  void OnSubmitted(const std::string& leaderboardId, const platform::IGameServices::SubmitResult& result);
  void OnSubmitFailed(const std::string& leaderboardId, const std::string& error);

  int64_t _scoreToReport = -1;
  int64_t inFlightScore_ = -1;
  bool inFlight_ = false;
  int retries_ = 0;
  bool listening_ = false;
  host::ScheduledCall retry_;
};
