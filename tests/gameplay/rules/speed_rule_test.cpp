/*
 * Runs the start speed choice over a table of games played, average score and stored tier,
 * checking both the speed and the tier to store.
 */
#include <gtest/gtest.h>

#include "gameplay/speed/start_speed_rule.h"

namespace {

struct SpeedCase {
  const char* name;
  int games;
  float average;
  int savedTier;
  float speed;
  // Empty when the choice names no tier to store.
  std::optional<int> tier;
};

// Order matters: a seventh game gets 7.0 even with an average of 300. An average of 160 still
// gives 7.4, while 160.5 gives 7.5.
TEST(StartSpeedRule, FirstRuleThatHoldsDecides) {
  const SpeedCase cases[] = {
      {"seventh game, high average", 7, 300.0f, 1, 7.0f, std::nullopt},
      {"weak average", 8, 20.0f, 1, 7.0f, std::nullopt},
      {"average 45, tier 1", 8, 45.0f, 1, 7.1f, 2},
      {"average 45 after tier 4 was stored", 50, 45.0f, 4, 7.3f, std::nullopt},
      {"average 90", 20, 90.0f, 1, 7.2f, 3},
      {"average 130", 20, 130.0f, 1, 7.3f, 4},
      {"average exactly 160, tier 5", 20, 160.0f, 5, 7.4f, 5},
      {"average 160.5, any tier", 20, 160.5f, 6, 7.5f, 6},
      {"tier 6 falls back to band 5", 20, 150.0f, 6, 7.3f, std::nullopt},
      {"negative average (corrupt store)", 20, -1.0f, 1, 7.3f, std::nullopt},
  };
  for (const auto& c : cases) {
    const StartSpeedRule::Choice choice = StartSpeedRule::Choose(c.games, c.average, c.savedTier);
    EXPECT_FLOAT_EQ(choice.Speed, c.speed) << c.name;
    EXPECT_EQ(choice.TierToStore, c.tier) << c.name;
  }
}

}  // namespace
