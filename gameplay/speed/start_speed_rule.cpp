/*
 * Picks a start speed by testing the games played first, then bands of the average score against
 * the stored tier.
 */
#include "gameplay/speed/start_speed_rule.h"

namespace StartSpeedRule {

Choice Choose(int32_t games, float avg, int32_t saved) {
  if (games <= BoundGamesTier1) return {InitSpeedTier1, std::nullopt};
  if (BoundInfTier1 <= avg && avg <= BoundScoreTier1 && saved < TIER_2) return {InitSpeedTier1, std::nullopt};
  // An average of 45 with stored tier 1 gives speed 7.1 and tier 2; with stored tier 3 no rule
  // holds and the default 7.3 is returned.
  if (BoundScoreTier1 < avg && avg <= BoundScoreTier2 && saved < TIER_3) return {InitSpeedTier2, TIER_2};
  if (BoundScoreTier2 < avg && avg <= BoundScoreTier3 && saved < TIER_4) return {InitSpeedTier3, TIER_3};
  if (BoundScoreTier3 < avg && avg <= BoundScoreTier4 && saved < TIER_5) return {InitSpeedTier4, TIER_4};
  if (BoundScoreTier4 < avg && avg <= BoundScoreTier5 && saved < TIER_6) return {InitSpeedTier5, TIER_5};
  if (avg > BoundScoreTier5) return {InitSpeedTier6, TIER_6};
  return {InitSpeedDefault, std::nullopt};
}

}  // namespace StartSpeedRule
