/*
 * Answers sign-in, leaderboard and saved-game requests from a local profile and a SQLite file. A
 * request wraps its work in a closure and gives it to Answer, which queues it with a due time;
 * OnMainThread adds up frame time and runs what has come due. The closures read the settings and
 * the signed-in player when they run, not when the request was made. Those that need the cloud
 * first ask CloudBlocker, then get the open database from Cloud, and finish by raising an event or
 * calling the callback.
 */
#include "platform/game_services/desktop_game_services.h"

#include <chrono>
#include <cstdlib>
#include <utility>

#include "host/device/application.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "host/time/wall_clock.h"
#include "platform/native/stand_in_overlay.h"
#include "platform/stand_ins/stand_in_settings.h"

namespace platform {
namespace {

constexpr const char* kLogContext = "GameServices";
constexpr const char* kNetworkOff = "The network is unavailable";
constexpr const char* kSignedOut = "The player is not signed in";

// Borrowed, not owned: whoever sets it must keep it alive until it is replaced or set back to
// null.
IGameServices* chosenServices = nullptr;

int64_t WallClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(host::WallClock::Now().time_since_epoch()).count();
}

// An unset and an empty USER are treated alike, because an empty account would give the bare
// player id "local:".
std::string DefaultAccount() {
  const char* user = std::getenv("USER");
  return user != nullptr && *user != '\0' ? std::string(user) : std::string("player");
}

}  // namespace

// Shared() is evaluated only when nothing is chosen, so a run that sets its own services first
// never builds the desktop ones or reads their settings through here.
IGameServices& GameServices() { return chosenServices != nullptr ? *chosenServices : DesktopGameServices::Shared(); }

void UseGameServices(IGameServices* services) { chosenServices = services; }

DesktopGameServices& DesktopGameServices::Shared() {
  static DesktopGameServices desktop;
  return desktop;
}

DesktopGameServices::Settings DesktopGameServices::SettingsFromStandIns() {
  constexpr std::string_view kSection = "gameServices";
  const nlohmann::json section = StandInSection(kSection);
  Settings settings;
  settings.networkAvailable = StandInNetworkOnline();
  // Each read passes the field's present value as the fallback, so the defaults are written once,
  // in Settings.
  settings.signInSucceeds = StandInValue(section, kSection, "signInSucceeds", settings.signInSucceeds);
  settings.signInError = StandInValue(section, kSection, "signInError", settings.signInError);
  settings.answerDelaySeconds = StandInValue(section, kSection, "answerDelaySeconds", settings.answerDelaySeconds);
  settings.cloudPath = StandInValue(section, kSection, "cloudPath", settings.cloudPath.string());
  settings.account = StandInValue(section, kSection, "account", settings.account);
  settings.displayName = StandInValue(section, kSection, "displayName", settings.displayName);
  return settings;
}

DesktopGameServices::DesktopGameServices() : DesktopGameServices(SettingsFromStandIns()) {}

DesktopGameServices::DesktopGameServices(Settings settings) { Configure(std::move(settings)); }

// The account is filled in before the display name, which falls back to it: with both empty and
// USER set to "dev", both become "dev". A player already signed in keeps the old id and name until
// the next successful sign-in.
void DesktopGameServices::Configure(Settings settings) {
  settings_ = std::move(settings);
  if (settings_.account.empty()) settings_.account = DefaultAccount();
  if (settings_.displayName.empty()) settings_.displayName = settings_.account;
}

// Without an engine the answer runs inside the request itself, so events and callbacks can arrive
// before the request returns. Otherwise a request made at 2.0 seconds with a delay of 0.5 is due
// at 2.5 and runs on the first frame that reaches it.
void DesktopGameServices::Answer(std::function<void()> answer) {
  if (!AttachToEngine()) {
    // Without a running engine no frame would ever deliver it.
    answer();
    return;
  }
  pending_.push_back({elapsed_ + settings_.answerDelaySeconds, std::move(answer)});
}

void DesktopGameServices::OnMainThread() {
  elapsed_ += FrameSeconds();
  // Answers may ask for more; those wait for a later frame.
  due_.clear();
  // One pass splits the queue and keeps its order. With due times 1.0, 3.0 and 1.5 at 2.0 seconds,
  // the first and last move to due_, 3.0 slides into the first slot, and the erase below drops the
  // two left over.
  auto firstKept = pending_.begin();
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->dueAt <= elapsed_) {
      due_.push_back(std::move(*it));
    } else {
      // An entry still in its own slot is left alone, since moving a std::function onto itself may
      // lose its content.
      if (firstKept != it) *firstKept = std::move(*it);
      ++firstKept;
    }
  }
  // The queue must be settled before any answer runs: an answer that makes a new request appends
  // to pending_, which can invalidate the iterators used above.
  pending_.erase(firstKept, pending_.end());
  // Answers due on the same frame run in the order they were requested, even if a later one had
  // the earlier due time.
  for (PendingAnswer& entry : due_) entry.answer();
  // Releases the callbacks and whatever they captured now, not on the next frame.
  due_.clear();
}

