#include "services/cloud/pg_cloud_data_monos.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/catalogue/char_bij.h"
#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "registry/pg_sig.h"
#include "foundation/helpers/string_builder_extensions.h"
#include "foundation/log/jlog.h"
#include "foundation/store/jdata.h"
#include "gameplay/score/score_model.h"
#include "gameplay/shared/time_span_text.h"
#include "gameplay/stats/statistics_director.h"
#include "host/store/store_hold.h"
#include "host/util/bounded_json.h"
#include "meta/timers/next_free_gift_timer_model.h"
#include "navigation/models/tutorial_model.h"

namespace {

using Json = nlohmann::json;
using Morvane::Library::Extensions::StringExtensions;
using Morvane::Persistency::JData;

constexpr int64_t kMaxCounter = std::numeric_limits<int32_t>::max();

void LogSkipped(const char* key, const Json& value) {
  JLog::Cloud([&] {
    return std::string("Skipped \"") + key + "\" from the cloud: " +
           StringExtensions::Truncate(value.dump(-1, ' ', true), PGCloudDataMonos::LoggedTextLength);
  });
}

// A whole number in [low, high]: a fraction is dropped; another type, a non-finite or an
// out-of-range value gives nothing.
std::optional<int64_t> WholeNumber(const Json& value, int64_t low, int64_t high) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const uint64_t u = value.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
      const auto v = static_cast<int64_t>(u);
      return v >= low && v <= high ? std::optional<int64_t>(v) : std::nullopt;
    }
    const int64_t v = value.get<int64_t>();
    return v >= low && v <= high ? std::optional<int64_t>(v) : std::nullopt;
  }
  if (value.is_number_float()) {
    const double d = std::trunc(value.get<double>());
    // Compared as doubles before converting: converting an out-of-range double is undefined.
    if (!std::isfinite(d) || d < static_cast<double>(low) || d > static_cast<double>(high)) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  return std::nullopt;
}

// The value under `key` when present and acceptable; a present value that is not is
// logged and skipped.
std::optional<int64_t> ReadWhole(const Json& object, const char* key, int64_t low, int64_t high) {
  const auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  std::optional<int64_t> v = WholeNumber(*it, low, high);
  if (!v) LogSkipped(key, *it);
  return v;
}

struct Counter {
  const char* key;
  const char* localLine;
  const char* cloudLine;
  int32_t (StatisticsDirector::*get)() const;
  void (StatisticsDirector::*set)(int32_t);
};

// The ids of the cloud's open list that name a character, each once: a repeat opens no
// second character and an unknown id none, so neither may make the list look as long as
// this phone's. What was dropped is logged.
std::vector<int32_t> CleanOpenList(const Json& list) {
  std::vector<int32_t> ids;
  std::unordered_set<int32_t> seen;
  size_t repeats = 0;
  size_t unknown = 0;
  for (const Json& element : list) {
    const auto id = WholeNumber(element, std::numeric_limits<int32_t>::min(), kMaxCounter);
    if (!id || !CharBij::IsCharValue(static_cast<int32_t>(*id))) {
      ++unknown;
    } else if (!seen.insert(static_cast<int32_t>(*id)).second) {
      ++repeats;
    } else {
      ids.push_back(static_cast<int32_t>(*id));
    }
  }
  if (repeats + unknown > 0) {
    JLog::Cloud(
        [&] {
          return "Dropped " + std::to_string(repeats) + " repeated and " + std::to_string(unknown) +
                 " unknown entries of \"" + PGCloudDataMonos::OPENED_CHARS + "\" from the cloud: " +
                 StringExtensions::Truncate(list.dump(-1, ' ', true), PGCloudDataMonos::LoggedTextLength);
        },
        JLogType::Warning, true);
  }
  return ids;
}

