#pragma once

#include <string>

#include "characters/catalogue/id_character.h"

// Stand-in until the catalogue lands: the analytics name of a character, its identifier's
// name cut to 20 characters (the catalogue will read it from the English texts).
struct CharBij {
  static std::string GetCharGPNameEngTruncated(IDCharacter id) {
    for (const auto& member : EnumMembers<IDCharacter>()) {
      if (member.value == id) return std::string(member.name.substr(0, 20));
    }
    return std::to_string(static_cast<int32_t>(id)).substr(0, 20);
  }
};
