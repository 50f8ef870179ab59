#pragma once

#include "registry/types/id_character.h"
#include "host/scene/component.h"

// Tells which character a skin or strip object shows, read from its name: the part after
// the first '_' ("CharSkin_Pineapple" is Pineapple).
class CharacterIdentifier : public host::Component {
 public:
  static constexpr char CHAR_NAME_SEPARATOR = '_';
  static constexpr int ID_CHAR_POSITION_IN_NAME = 1;

  IDCharacter GetIDCharacter() const { return idCharacter; }

 protected:
  void OnCreate() override;

 private:
  IDCharacter idCharacter = IDCharacter::Default;
};
