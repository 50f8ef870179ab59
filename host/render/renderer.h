#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "host/render/material.h"
#include "host/render/world_view.h"
#include "host/scene/component.h"

namespace host {

// Base of everything drawn in the world. Renderers draw by sorting layer rank, then
// order in the layer, then distance from the camera (farther first); the scene order
// breaks what is left. Disabling the component hides it.
class Renderer : public Component {
 public:
  // Live renderers are on the scene's roll of renderers, where the draw-list collector
  // finds them.
  using RollKind = Renderer;

  int32_t SortingLayerId() const { return sortingLayerId_; }
  void SetSortingLayerId(int32_t id) { sortingLayerId_ = id; }
  std::string_view SortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // The materials this renderer shares with others, one a slot, in slot order; a slot
  // may be empty (null). None until set.
  const std::vector<MaterialPtr>& SharedMaterials() const { return sharedMaterials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials) { sharedMaterials_ = std::move(materials); }

  // Adds this renderer's drawing to the list; the collector calls it in draw order.
  virtual void Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const = 0;

 private:
  int32_t sortingLayerId_ = 0;
  int sortingOrder_ = 0;
  std::vector<MaterialPtr> sharedMaterials_;
};

}  // namespace host
