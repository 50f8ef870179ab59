#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "foundation/store/jdata.h"
#include "host/engine/engine.h"
#include "host/store/prefs.h"
#include "host/time/wall_clock.h"

// An engine with an in-memory store and a simulated wall clock at noon of a fixed day.
class ProgressFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Morvane::Persistency::JData::UsePrefs(prefs);
    host::WallClock::Simulate(kNoon);
  }
  void TearDown() override { host::WallClock::UseRealTime(); }

  // 2026-03-10 12:00 UTC.
  static constexpr host::WallClock::TimePoint kNoon{std::chrono::seconds{1'773'144'000}};

  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
};
