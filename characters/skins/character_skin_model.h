#pragma once

#include "registry/types/id_character.h"
#include "characters/skins/skin_world_color.h"
#include "core/persistence/i_persistent.h"
#include "core/singletons/singo.h"

// The selected character (Random allowed: a random open one at each load) and the world
// colours of the skin worn now.
class CharacterSkinModel : public Singo<CharacterSkinModel>, public IPersistent {
 public:
  const ICharSkinWorldColors* Colors() const { return _colors; }
  // Fires NewSkinWorldColorAvailable.
  void SetColors(const ICharSkinWorldColors* colors);
  // A skin that goes away takes its colours with it, so no reader keeps a stale set.
  void ForgetColors(const ICharSkinWorldColors* colors) {
    if (_colors == colors) _colors = nullptr;
  }

  void Load() override;
  void Save() override;

  // The selected character; read by the lost-game analytics and the selection strip.
  // Changed through ChangeCharSkin only.
  IDCharacter CurrentSkin = IDCharacter::Default;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void changeSkin(IDCharacter newSkin);

  const ICharSkinWorldColors* _colors = nullptr;
};
