#pragma once

#include <optional>
#include <string_view>

#include "core/types/id_character.h"
#include "characters/skins/skin_world_color.h"
#include "host/scene/component.h"

namespace host {
class SceneObject;
}

// Puts the selected skin on the walking character's object whenever the game asks for it,
// replacing the one worn when the resolved character differs.
class CharSkinLoader : public host::Component {
 public:
  // Skins are authored as data under this folder, one file per character, named by
  // CharBij::GetSkinResourcePath.
  static constexpr std::string_view SkinsFolder = "skins/";

  void LoadCharSkin();
  std::optional<IDCharacter> CurrentLoadedSkin() const { return currentLoadedSkin; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  IDCharacter GetRandomSkin() const;
  void DestroyCurrentSkin();
  host::SceneObject& InstantiateSkin(IDCharacter id);
  void LoadCharSounds(host::SceneObject& skin);

  std::optional<IDCharacter> currentLoadedSkin;
  std::optional<IDCharacter> skinToLoad;
  const ICharSkinWorldColors* wornColors = nullptr;
};
