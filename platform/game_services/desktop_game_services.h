#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/game_services/cloud_database.h"
#include "platform/game_services/game_services.h"
#include "platform/native/main_thread_service.h"

namespace platform {

// The desktop game services: the player is a local profile (an account name, a player id
// derived from it and a display name) and the cloud is a SQLite file whose path is a
// setting, so two installs pointed at one file play on one account. Answers come on a
// later frame, on the main thread; headless runs script the outcomes through Settings.
class DesktopGameServices : public IGameServices, public MainThreadService {
 public:
  struct Settings {
    // Empty: "cloud/game_services.sqlite" in the application's data folder.
    std::filesystem::path cloudPath;
    // Empty: the login name of the user running the game, else "player".
    std::string account;
    // Empty: the account name.
    std::string displayName;
    bool networkAvailable = true;
    bool signInSucceeds = true;
    std::string signInError = "The player declined to sign in";
    // Unscaled seconds between a request and its answer.
    float answerDelaySeconds = 0.1f;
  };

  // Behaves as the stand-in settings say ("gameServices" and "network" of
  // settings/StandIns).
  DesktopGameServices();
  explicit DesktopGameServices(Settings settings);

  // The services GameServices() gives when no others are chosen.
  static DesktopGameServices& Shared();
  // The defaults with what the stand-in settings change; a value of the wrong kind is a
  // warning and keeps its default.
  static Settings SettingsFromStandIns();

  // Takes effect for the requests made afterwards; a changed cloud path reopens the file.
  void Configure(Settings settings);

  void SilentSignIn(SignInCallback onResult = {}) override;
  void SignIn(SignInCallback onResult = {}) override;
  bool IsSignedIn() const override { return signedIn_; }
  std::string PlayerId() const override { return signedIn_ ? playerId_ : std::string(); }
  std::string PlayerDisplayName() const override { return signedIn_ ? displayName_ : std::string(); }

  void SubmitScore(const std::string& leaderboardId, int64_t score, const std::string& tag) override;
  void LoadTopScores(const std::string& leaderboardId, int maxCount, TopScoresCallback onResult) override;
  void LoadPlayerScore(const std::string& leaderboardId, PlayerScoreCallback onResult) override;
  void ShowLeaderboard(const std::string& leaderboardId) override;
  void ShowAchievements() override;

  void LoadSnapshot(const std::string& name) override;
  void SaveSnapshot(const SnapshotWrite& write) override;

 protected:
  void OnMainThread() override;
  // Answers asked for by the run before are dropped: their callers are gone.
  void OnJoinedAnotherEngine() override { pending_.clear(); }

 private:
  struct PendingAnswer {
    double dueAt;
    std::function<void()> answer;
  };

  void Answer(std::function<void()> answer);
  void CompleteSignIn(const SignInCallback& onResult);
  // Why a cloud request cannot go through now, or empty when it can.
  std::string CloudBlocker();
  CloudDatabase* Cloud(std::string* error);

  Settings settings_;
  bool signedIn_ = false;
  std::string playerId_;
  std::string displayName_;
  CloudDatabase cloud_;
  std::filesystem::path openedCloudPath_;
  double elapsed_ = 0.0;
  std::vector<PendingAnswer> pending_;
  std::vector<PendingAnswer> due_;
};

}  // namespace platform
