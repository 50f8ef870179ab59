/*
 * Adds a colour through emplace, which keeps an existing id's colour unchanged before the throw.
 */
#include "registry/types/colors_to.h"

#include <stdexcept>
#include <string>

void ColorsTO::Add(host::Color color, int32_t id) {
  if (!_colorsTable.emplace(id, color).second) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(id));
  }
}
