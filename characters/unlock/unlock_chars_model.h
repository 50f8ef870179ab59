#pragma once

#include <set>

#include "characters/catalogue/id_character.h"
#include "core/singletons/singo.h"

// Stand-in until ownership lands: which characters are open, in memory only.
class UnlockCharsModel : public Singo<UnlockCharsModel> {
 public:
  bool IsCharOpen(IDCharacter id) const { return open_.contains(id); }
  void Open(IDCharacter id) { open_.insert(id); }

 private:
  std::set<IDCharacter> open_{IDCharacter::Default};
};
