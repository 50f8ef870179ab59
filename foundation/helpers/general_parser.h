#pragma once

#include <cstdint>
#include <string_view>

namespace host {
class SceneObject;
}

namespace Morvane::Library::Zidovaz {

class GeneralParser {
 public:
  // The id after the first '$' of a name such as "coin$15" (up to the next '$'); fails
  // with System::FormatException when there is none or it is not a number.
  static int32_t GetIDFromGOName(std::string_view name);
  // "Skin(Clone)" becomes "Skin"; a blank before the parenthesis stays.
  static void RemoveCloneSuffixFromGOName(host::SceneObject& object);
};

}  // namespace Morvane::Library::Zidovaz
