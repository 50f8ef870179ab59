#pragma once

#include "registry/types/id_character.h"

// The unlock button of a character that is obtained by following one of the publisher's
// social pages. The buttons belong to the social services, which sit above the
// characters, so the selection screen knows them only through this.
class IFollowToUnlockButton {
 public:
  virtual ~IFollowToUnlockButton() = default;
  virtual void SetCharToUnlock(IDCharacter id) = 0;
};
