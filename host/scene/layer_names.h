#pragma once

#include <string>
#include <string_view>

namespace host {

// The names of the 32 object layers. Layers 0, 1, 2, 4 and 5 carry the engine's built-in
// names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"); a project names
// the others.
class LayerNames {
 public:
  static constexpr int kLayerCount = 32;

  // The layer of that name, −1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // The name of a layer, empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names (or, with an empty name, unnames) a layer; false for an out-of-range layer.
  static bool SetName(int layer, std::string name);
};

}  // namespace host
