/*
 * Builds one table that pairs offer rows with their slots, then answers lookups from it in both
 * directions. The table is made on the first lookup and not changed afterwards, so the queries
 * share it without copying it. Both lookups are linear scans over a handful of entries.
 */
#include "meta/rils/rils_bij.h"

#include <utility>

namespace {

struct Table {
  std::vector<std::pair<IdRILS, RilsInfoObj>> rilsTable;
  std::vector<IdRILS> allRils;

  Table() {
    using enum IdRILS;
    // The order here is the order in which a slot's ids come back.
    for (auto [id, category] : {std::pair{A1_WATCH_TOGET_MONEY, RilsYCategory::UP},
                                {A2_RATE_GAME, RilsYCategory::UP},
                                {B1_1_GET_FREE_GIFT, RilsYCategory::CENTER},
                                {B1_2_TIME_TO_NEXT_FREE_GIFT, RilsYCategory::CENTER},
                                {C1_1_GET_PRIZE, RilsYCategory::BOTTOM},
                                {C1_2_COINS_TO_GO, RilsYCategory::BOTTOM},
                                {O9_WATCH_TOGET_DOUBLE_MONEY, RilsYCategory::OUTSIDER}}) {
      rilsTable.emplace_back(id, RilsInfoObj().setYCategory(category));
    }
    // Taken from the enum, not the table, so it may hold ids without a slot.
    for (const auto& member : EnumMembers<IdRILS>()) allRils.push_back(member.value);
  }
};

const Table& Get() {
  static const Table table;
  return table;
}

}  // namespace

std::vector<IdRILS> RilsBij::getRilsByYCategory(RilsYCategory category) {
  std::vector<IdRILS> rilses;
  for (const auto& [id, info] : Get().rilsTable) {
    if (info.getYCategory() == category) rilses.push_back(id);
  }
  return rilses;
}

std::optional<RilsYCategory> RilsBij::getYCategory(IdRILS id) {
  for (const auto& [entry, info] : Get().rilsTable) {
    if (entry == id) return info.getYCategory();
  }
  return std::nullopt;
}

const std::vector<IdRILS>& RilsBij::getAllRils() { return Get().allRils; }
