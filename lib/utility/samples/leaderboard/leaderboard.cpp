/*
 * Requests top scores from the game services and writes the answer into a fixed list of row
 * components. ShowScores hands over a callback that passes the entries to FillRows, which calls
 * SetValue on each row that is present. The sign-in callbacks at the end write to the log, and a
 * successful disconnect also resets a stored flag.
 */
#include "lib/utility/samples/leaderboard/leaderboard.h"

#include <algorithm>

#include "host/log/log.h"
#include "host/scene/ref.h"
#include "host/render/text_renderer.h"
#include "lib/utility/samples/datastore/datastore.h"
#include "platform/game_services/game_services.h"

namespace Kovra::Examples {
namespace {

// Cuts on character boundaries so that a multi-byte name is never split mid-character.
std::string ShortName(const std::string& name) {
  // Byte offsets at which characters start, UTF-8 continuation bytes (10xxxxxx) being left out. An
  // eleven-character name is cut at starts[8], which gives 8 characters and three dots.
  std::vector<size_t> starts;
  for (size_t i = 0; i < name.size(); ++i)
    if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) starts.push_back(i);
  if (starts.size() <= 10) return name;
  return name.substr(0, starts[8]) + "...";
}

}  // namespace

void LeaderBoardItem::SetValue(int32_t playerIndex, const std::string& playerName, const std::string& playerScore) {
  if (num != nullptr) {
    const bool medal = playerIndex >= 1 && playerIndex <= 3;
    // This also switches the number back on when a row that held rank 2 is reused for rank 7.
    num->Object().SetActive(!medal);
    if (!medal) num->SetText(std::to_string(playerIndex));
  }
  if (name != nullptr) name->SetText(ShortName(playerName));
  if (score != nullptr) score->SetText(playerScore);
}

void Vizzo1LeaderBoardView::ShowScores(platform::IGameServices& services) {
  host::Ref<Vizzo1LeaderBoardView> self(this);
  services.LoadTopScores(leaderBoardID, LeaderBoardLenth,
                         [self](bool success, const std::vector<platform::LeaderboardEntry>& entries) {
                           if (!self) return;  // the view went away before the answer
                           if (!success) {
                             host::Log::Warning("Leaderboard " + self->leaderBoardID + " could not be loaded");
                             return;
                           }
                           self->FillRows(entries);
                         });
}

void Vizzo1LeaderBoardView::FillRows(const std::vector<platform::LeaderboardEntry>& entries) {
  // The shorter list sets the limit: 50 entries and 20 rows fill 20. An empty row slot drops its
  // entry instead of shifting it to the next row.
  const size_t count = std::min(entries.size(), listLeaderBoradItems.size());
  for (size_t i = 0; i < count; ++i) {
    if (LeaderBoardItem* row = listLeaderBoradItems[i].Get()) {
      row->SetValue(entries[i].rank, entries[i].displayName, std::to_string(entries[i].score));
      row->Index(static_cast<int32_t>(i));
    }
  }
}

void Vizzo1SdkManager::ConnectionFailedCallBack() { host::Log::Info("ConnectionFailedCallBack"); }

void Vizzo1SdkManager::DisConnectionSucceedCallBack(const std::string&) {
  host::Log::Info("DisConnectionSucceedCallBack");
  Datastore::SetInt("AlreadConnected", 0);
}

void Vizzo1SdkManager::DisConnectionFailedCallBack() { host::Log::Info("DisConnectionFailedCallBack"); }

}  // namespace Kovra::Examples
