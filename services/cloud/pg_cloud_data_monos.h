#pragma once

#include <string>
#include <string_view>

#include "foundation/store/pg_keys.h"
#include "host/scene/component.h"

class INextFreeGiftTimerModel;

// The bridge between the local models and the one cloud snapshot of the player's
// progress: writes the progress as one compact JSON object and merges a downloaded one
// into the local state key by key. It keeps no state of its own.
//
// The merge is one-sided for every key but the balance: counters only rise, the gift step
// only rises or stays, the best score is raised in memory only, and the open list is taken
// only when it is not shorter than this phone's (counted without repeats and ids that are
// no character), the balance with it. A snapshot comes from outside, so every value is
// type- and range-checked and a key whose value does not fit is skipped with a log line.
//
// A taken list and balance keep what this install did that the cloud has not seen: the
// balance and the open characters of the last snapshot this install wrote or merged are
// stored, and the merge sets the cloud's balance plus what changed here since, and the
// cloud's characters plus those opened here since. Coins paid after the last save are not
// lost, nor coins spent offline handed back, nor a character bought here dropped by a list
// as long as this phone's. With nothing stored (a fresh install) the cloud's balance and
// list are taken as they are.
class PGCloudDataMonos : public host::Component {
 public:
  static constexpr const char* BEST_SCORE_FIELD = "BestScore";
  static constexpr const char* COINS_FIELD = "Coins";
  static constexpr const char* NEXT_GIFT_WAIT_FIELD = "NextGiftWait";
  static constexpr const char* TUTORIAL_ACTIVE = "TutorialActive";
  static constexpr const char* OPENED_CHARS = "OpenedChars";
  static constexpr const char* SCORE_SUM_ALL_TIME = "ScoreSumAllTime";
  static constexpr const char* GAMES_PLAYED_ALL_TIME = "GamesPlayedAllTime";
  static constexpr const char* HIGH_SCORE_ALL_TIME = "HighScoreAllTime";
  static constexpr const char* TIME_PLAYED_ALL_TIME = "TimePlayedAllTime";
  static constexpr const char* GROWS_ALL_TIME = "GrowsAllTime";
  static constexpr const char* PERFECT_TAPS_ALL_TIME = "PerfectTapsAllTime";
  static constexpr const char* SHRINKS_ALL_TIME = "ShrinksAllTime";

  static constexpr int32_t LastSnapshotCoinsKey = PGKeys::xCloud::LastSnapshotCoins;
  static constexpr int32_t LastSnapshotCharsKey = PGKeys::xCloud::LastSnapshotChars;

  // A hundred years of play, in 100 ns ticks.
  static constexpr int64_t MaxPlayTicks = 100LL * 366 * 24 * 3600 * 10'000'000LL;
  // How much of a received text a log line repeats.
  static constexpr size_t LoggedTextLength = 200;

  // Set by the scene before the first merge.
  INextFreeGiftTimerModel* nextFreeGiftTimerModel = nullptr;

  std::string GetJsonData() const;
  void SetJsonData(std::string_view jsonData);
  // The services stored this text of GetJsonData: its balance and open characters are what
  // the cloud has seen.
  void SnapshotWritten(std::string_view jsonData);
};
