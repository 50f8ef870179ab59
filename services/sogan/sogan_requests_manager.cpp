/*
 * Sends the highest unreported score through one gate, Submit, which is called after a game ends,
 * a sign-in, an accepted report, or when a retry falls due. _scoreToReport holds the pending score
 * and inFlightScore_ the copy that was sent, so a better score arriving during a submission is
 * kept apart from the one being answered. A failure leaves the score pending and, while retries
 * remain, schedules another pass through Submit.
 */
#include "services/sogan/sogan_requests_manager.h"

#include <algorithm>

#include "registry/pg_sig.h"
#include "foundation/helpers/string_builder_extensions.h"
#include "foundation/log/jlog.h"
#include "host/engine/engine.h"
#include "services/sogan/sogan_ids.h"

namespace {

using Morvane::Library::Extensions::StringExtensions;
using SubmittedHandler = host::Delegate<void(const std::string&, const platform::IGameServices::SubmitResult&)>;
using FailedHandler = host::Delegate<void(const std::string&, const std::string&)>;
using TextHandler = host::Delegate<void(const std::string&)>;

constexpr size_t kLoggedTextLength = 200;

}  // namespace

platform::IGameServices& SoganRequestsManager::Services() {
  return services != nullptr ? *services : platform::GameServices();
}

void SoganRequestsManager::OnCreate() {
  Singo<SoganRequestsManager>::OnCreate();
  pgSIG::GP().GpSessionEnded.AddListener<&SoganRequestsManager::OnSessionEnded>(this);
  Services().SubmitSucceeded.Add(SubmittedHandler::Bind<&SoganRequestsManager::OnSubmitted>(this));
  Services().SubmitFailed.Add(FailedHandler::Bind<&SoganRequestsManager::OnSubmitFailed>(this));
  Services().SignInSucceeded.Add(TextHandler::Bind<&SoganRequestsManager::OnSignedIn>(this));
  listening_ = true;
}

void SoganRequestsManager::OnDestroy() {
  retry_.Kill();
  // Nothing is removed unless OnCreate got as far as adding the listeners.
  if (!listening_) return;
  listening_ = false;
  pgSIG::GP().GpSessionEnded.RemoveListener<&SoganRequestsManager::OnSessionEnded>(this);
  Services().SubmitSucceeded.Remove(SubmittedHandler::Bind<&SoganRequestsManager::OnSubmitted>(this));
  Services().SubmitFailed.Remove(FailedHandler::Bind<&SoganRequestsManager::OnSubmitFailed>(this));
  Services().SignInSucceeded.Remove(TextHandler::Bind<&SoganRequestsManager::OnSignedIn>(this));
}

void SoganRequestsManager::OnSessionEnded(GpSessionEndedSignal signal) {
  JLog::Sogan([&signal] { return "Reporting score: " + std::to_string(signal.Score); });
  _scoreToReport = std::max<int64_t>(_scoreToReport, signal.Score);
  // A new game renews the retry allowance, but a retry already scheduled keeps its time, because
  // Submit returns while one is waiting.
  retries_ = 0;
  Submit();
}

// Scores of games played before the sign-in answered go out once it succeeds.
void SoganRequestsManager::OnSignedIn(const std::string& /*playerId*/) { Submit(); }

void SoganRequestsManager::Submit() {
  // A pending value of -1 means there is nothing to report, while a score of 0 is still sent.
  if (inFlight_ || retry_.IsScheduled() || _scoreToReport < 0 || !Services().IsSignedIn()) return;
  // The state is complete before SubmitScore, so an answer raised inside that call passes the
  // inFlight_ check.
  inFlight_ = true;
  inFlightScore_ = _scoreToReport;
  Services().SubmitScore(SoganIDs::LeaderBs::HighestScore(), inFlightScore_, "");
}

void SoganRequestsManager::OnSubmitted(const std::string& leaderboardId,
                                       const platform::IGameServices::SubmitResult& result) {
  // Answers for another leaderboard, or with no submission under way, change nothing here.
  if (!inFlight_ || leaderboardId != SoganIDs::LeaderBs::HighestScore()) return;
  inFlight_ = false;
  JLog::Sogan([&leaderboardId] { return "Report score OK, on leaderboard = " + leaderboardId; });
  for (const auto& [key, value] : result) {
    JLog::Sogan([&key, &value] {
      return "Dic key = " + StringExtensions::Truncate(key, kLoggedTextLength) +
             ", Dic value = " + StringExtensions::Truncate(value, kLoggedTextLength);
    });
  }
  // A higher score that ended meanwhile still has to go; an equal or lower one is covered.
  if (_scoreToReport <= inFlightScore_) _scoreToReport = -1;
  retries_ = 0;
  Submit();
}

void SoganRequestsManager::OnSubmitFailed(const std::string& leaderboardId, const std::string& error) {
  if (!inFlight_ || leaderboardId != SoganIDs::LeaderBs::HighestScore()) return;
  inFlight_ = false;
  JLog::Sogan([&leaderboardId, &error] {
    return "Report score FAILED on leaderboardid = " + leaderboardId +
           ", error = " + StringExtensions::Truncate(error, kLoggedTextLength);
  });
  // The score is kept after the last retry, so a later game or sign-in can still send it.
  if (retries_ >= MaxRetries) {
    JLog::Sogan([] { return std::string("Report score, giving up until the next game"); });
    return;
  }
  JLog::Sogan([] { return std::string("Report score, trying again..."); });
  // The wait doubles from 0.5 s: retries_ of 0 gives 0.5, 3 gives 4, and 6 gives 32, which is cut
  // to 30. The inner limit of 10 keeps the shift in range whatever the count.
  const float wait = std::min(MaxRetryDelay, RETRY_DELAY * static_cast<float>(1 << std::min(retries_, 10)));
  ++retries_;
  host::Engine* engine = host::Engine::TryCurrent();
  host::Scheduler* scheduler = engine != nullptr ? host::Scheduler::TryOf(*engine) : nullptr;
  if (scheduler == nullptr) return;
  // retry_ is emptied before Submit, which would return at once if the handle still counted as
  // scheduled while its own call runs.
  retry_ = scheduler->After(wait, [this] { retry_ = host::ScheduledCall(); Submit(); }, this);
}

void SoganRequestsManager::ShowLeaderBoard() { Services().ShowLeaderboard(SoganIDs::LeaderBs::HighestScore()); }

void SoganRequestsManager::ShowAchievements() { Services().ShowAchievements(); }
