#pragma once

#include <cstdint>
#include <optional>

// The start speed of a normal game from the player's history, and the tier it earns.
namespace StartSpeedRule {
inline constexpr float InitSpeedDefault = 7.3f;
inline constexpr int32_t BoundGamesTier1 = 7;
inline constexpr int32_t TIER_1 = 1, TIER_2 = 2, TIER_3 = 3, TIER_4 = 4, TIER_5 = 5, TIER_6 = 6;
inline constexpr float InitSpeedTier1 = 7.0f, InitSpeedTier2 = 7.1f, InitSpeedTier3 = 7.2f, InitSpeedTier4 = 7.3f,
                       InitSpeedTier5 = 7.4f, InitSpeedTier6 = 7.5f;
inline constexpr float BoundInfTier1 = 0.0f;
inline constexpr float BoundScoreTier1 = 20.0f, BoundScoreTier2 = 60.0f, BoundScoreTier3 = 90.0f,
                       BoundScoreTier4 = 130.0f, BoundScoreTier5 = 160.0f;

struct Choice {
  float Speed = InitSpeedDefault;
  std::optional<int32_t> TierToStore;  // the tier this start reached, when it earns one
};

// The first rule that holds decides. A stored tier above a band's tier shuts that band,
// so a player whose average falls back below the stored tier starts at the default.
Choice Choose(int32_t gamesPlayedAllTime, float averageScoreAllTime, int32_t savedHighestTier);
}  // namespace StartSpeedRule
