/*
 * On creation, cleans the object's name, cuts out the part that names a character and looks it up
 * in the catalogue.
 */
#include "characters/catalogue/character_identifier.h"

#include <string>
#include <string_view>

#include "characters/catalogue/char_bij.h"
#include "foundation/helpers/general_parser.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"

namespace {

// Counts parts from 0; a name with too few separators gives an empty part.
std::string_view PartAt(std::string_view name, char separator, int position) {
  for (int part = 0; part < position; ++part) {
    const size_t cut = name.find(separator);
    if (cut == std::string_view::npos) return {};
    name.remove_prefix(cut + 1);
  }
  return name.substr(0, name.find(separator));
}

}  // namespace

void CharacterIdentifier::OnCreate() {
  // Must come first, or the suffix would stay in the part and match no character.
  Morvane::Library::Zidovaz::GeneralParser::RemoveCloneSuffixFromGOName(Object());
  const std::string_view part = PartAt(Object().Name(), CHAR_NAME_SEPARATOR, ID_CHAR_POSITION_IN_NAME);
  if (const auto id = CharBij::GetIDCharachterFromString(part)) {
    idCharacter = *id;
  } else {
    // The id stays at Default here.
    host::Log::Error("CharacterIdentifier: '" + Object().Name() + "' names no character.");
  }
}
