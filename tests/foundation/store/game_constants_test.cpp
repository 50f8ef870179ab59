/*
 * Checks the date kept for the last closing of the app and the test of a full size. The date
 * passes through JData into in-memory preferences: with nothing stored, loading gives the marker
 * 1000-01-01 and the loaded check stays false until a real date is saved and loaded again.
 */
#include "foundation/constants/game_constants.h"

#include <gtest/gtest.h>

#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/store/prefs.h"

namespace {

using Morvane::Persistency::JData;

TEST(GameConstants, ClosingDateOfAFirstRunIsTheMarker) {
  host::Prefs prefs = host::Prefs::InMemory();
  JData::UsePrefs(prefs);
  EXPECT_EQ(GameConstants::App::IMPOSSIBLE_DATE_4CLOSING_APP.Year(), 1000);
  EXPECT_EQ(GameConstants::App::IMPOSSIBLE_DATE_4CLOSING_APP.Month(), 1);
  EXPECT_EQ(GameConstants::App::IMPOSSIBLE_DATE_4CLOSING_APP.Day(), 1);

  GameConstants::App::LoadDateAppClosed();
  EXPECT_EQ(GameConstants::App::DateWhenAppWasClosed, GameConstants::App::IMPOSSIBLE_DATE_4CLOSING_APP);
  EXPECT_FALSE(GameConstants::App::DateAppClosedCorrectlyLoaded());

  const System::DateTime future(2999, 12, 31);
  JData::SaveDateTime(PGKeys::xTimers::DateAppClosedDSKey, future);
  GameConstants::App::LoadDateAppClosed();
  EXPECT_EQ(GameConstants::App::DateWhenAppWasClosed, future);
  EXPECT_TRUE(GameConstants::App::DateAppClosedCorrectlyLoaded());
}

TEST(GameConstants, FullSizeNeedsBothSides) {
  EXPECT_TRUE(GameConstants::IsFullSize({1.875f, 1.875f}));
  // A larger side does not make up for the other: 1.9 passes but 1.874 is just under 1.875.
  EXPECT_FALSE(GameConstants::IsFullSize({1.9f, 1.874f}));
}

}  // namespace