// The cloud's list and, after it, each character of `local` opened here since the last
// snapshot this install wrote or merged: the cloud has not seen those, so a list as long as
// this phone's may lack one. With no snapshot stored (a fresh install) the cloud's list as
// it is; with one that cannot be read back, every local character counts as new here.
std::vector<int32_t> KeepOpenedHere(std::vector<int32_t> cloudIds, const std::vector<int32_t>& local) {
  if (!JData::Exists(PGCloudDataMonos::LastSnapshotCharsKey)) return cloudIds;
  const std::vector<int32_t> seenList = JData::LoadArray(PGCloudDataMonos::LastSnapshotCharsKey, std::vector<int32_t>{});
  const std::unordered_set<int32_t> seen(seenList.begin(), seenList.end());
  std::unordered_set<int32_t> taken(cloudIds.begin(), cloudIds.end());
  size_t kept = 0;
  for (const int32_t id : local) {
    if (!seen.contains(id) && taken.insert(id).second) {
      cloudIds.push_back(id);
      ++kept;
    }
  }
  JLog::Cloud([&] { return "[Local] OpenedChars since the last snapshot: " + std::to_string(kept); });
  return cloudIds;
}

}  // namespace

std::string PGCloudDataMonos::GetJsonData() const {
  const int32_t best = ScoreModel::me()->GetBestScore();
  JLog::Cloud([&] { return "Best Score (pushing to cloud): " + std::to_string(best); });
  nlohmann::ordered_json data;
  data[BEST_SCORE_FIELD] = best;
  const float coins = SoftCurrencyWalletModel::me()->GetBalance();
  // A whole balance prints without a fraction, as every other number of the snapshot.
  if (std::isfinite(coins) && std::trunc(coins) == coins && std::fabs(coins) < 1e15f) {
    data[COINS_FIELD] = static_cast<int64_t>(coins);
  } else {
    data[COINS_FIELD] = std::isfinite(coins) ? static_cast<double>(coins) : 0.0;
  }
  const int32_t giftWait = nextFreeGiftTimerModel != nullptr ? nextFreeGiftTimerModel->GetNextWaitToShow() : 0;
  data[NEXT_GIFT_WAIT_FIELD] = giftWait;
  JLog::Cloud([&] { return "NextGiftWait (pushing to cloud): " + std::to_string(giftWait); });
  data[TUTORIAL_ACTIVE] = TutorialModel::me()->IsActive();
  data[OPENED_CHARS] = UnlockCharsModel::me()->GetOpenedCharsInt();
  const StatisticsDirector& stats = *StatisticsDirector::me();
  data[SCORE_SUM_ALL_TIME] = stats.ScoreSumAllTime();
  data[GAMES_PLAYED_ALL_TIME] = stats.GamesPlayedAllTime();
  data[HIGH_SCORE_ALL_TIME] = stats.HighScoreAllTime();
  data[TIME_PLAYED_ALL_TIME] = stats.TimePlayedAllTime().Ticks();
  data[GROWS_ALL_TIME] = stats.GrowsAllTime();
  data[PERFECT_TAPS_ALL_TIME] = stats.PerfectTapsAllTime();
  data[SHRINKS_ALL_TIME] = stats.ShrinksAllTime();
  return data.dump(-1, ' ', true);
}

