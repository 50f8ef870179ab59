/*
 * Records sign-ins, submissions, snapshot requests and shown screens in public fields for a test
 * to inspect. Sign-in callbacks wait in signInCallbacks until AnswerSignIn settles them, while the
 * leaderboard reads call back at once from `leaderboard`. Submissions and snapshot requests are
 * only stored, so a test that wants an answer to one raises the matching event itself.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_services/game_services.h"

namespace platform {

// The test fake: records every request and answers only when the test says so, through
// the same events the real services raise.
class ScriptedGameServices : public IGameServices {
 public:
  struct Submission {
    std::string leaderboardId;
    int64_t score;
    std::string tag;
  };

  void SilentSignIn(SignInCallback onResult = {}) override {
    ++silentSignIns;
    signInCallbacks.push_back(std::move(onResult));
  }
  void SignIn(SignInCallback onResult = {}) override {
    ++interactiveSignIns;
    signInCallbacks.push_back(std::move(onResult));
  }
  bool IsSignedIn() const override { return signedIn; }
  std::string PlayerId() const override { return signedIn ? playerId : std::string(); }
  std::string PlayerDisplayName() const override { return signedIn ? displayName : std::string(); }

  void SubmitScore(const std::string& leaderboardId, int64_t score, const std::string& tag) override {
    submissions.push_back({leaderboardId, score, tag});
  }
  void LoadTopScores(const std::string&, int maxCount, TopScoresCallback onResult) override {
    // A negative count is turned into 0 before the cast, which would otherwise make it huge and
    // return the whole board. Asking for 5 of 3 entries gives 3.
    const size_t count = maxCount < 0 ? 0 : std::min(static_cast<size_t>(maxCount), leaderboard.size());
    if (onResult) onResult(true, std::vector<LeaderboardEntry>(leaderboard.begin(), leaderboard.begin() + count));
  }
  void LoadPlayerScore(const std::string&, PlayerScoreCallback onResult) override {
    // Stays empty when no entry has the player's id, which still counts as a successful read.
    std::optional<LeaderboardEntry> mine;
    for (const LeaderboardEntry& entry : leaderboard) {
      if (entry.playerId == playerId) mine = entry;
    }
    if (onResult) onResult(true, mine);
  }
  void ShowLeaderboard(const std::string& leaderboardId) override { shownLeaderboards.push_back(leaderboardId); }
  void ShowAchievements() override { ++achievementScreens; }

  void LoadSnapshot(const std::string& name) override { snapshotLoads.push_back(name); }
  void SaveSnapshot(const SnapshotWrite& write) override { snapshotSaves.push_back(write); }

  // Answers every sign-in asked for so far.
  void AnswerSignIn(bool success, const std::string& error = "declined") {
    // The list is emptied before any callback runs. A callback that signs in again is queued for
    // the next AnswerSignIn and does not grow the vector being walked.
    std::vector<SignInCallback> callbacks;
    callbacks.swap(signInCallbacks);
    for (const SignInCallback& callback : callbacks) {
      SignInResult result{success, success ? playerId : std::string(), success ? std::string() : error};
      // A failed answer does not sign out a player who is already in; a test clears signedIn
      // itself for that.
      signedIn = signedIn || success;
      if (success) {
        SignInSucceeded.Raise(playerId);
      } else {
        SignInFailed.Raise(error);
      }
      if (callback) callback(result);
    }
  }

  std::string playerId = "test-player";
  std::string displayName = "Tester";
  bool signedIn = false;
  std::vector<LeaderboardEntry> leaderboard;  // what the reads answer, best first

  int silentSignIns = 0;
  int interactiveSignIns = 0;
  std::vector<SignInCallback> signInCallbacks;
  std::vector<Submission> submissions;
  std::vector<std::string> shownLeaderboards;
  int achievementScreens = 0;
  std::vector<std::string> snapshotLoads;
  std::vector<SnapshotWrite> snapshotSaves;
};

}  // namespace platform
