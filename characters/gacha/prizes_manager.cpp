/*
 * Draws a gacha character, unlocks it in UnlockCharsModel and tells the caller whether it was a
 * repeat. GetRandomPrize draws from the locked gacha characters while there are some, and
 * otherwise hands over to GetRandomPrizeWithUnlocked. That method rebuilds the two member pools
 * from current ownership on each call, then picks a pool by open count and a weighted roll. The
 * constructor only reserves room, so the pools mean nothing before PopulateListsPrizes has run.
 */
#include "characters/gacha/prizes_manager.h"

#include <algorithm>
#include <string>

#include "characters/catalogue/char_bij.h"
#include "characters/unlock/unlock_chars_model.h"
#include "foundation/log/jlog.h"
#include "foundation/math/gmath.h"
#include "foundation/random/random_util.h"

namespace {

void LogDraw(const char* text, IDCharacter prize) {
  JLog::SocialUNL([&] { return std::string(text) + CharBij::IdText(prize); });
}

}  // namespace

PrizesManager::PrizesManager() {
  newChars.reserve(100);
  oldChars.reserve(100);
}

std::vector<IDCharacter> PrizesManager::GetCurrentlyAvailablePrizes() const {
  std::vector<IDCharacter> available = CharBij::GetCharsUnlockableByGachine_list();
  for (IDCharacter open : UnlockCharsModel::me()->Get_OpenChars_list()) {
    // Open characters that the gacha does not offer are not found in the list and change nothing.
    if (auto found = std::ranges::find(available, open); found != available.end()) available.erase(found);
  }
  return available;
}

void PrizesManager::PopulateListsPrizes() {
  newChars.clear();
  oldChars.clear();
  const UnlockCharsModel& ownership = *UnlockCharsModel::me();
  for (IDCharacter id : CharBij::GetCharsUnlockableByGachine_list()) {
    (ownership.IsCharLocked(id) ? newChars : oldChars).push_back(id);
  }
}

// The threshold is strict. With a CharsCardinality of 101, 60 open characters give 60% and keep
// the 0.5 chance, while 61 give 61% and drop it to 0.4.
float PrizesManager::NewCharChance(int openChars) {
  const float percentage = static_cast<float>(openChars) * 100.0f / static_cast<float>(CharBij::CharsCardinality - 1);
  return percentage > NEW_CHARS_MORE_DIFFICULT_QNT ? NEW_CHARS_MORE_DIFFICULT_PERC_UNLOCK : NORMAL_PERC_UNLOCK;
}

bool PrizesManager::GetRandomPrizeWithUnlocked(IDCharacter& printedChar) {
  PopulateListsPrizes();
  const int open = UnlockCharsModel::me()->OpenCharsNumber();
  IDCharacter prize;
  bool repeat = false;
  // Few open characters means many locked ones; the new pool is empty only if the
  // catalogue changed, and then a repeat beats a failed draw.
  if (open < MINIMUM_FOR_REPEAT && !newChars.empty()) {
    prize = CollectionExt::GetRandom(newChars);
    LogDraw("NewChar unlocke (bc MINIMU FOR REPEAT): ", prize);
  } else {
    const float chance = NewCharChance(open);
    const bool harder = chance == NEW_CHARS_MORE_DIFFICULT_PERC_UNLOCK;
    // Rolled before the pools are looked at, whatever they hold.
    const bool rollNew = Morvane::Library::Math::GMath::ProbTrigger(chance);
    // An empty pool overrides the roll: a lost roll still gives a new character when nothing is
    // owned, and a won roll gives a repeat when nothing is locked.
    if ((rollNew && !newChars.empty()) || oldChars.empty()) {
      prize = CollectionExt::GetRandom(newChars);
      LogDraw(harder ? "NewChar unlocke (Case threshold MORE DIFFICULT 40%): " : "NewChar unlocke (NORMAL CASE 50%): ",
              prize);
    } else {
      prize = CollectionExt::GetRandom(oldChars);
      repeat = true;
      LogDraw(harder ? "oldChar unlocked (Case threshold MORE DIFFICULT 40%): " : "oldChar unlocked (NORMAL CASE 50%): ",
              prize);
    }
  }
  // Repeats pass through UnlockChar as well; only the return value tells them apart.
  UnlockCharsModel::me()->UnlockChar(prize);
  printedChar = prize;
  return repeat;
}

bool PrizesManager::GetRandomPrize(IDCharacter& printedChar) {
  const std::vector<IDCharacter> available = GetCurrentlyAvailablePrizes();
  if (available.empty()) return GetRandomPrizeWithUnlocked(printedChar);
  const IDCharacter prize = CollectionExt::GetRandom(available);
  UnlockCharsModel::me()->UnlockChar(prize);
  printedChar = prize;
  return false;
}
