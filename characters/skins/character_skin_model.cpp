/*
 * Keeps the selected character in storage and passes on requests to change it. ChangeCharSkin
 * leads to changeSkin, which saves a new choice and then fires LoadCharSkinInScene; the loader
 * answers by calling SetColors with the new skin's colours.
 */
#include "characters/skins/character_skin_model.h"

#include "characters/catalogue/char_bij.h"
#include "registry/pg_sig.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"

using Morvane::Persistency::JData;

void CharacterSkinModel::OnCreate() {
  Singo<CharacterSkinModel>::OnCreate();
  pgSIG::GP().ChangeCharSkin.AddListener<&CharacterSkinModel::changeSkin>(this);
}

void CharacterSkinModel::OnDestroy() {
  pgSIG::GP().ChangeCharSkin.RemoveListener<&CharacterSkinModel::changeSkin>(this);
}

void CharacterSkinModel::SetColors(const ICharSkinWorldColors* colors) {
  // Stored before the signal, so a listener that reads Colors() gets the new set.
  _colors = colors;
  pgSIG::Char().NewSkinWorldColorAvailable.Fire();
}

void CharacterSkinModel::changeSkin(IDCharacter newSkin) {
  // The singleton acts, whichever instance heard the signal.
  CharacterSkinModel& model = *me();
  if (newSkin != model.CurrentSkin) {
    model.CurrentSkin = newSkin;
    model.Save();
  }
  // Fired even for an unchanged choice, because choosing Random again should draw another
  // character.
  pgSIG::Char().LoadCharSkinInScene.Fire();
}

void CharacterSkinModel::Load() {
  CurrentSkin = IDCharacter::Default;
  if (!JData::Exists(PGKeys::xChars::CharSkin)) return;
  const int32_t stored = JData::LoadInt(PGKeys::xChars::CharSkin, 0);
  if (CharBij::IsCharValue(stored)) {
    CurrentSkin = static_cast<IDCharacter>(stored);
  } else {
    // A stored number that is no character is overwritten with Default, so the next start reads a
    // valid one.
    Save();
  }
}

void CharacterSkinModel::Save() {
  JData::SaveInt(PGKeys::xChars::CharSkin, static_cast<int32_t>(CurrentSkin), /*autoCommit=*/true);
}
