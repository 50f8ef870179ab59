#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/util/event.h"

namespace platform {

// How the services settle a save against a copy already in the cloud that another
// device wrote.
enum class SnapshotConflictPolicy {
  MostRecentlyModified,
  LongestPlaytime,
  HighestProgress,
};

// One write of a saved game.
struct SnapshotWrite {
  std::string name;
  bool createIfMissing = true;
  std::string bytes;
  std::string description;
  SnapshotConflictPolicy conflictPolicy = SnapshotConflictPolicy::MostRecentlyModified;
  int64_t playedTimeMs = 0;
  int64_t progress = -1;  // -1: the game reports none
};

struct LeaderboardEntry {
  int rank = 0;  // 1 for the best score
  std::string playerId;
  std::string displayName;
  int64_t score = 0;
};

struct SignInResult {
  bool success = false;
  std::string playerId;  // empty on failure
  std::string error;     // empty on success
};

// The phone's game services: sign-in, one or more leaderboards, the achievements screen
// and saved-game snapshots. Every answer arrives later, on the main thread, as exactly one
// of the success or failure events of the operation.
class IGameServices {
 public:
  using SubmitResult = std::map<std::string, std::string>;
  using SignInCallback = std::function<void(const SignInResult&)>;
  using TopScoresCallback = std::function<void(bool success, const std::vector<LeaderboardEntry>&)>;
  using PlayerScoreCallback = std::function<void(bool success, const std::optional<LeaderboardEntry>&)>;

  virtual ~IGameServices() = default;

  // Sign-in without any dialog; the interactive form may ask the player. The callback,
  // when given, is called after the matching event.
  virtual void SilentSignIn(SignInCallback onResult = {}) = 0;
  virtual void SignIn(SignInCallback onResult = {}) = 0;
  virtual bool IsSignedIn() const = 0;
  // Empty while signed out.
  virtual std::string PlayerId() const = 0;
  virtual std::string PlayerDisplayName() const = 0;

  virtual void SubmitScore(const std::string& leaderboardId, int64_t score, const std::string& tag) = 0;
  virtual void LoadTopScores(const std::string& leaderboardId, int maxCount, TopScoresCallback onResult) = 0;
  virtual void LoadPlayerScore(const std::string& leaderboardId, PlayerScoreCallback onResult) = 0;
  virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
  virtual void ShowAchievements() = 0;

  virtual void LoadSnapshot(const std::string& name) = 0;
  virtual void SaveSnapshot(const SnapshotWrite& write) = 0;

  host::Event<const std::string&> SignInSucceeded;                       // player id
  host::Event<const std::string&> SignInFailed;                          // error text
  host::Event<const std::string&, const SubmitResult&> SubmitSucceeded;  // leaderboard id, result entries
  host::Event<const std::string&, const std::string&> SubmitFailed;      // leaderboard id, error text
  host::Event<bool, const std::string&> SnapshotLoadSucceeded;           // has data, bytes
  host::Event<const std::string&> SnapshotLoadFailed;                    // error text
  host::Event<> SnapshotSaveSucceeded;
  host::Event<const std::string&> SnapshotSaveFailed;  // error text
};

// The services the game uses: the desktop ones unless a test or the executable set others.
IGameServices& GameServices();
void UseGameServices(IGameServices* services);

}  // namespace platform
