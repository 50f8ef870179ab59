#pragma once

#include <vector>

#include "registry/types/id_character.h"
#include "core/singletons/singo.h"

// The gacha draw: splits the gacha characters into locked (new) and owned (repeat) ones
// and picks a prize, which it unlocks.
class PrizesManager : public Singo<PrizesManager> {
 public:
  static constexpr int MINIMUM_FOR_REPEAT = 10;
  static constexpr float NEW_CHARS_MORE_DIFFICULT_QNT = 60.0f;
  static constexpr float NEW_CHARS_MORE_DIFFICULT_PERC_UNLOCK = 0.4f;
  static constexpr float NORMAL_PERC_UNLOCK = 0.5f;

  PrizesManager();

  // Whether some gacha character is still locked.
  bool AnyPrize() const { return !GetCurrentlyAvailablePrizes().empty(); }
  std::vector<IDCharacter> GetCurrentlyAvailablePrizes() const;
  void PopulateListsPrizes();

  // Each returns whether the prize was already open, and writes it to printedChar.
  bool GetRandomPrize(IDCharacter& printedChar);
  bool GetRandomPrizeWithUnlocked(IDCharacter& printedChar);

  // The chance of a new character with this many open characters.
  static float NewCharChance(int openChars);

 private:
  std::vector<IDCharacter> newChars;
  std::vector<IDCharacter> oldChars;
};
