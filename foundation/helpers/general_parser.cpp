/*
 * Cuts scene-object names at a marker character, '$' for an id and '(' for a suffix, and leaves
 * reading the number to ParseInt32.
 */
#include "foundation/helpers/general_parser.h"

#include <string>

#include "host/errors/exceptions.h"
#include "foundation/helpers/int_text.h"
#include "host/scene/scene_object.h"

namespace Morvane::Library::Zidovaz {

int32_t GeneralParser::GetIDFromGOName(std::string_view name) {
  const size_t first = name.find('$');
  if (first != std::string_view::npos) {
    std::string_view piece = name.substr(first + 1);
    // Without a second '$' find gives npos and substr keeps the whole rest, so "coin$15" and
    // "coin$15$b" both give "15".
    piece = piece.substr(0, piece.find('$'));
    if (const auto id = ParseInt32(piece)) return *id;
  }
  throw System::FormatException("Invalid GO name format. The correct format is 'xxx$id' " + std::string(name) + "'");
}

void GeneralParser::RemoveCloneSuffixFromGOName(host::SceneObject& object) {
  const size_t open = object.Name().find('(');
  if (open != std::string::npos) object.SetName(object.Name().substr(0, open));
}

}  // namespace Morvane::Library::Zidovaz
