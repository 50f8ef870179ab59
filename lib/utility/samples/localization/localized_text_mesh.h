#pragma once

#include <optional>
#include <string>

#include "host/math/color.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class TextRenderer;
}

namespace Kovra::Examples {

// Sets a text mesh from a key of the current language when created.
class LocalizedTextMesh : public host::Component {
 public:
  std::optional<std::string> keyValue;
  host::Ref<host::TextRenderer> textMesh;  // found on the own object when not set

  void LocalizeTextMesh(const std::optional<std::string>& key);
  void LocalizeTextMesh(const std::string& key, const std::string& defaultValue);
  void SetTextMeshColor(host::Color colour);

 protected:
  void OnCreate() override { LocalizeTextMesh(keyValue); }

 private:
  host::TextRenderer* Mesh();
};

}  // namespace Kovra::Examples
