#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "registry/types/id_character.h"
#include "characters/skins/char_skin_look.h"
#include "characters/skins/skin_world_color.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class SceneObject;
}  // namespace host

// Puts the selected skin on the walking character's object whenever the game asks for it,
// replacing the one worn when the resolved character differs.
class CharSkinLoader : public host::Component {
 public:
  // Skins are authored as data under this folder, one file per character, named by
  // CharBij::GetSkinResourcePath.
  static constexpr std::string_view SkinsFolder = "skins/";

  // What a skin has beyond its data (the watch's clock), built by the scene on the new
  // skin of that character.
  using SkinDresser = std::function<void(host::SceneObject& skin)>;
  std::map<IDCharacter, SkinDresser> skinDressers;

  void LoadCharSkin();
  std::optional<IDCharacter> CurrentLoadedSkin() const { return currentLoadedSkin; }
  // The look of the skin worn now; null before the first load.
  const CharSkinLook* WornLook() const { return wornLook.Get(); }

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
  host::Ref<CharSkinLook> wornLook;
};

// A piece of a skin that sits elsewhere on the character (under the face, say): it goes
// when its skin goes.
class SkinPart : public host::Component {
 public:
  host::Ref<host::SceneObject> part;

 protected:
  void OnDestroy() override;
};
