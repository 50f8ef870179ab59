#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/store/sqlite_database.h"
#include "platform/game_services/game_services.h"

namespace platform {

// The desktop "cloud" of the game services: one SQLite file holding every player's
// leaderboard scores and saved games. Several installs may open the same file; each
// change is one transaction, so two of them never see half of the other's write.
// Every value reaches SQL as a bound parameter.
class CloudDatabase {
 public:
  enum class SaveOutcome { Written, KeptCloudCopy, Failed };

  CloudDatabase() = default;  // closed

  // A closed database when the file cannot be opened; `error` says why.
  static CloudDatabase Open(const std::filesystem::path& file, std::string* error);

  explicit operator bool() const { return static_cast<bool>(db_); }

  // The player's best after the submission; nothing on failure.
  std::optional<int64_t> SubmitScore(const std::string& leaderboardId, const std::string& playerId,
                                     const std::string& displayName, int64_t score, int64_t nowMs, std::string* error);
  bool TopScores(const std::string& leaderboardId, int maxCount, std::vector<LeaderboardEntry>* entries,
                 std::string* error);
  bool PlayerScore(const std::string& leaderboardId, const std::string& playerId,
                   std::optional<LeaderboardEntry>* entry, std::string* error);

  // `bytes` is left empty and false returned in `found` when the player has no such save.
  bool LoadSnapshot(const std::string& playerId, const std::string& name, bool* found, std::string* bytes,
                    std::string* error);
  SaveOutcome SaveSnapshot(const std::string& playerId, const SnapshotWrite& write, int64_t nowMs, std::string* error);

 private:
  explicit CloudDatabase(host::SqliteDatabase db) : db_(std::move(db)) {}
  std::string Failure(const char* what) const;

  host::SqliteDatabase db_;
};

}  // namespace platform