void DesktopGameServices::SilentSignIn(SignInCallback onResult) {
  Answer([this, onResult = std::move(onResult)] { CompleteSignIn(onResult); });
}

void DesktopGameServices::SignIn(SignInCallback onResult) {
  host::Log::Info("Game services: the sign-in dialog is answered by the local profile.", kLogContext);
  Answer([this, onResult = std::move(onResult)] { CompleteSignIn(onResult); });
}

// A missing network outranks the scripted sign-in result. A failure changes no state, so a player
// who signed in earlier stays signed in.
void DesktopGameServices::CompleteSignIn(const SignInCallback& onResult) {
  SignInResult result;
  if (!settings_.networkAvailable) {
    result.error = kNetworkOff;
  } else if (!settings_.signInSucceeds) {
    result.error = settings_.signInError;
  } else {
    result.success = true;
    // The account "player" becomes the id "local:player", under which the cloud keeps scores and
    // saves.
    result.playerId = "local:" + settings_.account;
  }
  if (result.success) {
    // The state is set before the event is raised, so its handlers already see the player as
    // signed in.
    signedIn_ = true;
    playerId_ = result.playerId;
    displayName_ = settings_.displayName;
    SignInSucceeded.Raise(result.playerId);
  } else {
    SignInFailed.Raise(result.error);
  }
  if (onResult) onResult(result);
}

// Keeps one database open across requests and reopens it only when the path differs. `error` must
// not be null, as the failure branch reads and extends it.
CloudDatabase* DesktopGameServices::Cloud(std::string* error) {
  // Like every other file of the game, a relative place is below the data folder, never
  // wherever the game happened to be started from.
  const std::filesystem::path data = host::Application::PersistentDataPath();
  // Joining an absolute cloudPath to the data folder yields that absolute path unchanged, so only
  // relative ones land below the folder.
  std::filesystem::path path = settings_.cloudPath.empty() ? data / "cloud" / "game_services.sqlite"
                                                           : data / settings_.cloudPath;
  if (!cloud_ || path != openedCloudPath_) {
    cloud_ = CloudDatabase::Open(path, error);
    // After a failed open cloud_ stays closed, so the next request tries again.
    openedCloudPath_ = cloud_ ? path : std::filesystem::path();
    if (!cloud_) {
      *error = "The cloud cannot be reached: " + *error;
      return nullptr;
    }
  }
  return &cloud_;
}

// Callers take the empty text as leave to go on, so each blocker needs a text that is not empty.
std::string DesktopGameServices::CloudBlocker() {
  if (!settings_.networkAvailable) return kNetworkOff;
  if (!signedIn_) return kSignedOut;
  return {};
}

void DesktopGameServices::SubmitScore(const std::string& leaderboardId, int64_t score, const std::string&) {
  // The id is copied into the closure because the caller's string may be gone by the time the
  // answer runs.
  Answer([this, leaderboardId, score] {
    std::string error = CloudBlocker();
    CloudDatabase* cloud = error.empty() ? Cloud(&error) : nullptr;
    std::optional<int64_t> best;
    if (cloud != nullptr)
      best = cloud->SubmitScore(leaderboardId, playerId_, displayName_, score, WallClockMs(), &error);
    // `best` is empty whether the request was blocked, the file did not open or the write failed;
    // `error` holds the reason in each case.
    if (!best) {
      SubmitFailed.Raise(leaderboardId, error);
      return;
    }
    // A submission of 80 that leaves the player's best at 120 reports score "80" and best "120".
    const SubmitResult result{{"score", std::to_string(score)}, {"best", std::to_string(*best)}};
    SubmitSucceeded.Raise(leaderboardId, result);
  });
}

void DesktopGameServices::LoadTopScores(const std::string& leaderboardId, int maxCount, TopScoresCallback onResult) {
  Answer([this, leaderboardId, maxCount, onResult = std::move(onResult)] {
    std::string error = CloudBlocker();
    CloudDatabase* cloud = error.empty() ? Cloud(&error) : nullptr;
    std::vector<LeaderboardEntry> entries;
    // The null test comes first, so a blocked request never touches the database and keeps the
    // blocker's text in `error`.
    const bool ok = cloud != nullptr && cloud->TopScores(leaderboardId, maxCount, &entries, &error);
    if (!ok) host::Log::Warning("Game services: top scores unavailable: " + error, kLogContext);
    if (onResult) onResult(ok, entries);
  });
}

