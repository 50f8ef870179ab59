#pragma once

#include "characters/catalogue/id_character.h"
#include "core/singletons/singo.h"

// Stand-in until the skins land: the selected character, read by the loss analytics.
class CharacterSkinModel : public Singo<CharacterSkinModel> {
 public:
  IDCharacter CurrentSkin = IDCharacter::Default;
};
