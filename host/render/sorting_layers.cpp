/*
 * Looks up sorting layers in one table that starts with the built-in layers and that Define can
 * extend or change. Lookups scan the table from the front, and an unknown id or name falls back to
 * the default layer with a warning, except in NameOf, which returns an empty view.
 */
#include "host/render/sorting_layers.h"

#include <algorithm>
#include <set>

#include "host/log/log.h"

namespace host {
namespace {

std::vector<SortingLayers::Layer>& Table() {
  static std::vector<SortingLayers::Layer> table{
      {SortingLayers::kBackground, "Background", -100},
      {SortingLayers::kDefault, "Default", 0},
      {SortingLayers::kOverPlayer, "OverPlayer", 100},
      {SortingLayers::kPauseDimming, "PauseDimming", 200},
      {SortingLayers::kPopupDimming, "PopupDimming", 300},
      {SortingLayers::kPopupEffects, "PopupEffects", 400},
      {SortingLayers::kAbovePopup, "AbovePopup", 500},
  };
  return table;
}

const SortingLayers::Layer* Find(int32_t id) {
  for (const auto& layer : Table()) {
    if (layer.id == id) return &layer;
  }
  return nullptr;
}

void WarnOnce(int32_t id) {
  static std::set<int32_t> warned;
  // insert reports true only the first time an id is added, which limits the log to one line per
  // id.
  if (warned.insert(id).second) {
    Log::Warning("Unknown sorting layer id " + std::to_string(id) + "; drawn as the default layer", "SortingLayers");
  }
}

}  // namespace

int SortingLayers::RankOf(int32_t id) {
  if (const Layer* layer = Find(id)) return layer->rank;
  WarnOnce(id);
  // Find cannot return null here: the table starts with kDefault and Define never removes a layer.
  return Find(kDefault)->rank;
}

bool SortingLayers::IsKnown(int32_t id) { return Find(id) != nullptr; }

std::string_view SortingLayers::NameOf(int32_t id) {
  const Layer* layer = Find(id);
  // The view points into the table's own string, so a later Define may invalidate it; copy the
  // name to keep it.
  return layer != nullptr ? std::string_view(layer->name) : std::string_view();
}

int32_t SortingLayers::IdOf(std::string_view name) {
  for (const auto& layer : Table()) {
    if (layer.name == name) return layer.id;
  }
  Log::Warning("Unknown sorting layer '" + std::string(name) + "'; the default layer is used", "SortingLayers");
  return kDefault;
}

void SortingLayers::Define(int32_t id, std::string name, int rank) {
  auto& table = Table();
  auto it = std::find_if(table.begin(), table.end(), [id](const Layer& l) { return l.id == id; });
  // A known id gets both a new name and a new rank, keeping its place in the table.
  if (it != table.end()) {
    it->name = std::move(name);
    it->rank = rank;
  } else {
    table.push_back({id, std::move(name), rank});
  }
}

const std::vector<SortingLayers::Layer>& SortingLayers::All() { return Table(); }

}  // namespace host