void DesktopGameServices::LoadPlayerScore(const std::string& leaderboardId, PlayerScoreCallback onResult) {
  Answer([this, leaderboardId, onResult = std::move(onResult)] {
    std::string error = CloudBlocker();
    CloudDatabase* cloud = error.empty() ? Cloud(&error) : nullptr;
    std::optional<LeaderboardEntry> entry;
    const bool ok = cloud != nullptr && cloud->PlayerScore(leaderboardId, playerId_, &entry, &error);
    if (!ok) host::Log::Warning("Game services: player score unavailable: " + error, kLogContext);
    // A true `ok` with an empty entry means the read worked but the player has no score there;
    // false means the read failed.
    if (onResult) onResult(ok, entry);
  });
}

// The phone's own leaderboard and achievements screens, drawn from the cloud database.
void DesktopGameServices::ShowLeaderboard(const std::string& leaderboardId) {
  host::Log::Info("Game services: showing leaderboard \"" + leaderboardId + "\".", kLogContext);
  // Going through LoadTopScores gives the sheet the same delay and the same network and sign-in
  // checks as any other read. An entry of rank 1 becomes a line such as "1.  Tester  500".
  LoadTopScores(leaderboardId, 10, [](bool ok, const std::vector<LeaderboardEntry>& entries) {
    std::string body;
    for (const LeaderboardEntry& entry : entries) {
      if (!body.empty()) body += '\n';
      body += std::to_string(entry.rank) + ".  " + entry.displayName + "  " + std::to_string(entry.score);
    }
    host::Localization& texts = host::Localization::Shared();
    if (!ok) body = texts.Translate("StandIns/LeaderboardUnreachable");
    if (ok && entries.empty()) body = texts.Translate("StandIns/NoScores");
    StandInOverlay::Shared().ShowSheet({texts.Translate("StandIns/Leaderboard"), body});
  });
}

// The cloud database keeps no achievements, so the screen has none to list.
void DesktopGameServices::ShowAchievements() {
  host::Log::Info("Game services: showing the achievements screen.", kLogContext);
  // This answer skips CloudBlocker, so the sheet also appears offline or signed out.
  Answer([] {
    host::Localization& texts = host::Localization::Shared();
    StandInOverlay::Shared().ShowSheet(
        {texts.Translate("StandIns/Achievements"), texts.Translate("StandIns/NoAchievements")});
  });
}

void DesktopGameServices::LoadSnapshot(const std::string& name) {
  Answer([this, name] {
    std::string error = CloudBlocker();
    CloudDatabase* cloud = error.empty() ? Cloud(&error) : nullptr;
    bool found = false;
    std::string bytes;
    // A save that does not exist is no failure: the call returns true with `found` false, and the
    // success event reports no data.
    if (cloud == nullptr || !cloud->LoadSnapshot(playerId_, name, &found, &bytes, &error)) {
      SnapshotLoadFailed.Raise(error);
      return;
    }
    // A saved game of no bytes holds no progress: it is reported as one without data, as
    // the phone's services do, not handed on as a document that cannot be read.
    SnapshotLoadSucceeded.Raise(found && !bytes.empty(), bytes);
  });
}

void DesktopGameServices::SaveSnapshot(const SnapshotWrite& write) {
  // Copies the whole write, bytes included, so the caller may reuse its own buffer at once.
  Answer([this, write] {
    std::string error = CloudBlocker();
    CloudDatabase* cloud = error.empty() ? Cloud(&error) : nullptr;
    const CloudDatabase::SaveOutcome outcome = cloud != nullptr
                                                   ? cloud->SaveSnapshot(playerId_, write, WallClockMs(), &error)
                                                   : CloudDatabase::SaveOutcome::Failed;
    // Failed returns early and the other two outcomes break to the shared success event, so one
    // event is raised per save.
    switch (outcome) {
      case CloudDatabase::SaveOutcome::Failed:
        SnapshotSaveFailed.Raise(error);
        return;
      case CloudDatabase::SaveOutcome::KeptCloudCopy:
        // The conflict policy settled it: the save went through, the other copy stands.
        host::Log::Info("Game services: the cloud copy of \"" + write.name + "\" wins its conflict and is kept.",
                        kLogContext);
        break;
      case CloudDatabase::SaveOutcome::Written:
        break;
    }
    SnapshotSaveSucceeded.Raise();
  });
}

}  // namespace platform
