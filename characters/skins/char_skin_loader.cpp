/*
 * Turns the character chosen in CharacterSkinModel into a child object of this one. A
 * LoadCharSkinInScene signal resolves Random to a concrete id; if that differs from the id already
 * loaded, the old skin is destroyed, a new one is built from its JSON data, its colours go to the
 * model and NewCharSetted is fired. Sounds are grabbed a frame later. The CharacterIdentifier put
 * on the skin object is how the next load finds what to destroy.
 */
#include "characters/skins/char_skin_loader.h"

#include <algorithm>
#include <string>

#include "characters/catalogue/char_bij.h"
#include "characters/catalogue/character_identifier.h"
#include "characters/schedule/delayed_calls.h"
#include "characters/skins/character_skin_model.h"
#include "characters/skins/skin_template.h"
#include "characters/unlock/unlock_chars_model.h"
#include "registry/pg_sig.h"
#include "foundation/random/random_util.h"
#include "foundation/sound/sound_components.h"
#include "host/scene/ref.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"

void CharSkinLoader::OnCreate() { pgSIG::Char().LoadCharSkinInScene.AddListener<&CharSkinLoader::LoadCharSkin>(this); }

void CharSkinLoader::OnDestroy() {
  pgSIG::Char().LoadCharSkinInScene.RemoveListener<&CharSkinLoader::LoadCharSkin>(this);
  // The model holds a bare pointer into the skin, so it has to let go here; colours that another
  // skin has set since are left in place.
  if (CharacterSkinModel::isInScene()) CharacterSkinModel::me()->ForgetColors(wornColors);
}

void CharSkinLoader::LoadCharSkin() {
  const IDCharacter selected = CharacterSkinModel::me()->CurrentSkin;
  // Random is settled before the comparison, so asking again in Random mode can change the skin,
  // while repeating a fixed choice stops at the next line with no rebuild and no signal.
  skinToLoad = selected == IDCharacter::Random ? GetRandomSkin() : selected;
  if (skinToLoad == currentLoadedSkin) return;
  DestroyCurrentSkin();
  host::SceneObject& skin = InstantiateSkin(*skinToLoad);
  wornColors = skin.GetComponentInChildren<ICharSkinWorldColors>(/*includeInactive=*/true);
  CharacterSkinModel::me()->SetColors(wornColors);
  wornLook = skin.GetComponent<CharSkinLook>();
  LoadCharSounds(skin);
  pgSIG::Char().NewCharSetted.Fire();
}

// A frame later: the replaced skin's sounds let go of their ids at the end of this frame,
// and the new ones could not register under ids still taken.
void CharSkinLoader::LoadCharSounds(host::SceneObject& skin) {
  host::Ref<CharacterIdentifier> identifier = skin.GetComponent<CharacterIdentifier>();
  DelayedCalls::NextFrame([identifier] {
    // The skin may have been replaced during that frame; the Ref is then empty and there is
    // nothing to grab.
    if (!identifier) return;
    std::vector<Morvane::Library::SoundSystem::SoundComponent*> sounds;
    identifier->Object().GetComponentsInChildren(sounds, /*includeInactive=*/true);
    for (auto* sound : sounds) sound->GrabSound();
  });
}

IDCharacter CharSkinLoader::GetRandomSkin() const {
  std::vector<IDCharacter>& open = UnlockCharsModel::me()->Get_OpenChars_set();
  std::erase(open, IDCharacter::Random);
  // Leaving out the loaded skin makes a random draw bring a change; a sole remaining id stays in
  // so the list is not emptied. These erasures touch the model's refilled working list, not the
  // owned characters.
  if (currentLoadedSkin && open.size() > 1) std::erase(open, *currentLoadedSkin);
  // Default and TheMoney are always open, so the set is never empty in a loaded game.
  if (open.empty()) return IDCharacter::Default;
  return Morvane::Library::Random::RandomUtil::Choose(open);
}

void CharSkinLoader::DestroyCurrentSkin() {
  if (!currentLoadedSkin) return;
  // Must run before the new skin is created, or the search could meet the new skin's identifier
  // instead of the old one's.
  if (auto* identifier = Object().GetComponentInChildren<CharacterIdentifier>(/*includeInactive=*/true)) {
    GetScene().Destroy(identifier->Object());
  }
  currentLoadedSkin.reset();
}

host::SceneObject& CharSkinLoader::InstantiateSkin(IDCharacter id) {
  const std::string& name = CharBij::GetSkinResourcePath(id);
  std::optional<nlohmann::json> data = host::Resources::LoadJson(std::string(SkinsFolder) + name);
  IDCharacter worn = id;
  if (!data && id != IDCharacter::Default) {
    // A build that lacks one skin still plays, in the default look.
    host::Log::Error("Skin '" + name + "' is missing; wearing the default skin instead.");
    worn = IDCharacter::Default;
    data = host::Resources::LoadJson(std::string(SkinsFolder) + CharBij::GetSkinResourcePath(worn));
  }
  host::SceneObject& skin = GetScene().CreateObject(CharBij::GetSkinResourcePath(worn), &Object());
  skin.AddComponent<CharacterIdentifier>();
  SkinTemplate::Apply(data ? *data : nlohmann::json::object(), skin);
  if (const auto dresser = skinDressers.find(worn); dresser != skinDressers.end()) dresser->second(skin);
  // Keeps the id asked for, not the one worn: after a fallback to the default look, the same
  // request compares equal and does not try the missing file again.
  currentLoadedSkin = id;
  return skin;
}

void SkinPart::OnDestroy() {
  if (part) GetScene().Destroy(*part);
}
