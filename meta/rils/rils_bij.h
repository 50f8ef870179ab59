#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/enum/enum_members.h"
#include "registry/types/id_rils.h"

// The vertical slot of an offer row; OUTSIDER rows stand outside the lose screen's slots.
enum class RilsYCategory : int32_t {
  UP = 0,
  CENTER = 1,
  BOTTOM = 2,
  OUTSIDER = 3,
};
VEMTO_ENUM_MEMBERS(RilsYCategory, UP, CENTER, BOTTOM, OUTSIDER)

struct IdRILSComparer {
  static const IdRILSComparer Instance;
  bool operator()(IdRILS x, IdRILS y) const { return x == y; }
  size_t operator()(IdRILS id) const { return static_cast<size_t>(static_cast<uint32_t>(id)); }
};
inline const IdRILSComparer IdRILSComparer::Instance{};

class RilsInfoObj {
 public:
  RilsYCategory getYCategory() const { return yCategory; }
  RilsInfoObj& setYCategory(RilsYCategory category) {
    yCategory = category;
    return *this;
  }

 private:
  RilsYCategory yCategory = RilsYCategory::OUTSIDER;
};

// The static table that places each offer row in its slot.
class RilsBij {
 public:
  RilsBij() = delete;

  // The ids of a slot, in table order: A1 A2, B1_1 B1_2, C1_1 C1_2, O9.
  static std::vector<IdRILS> getRilsByYCategory(RilsYCategory category);
  // Nothing for an id the table lacks (R0).
  static std::optional<RilsYCategory> getYCategory(IdRILS id);
  static const std::vector<IdRILS>& getAllRils();
};
