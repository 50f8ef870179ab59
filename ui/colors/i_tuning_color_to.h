#pragma once

#include <optional>

#include "host/math/color.h"
#include "ui/colors/color_category.h"

// The palette colour source handed to the setters. A category without a usable colour
// (no candidates authored) gives none, and the setter keeps its target's colour.
class ITuningColorTO {
 public:
  virtual ~ITuningColorTO() = default;
  virtual std::optional<host::Color> GetColor(ColorCategory category) const = 0;
};
