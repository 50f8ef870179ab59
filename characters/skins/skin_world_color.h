/*
 * Lets world code read the worn skin's platform and background colours through an interface,
 * independent of the component that stores them. The background list is returned by reference, so
 * it lives no longer than its owner.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/enum/enum_members.h"
#include "host/math/color.h"

enum class SkinWorldColor : int32_t {
  PlatformEdge = 0,
  PlatformBody = 1,
  PlatformBottom = 2,
};
VEMTO_ENUM_MEMBERS(SkinWorldColor, PlatformEdge, PlatformBody, PlatformBottom)

// The colours the world takes while a skin is worn.
class ICharSkinWorldColors {
 public:
  virtual ~ICharSkinWorldColors() = default;
  virtual host::Color GetColor(SkinWorldColor kind) const = 0;
  virtual const std::vector<host::Color>& GetBgColors() const = 0;
};
