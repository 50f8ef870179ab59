/*
 * Checks two session helpers: the first opening flag, which is backed by a stored marker, and the
 * clean-up that runs on every Frequency-th trigger. Both keep static state, so each test installs
 * fresh in-memory prefs.
 */
#include <gtest/gtest.h>

#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "gameplay/session/goptimizator.h"
#include "gameplay/session/session_vars.h"
#include "host/engine/engine.h"
#include "host/store/prefs.h"
#include "navigation/juliet.h"

namespace {

TEST(SessionVarsTest, FirstOpeningHoldsForTheWholeFirstProcess) {
  host::Prefs prefs = host::Prefs::InMemory();
  Morvane::Persistency::JData::UsePrefs(prefs);
  // The flag is settled here, before the marker counts as present, so a second call on the same
  // prefs turns it false.
  SessionVars::InitilizeFFAppOpening();
  EXPECT_TRUE(SessionVars::FirstAppOpening());
  EXPECT_TRUE(Morvane::Persistency::JData::Exists(PGKeys::VeryFirstAppOpening));
  EXPECT_TRUE(SessionVars::FirstAppOpening()) << "the marker written does not change this process";
  SessionVars::InitilizeFFAppOpening();  // as a later process would
  EXPECT_FALSE(SessionVars::FirstAppOpening());
}

TEST(GoptimizatorTest, CleansOnEveryFrequencyThTriggerWhileEnabled) {
  host::Prefs prefs = host::Prefs::InMemory();
  Morvane::Persistency::JData::UsePrefs(prefs);
  host::Engine engine;
  Juliet::Reinitialize();
  Goptimizator& cleaner = *Goptimizator::me();
  cleaner.Frequency = 3;
  // Nine triggers at a frequency of 3 give three clean-ups and leave the counter at 0.
  for (int i = 0; i < 9; ++i) cleaner.TryOptimization();
  EXPECT_EQ(cleaner.cleanUps, 3);
  cleaner.SetEnable(false);
  cleaner.TryOptimization();
  EXPECT_EQ(cleaner.counter, 0) << "a disabled clean-up does not count";

  cleaner.SetEnable(true);
  cleaner.Frequency = 1;
  // The clean-up follows the transition with a delay, between 0.3 and 0.5 seconds.
  Juliet::TransitionEvent().Raise(Transit(IDUI::M::S4Lose, IDUI::M::S1Home, Transit::State::S5_InBetween));
  engine.StepSeconds(0.3f);
  EXPECT_EQ(cleaner.cleanUps, 3);
  engine.StepSeconds(0.2f);
  EXPECT_EQ(cleaner.cleanUps, 4);
  Juliet::Reinitialize();
}

}  // namespace