void PGCloudDataMonos::SetJsonData(std::string_view jsonData) {
  std::optional<Json> parsed = host::ParseBoundedJson(jsonData);
  if (!parsed || !parsed->is_object()) {
    // A damaged snapshot is worth a warning whatever the channel settings say.
    JLog::Cloud([&] { return "Json non valido: " + StringExtensions::Truncate(jsonData, LoggedTextLength); },
                JLogType::Warning, true);
    return;
  }
  const Json& cloud = *parsed;
  // The open list and the balance taken with it reach the disk together.
  host::StoreHold hold;
  ScoreModel& score = *ScoreModel::me();
  StatisticsDirector& stats = *StatisticsDirector::me();

  if (const auto best = ReadWhole(cloud, BEST_SCORE_FIELD, 0, kMaxCounter)) {
    JLog::Cloud([&] { return "[Local] Best score: " + std::to_string(score.GetBestScore()); });
    JLog::Cloud([&] { return "[CLOUD] Best score: " + std::to_string(*best); });
    // Held in memory (and so in the next snapshot); the stored best score is not touched.
    if (score.GetBestScore() < *best) score.SetBestScore(static_cast<int32_t>(*best));
  }

  if (nextFreeGiftTimerModel != nullptr) {
    if (const auto wait = ReadWhole(cloud, NEXT_GIFT_WAIT_FIELD, 0, NextFreeGiftTimerModel::maxWait)) {
      JLog::Cloud([&] { return "[Local] NextGiftWait: " + std::to_string(nextFreeGiftTimerModel->NextWaitToShow()); });
      JLog::Cloud([&] { return "[CLOUD] NextGiftWait: " + std::to_string(*wait); });
      if (*wait >= nextFreeGiftTimerModel->NextWaitToShow()) {
        nextFreeGiftTimerModel->SetNextWaitToShow(static_cast<int32_t>(*wait));
        JLog::Cloud([&] { return "nextFreeGiftTimerModel.NextWaitToShow: " + std::to_string(nextFreeGiftTimerModel->NextWaitToShow()); });
      }
    }
  }

  if (const auto it = cloud.find(TUTORIAL_ACTIVE); it != cloud.end()) {
    if (it->is_boolean()) {
      const bool active = it->get<bool>();
      pgSIG::UI().TryChageTutorialState.Fire(active);
      JLog::Cloud([&] { return std::string("[CLOUD] IsTutorialActive: ") + (active ? "True" : "False"); });
    } else {
      LogSkipped(TUTORIAL_ACTIVE, *it);
    }
  }

  // Only a list at least as long as this phone's replaces it, keeping the characters opened
  // here since the last snapshot, and only then does the balance follow, so coins spent here
  // since the snapshot was written are not handed back while the prize stays.
  bool charsTaken = false;
  if (const auto it = cloud.find(OPENED_CHARS); it != cloud.end()) {
    UnlockCharsModel& chars = *UnlockCharsModel::me();
    if (it->is_array()) {
      const std::vector<int32_t> ids = CleanOpenList(*it);
      JLog::Cloud([&] { return "[Local] OpenedChars length: " + std::to_string(chars.OpenCharsNumber()); });
      JLog::Cloud([&] { return "[CLOUD] OpenedChars length: " + std::to_string(ids.size()); });
      if (ids.size() >= static_cast<size_t>(chars.OpenCharsNumber())) {
        chars.SetOpenedChars(KeepOpenedHere(ids, chars.GetOpenedCharsInt()));
        // Committed with the list: the cloud has seen its own list, not what was kept here.
        JData::SaveArray(LastSnapshotCharsKey, ids);
        pgSIG::Char().UpdateLockedCharsInSelectionScreen.Fire();
        charsTaken = true;
      }
    } else {
      LogSkipped(OPENED_CHARS, *it);
    }
  }

  if (const auto it = cloud.find(COINS_FIELD); it != cloud.end()) {
    SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
    const auto coins = WholeNumber(*it, 0, static_cast<int64_t>(CurrencyWallet::MaxBalance));
    if (!coins) {
      LogSkipped(COINS_FIELD, *it);
    } else {
      JLog::Cloud([&] { return "[Local] Coins: " + std::to_string(static_cast<int64_t>(wallet.GetBalance())); });
      JLog::Cloud([&] { return "[CLOUD] Coins: " + std::to_string(*coins); });
      if (charsTaken) {
        const auto cloudBalance = static_cast<float>(*coins);
        float balance = cloudBalance;
        if (JData::Exists(LastSnapshotCoinsKey)) {
          const float sinceLastSnapshot = wallet.GetBalance() - JData::LoadFloat(LastSnapshotCoinsKey, 0);
          balance = std::clamp(cloudBalance + sinceLastSnapshot, 0.0f, CurrencyWallet::MaxBalance);
          JLog::Cloud([&] { return "[Local] Coins since the last snapshot: " + std::to_string(sinceLastSnapshot); });
        }
        // Committed with the balance below: the two describe the same moment.
        JData::SaveFloat(LastSnapshotCoinsKey, cloudBalance);
        wallet.SetBalance(balance);
        pgSIG::Pennox().UpdateSoftCurrencyInView.Fire(balance, ShowCurrencyMode::SHOW_ANIM_NO);
      }
    }
  }

  static constexpr Counter kCounters[] = {
      {SCORE_SUM_ALL_TIME, "[Local] Score sum all time: ", "[CLOUD] Score sum all time: ",
       &StatisticsDirector::ScoreSumAllTime, &StatisticsDirector::SetScoreSumAllTime},
      {GAMES_PLAYED_ALL_TIME, "[Local] Games played all time: ", "[CLOUD] Games played all time: ",
       &StatisticsDirector::GamesPlayedAllTime, &StatisticsDirector::SetGamesPlayedAllTime},
      {HIGH_SCORE_ALL_TIME, "[Local] Highscore played all time: ", "[CLOUD] Highscore all time: ",
       &StatisticsDirector::HighScoreAllTime, &StatisticsDirector::SetHighScoreAllTime},
  };
  static constexpr Counter kLaterCounters[] = {
      {GROWS_ALL_TIME, "[Local] Grows all time: ", "[CLOUD] Grows all time: ", &StatisticsDirector::GrowsAllTime,
       &StatisticsDirector::SetGrowsAllTime},
      {PERFECT_TAPS_ALL_TIME, "[Local] Perfect Taps all time: ", "[CLOUD] Perfect Taps all time: ",
       &StatisticsDirector::PerfectTapsAllTime, &StatisticsDirector::SetPerfectTapsAllTime},
      {SHRINKS_ALL_TIME, "[Local] Shrinks all time: ", "[CLOUD] Shrinks all time: ",
       &StatisticsDirector::ShrinksAllTime, &StatisticsDirector::SetShrinksAllTime},
  };
  const auto mergeCounter = [&](const Counter& counter) {
    const auto v = ReadWhole(cloud, counter.key, 0, kMaxCounter);
    if (!v) return;
    const int32_t local = (stats.*counter.get)();
    JLog::Cloud([&] { return counter.localLine + std::to_string(local); });
    JLog::Cloud([&] { return counter.cloudLine + std::to_string(*v); });
    if (*v > local) (stats.*counter.set)(static_cast<int32_t>(*v));
  };
  for (const Counter& counter : kCounters) mergeCounter(counter);
  if (const auto ticks = ReadWhole(cloud, TIME_PLAYED_ALL_TIME, 0, MaxPlayTicks)) {
    const System::TimeSpan local = stats.TimePlayedAllTime();
    const System::TimeSpan remote(*ticks);
    JLog::Cloud([&] { return "[Local] Time played all time: " + TimeSpanText(local); });
    JLog::Cloud([&] { return "[CLOUD] Time played all time: " + TimeSpanText(remote); });
    if (remote.Ticks() > local.Ticks()) stats.SetTimePlayedAllTime(remote);
  }
  for (const Counter& counter : kLaterCounters) mergeCounter(counter);

  JData::CommitChanges();
  stats.CommitChangesAfterCloudLoad();
  JData::CommitChanges();
  JLog::Cloud([&] { return "Stast data from cloud set: \n " + stats.PrintCloudData(); });

  // In memory only, as the cloud's best score above: the stored one follows at the next record.
  if (score.GetBestScore() < stats.HighScoreAllTime()) score.SetBestScore(stats.HighScoreAllTime());
}

void PGCloudDataMonos::SnapshotWritten(std::string_view jsonData) {
  const std::optional<Json> written = host::ParseBoundedJson(jsonData);
  if (!written || !written->is_object()) return;
  if (const auto it = written->find(COINS_FIELD); it != written->end() && it->is_number()) {
    JData::SaveFloat(LastSnapshotCoinsKey, it->get<float>());
  }
  if (const auto it = written->find(OPENED_CHARS); it != written->end() && it->is_array()) {
    JData::SaveArray(LastSnapshotCharsKey, CleanOpenList(*it));
  }
  // At once: a later merge must not count what this snapshot holds as new here.
  JData::CommitChanges();
}
