/*
 * Maps each quest to a callable that unlocks its character and brings up the unlock popup. The
 * quest numbers repeat those in the catalogue's rows, so a change in one place needs the same
 * change in the other.
 */
#include "characters/catalogue/rewards_bij.h"

#include "characters/catalogue/char_bij.h"
#include "characters/unlock/unlock_chars_model.h"
#include "host/log/log.h"
#include "navigation/juliet.h"

namespace {

using Entry = std::pair<int32_t, std::function<void()>>;

// The id is captured by value, since the callable is kept for the life of the program.
Entry Reward(int32_t quest, IDCharacter id) {
  return {quest, [id] { RewardsBij::RewardChar(id); }};
}

}  // namespace

const std::vector<Entry>& RewardsBij::Rewards() {
  using enum IDCharacter;
  // Quest 500 pays nothing here: the daily chain unlocks its character itself.
  static const std::vector<Entry> rewards{
      {500, [] {}},           Reward(100, Monkey),       Reward(101, Uovo),   Reward(102, GreenBeast),
      Reward(200, Lumivar),   Reward(201, Pizza),        Reward(202, Leon),   Reward(203, ThePlumber),
      Reward(300, Tennis),    Reward(301, CaptainPelko), Reward(400, Kelvane), Reward(401, BeachGirl),
      Reward(402, Grundel),   Reward(600, Sushi),        Reward(700, ThugLife),
  };
  return rewards;
}

const std::function<void()>* RewardsBij::Find(int32_t questId) {
  for (const Entry& entry : Rewards()) {
    if (entry.first == questId) return &entry.second;
  }
  return nullptr;
}

void RewardsBij::RewardChar(IDCharacter id) {
  UnlockCharsModel& ownership = *UnlockCharsModel::me();
  // Running a reward twice is harmless: the second run only logs and shows no popup.
  if (!ownership.IsCharLocked(id)) {
    host::Log::Warning("Rewared already taken: " + CharBij::IdText(id));
    return;
  }
  ownership.UnlockChar(id);
  // The popup is given its character before it is added.
  Juliet::Warmup<IDCharacter>(IDUI::Pop::UnlockChar, id);
  Juliet::AddUnit(IDUI::Pop::UnlockChar);
}
