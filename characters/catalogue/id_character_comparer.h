#pragma once

#include <cstddef>
#include <cstdint>

#include "registry/types/id_character.h"

// Equality and hash of character ids by their integers, shared by every table and set
// keyed by IDCharacter.
struct IDCharacterComparer {
  static const IDCharacterComparer Instance;

  bool operator()(IDCharacter x, IDCharacter y) const { return x == y; }
  size_t operator()(IDCharacter id) const { return static_cast<size_t>(static_cast<uint32_t>(id)); }
};

inline const IDCharacterComparer IDCharacterComparer::Instance{};
