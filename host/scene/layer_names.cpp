/*
 * Keeps one table of layer names, filled with the preset names on first use and shared by lookups
 * and renames.
 */
#include "host/scene/layer_names.h"

#include <array>

namespace host {
namespace {

std::array<std::string, LayerNames::kLayerCount>& Names() {
  static std::array<std::string, LayerNames::kLayerCount> names = [] {
    std::array<std::string, LayerNames::kLayerCount> built{};
    built[0] = "Default";
    built[1] = "TransparentFX";
    built[2] = "Ignore Raycast";
    built[4] = "Water";
    built[5] = "UI";
    return built;
  }();
  return names;
}

}  // namespace

int LayerNames::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so an empty query would otherwise match one of them, such
  // as layer 3 in the initial table.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i) {
    // When layers share a name, the lowest index wins.
    if (names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerNames::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

bool LayerNames::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) return false;
  Names()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

}  // namespace host
