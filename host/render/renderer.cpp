/*
 * Converts between the layer id a renderer stores and its name through the sorting layer table.
 */
#include "host/render/renderer.h"

#include "host/render/sorting_layers.h"

namespace host {

std::string_view Renderer::SortingLayerName() const { return SortingLayers::NameOf(sortingLayerId_); }

void Renderer::SetSortingLayerName(std::string_view name) { sortingLayerId_ = SortingLayers::IdOf(name); }

}  // namespace host
