/*
 * Checks typed reads and writes through a static store whose container can be swapped. The fixture
 * installs a temporary container for each test and removes it afterwards, so no key leaks between
 * tests. The lifecycle test manages the container itself, because it needs the state with none
 * installed.
 */
#include "lib/utility/samples/datastore/datastore.h"

#include <gtest/gtest.h>

#include <climits>

#include "host/errors/exceptions.h"
#include "host/store/prefs.h"
#include "lib/utility/samples/datastore/data_keys.h"

namespace Kovra::Examples {
namespace {

class DatastoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Datastore::UseContainer(std::make_unique<TemporaryPreferencesStorage>()); }
  void TearDown() override { Datastore::UseContainer(nullptr); }
};

TEST_F(DatastoreTest, MangledIntsRoundTripForAnyMangle) {
  for (int32_t mangle : {0, 7, -1, 0x5A5A5A5A, INT_MIN}) {
    for (int32_t value : {0, 1, -42, INT_MAX, INT_MIN}) {
      Datastore::SetMangledInt("m", value, mangle);
      EXPECT_EQ(Datastore::GetMangledInt("m", mangle), value) << value << " / " << mangle;
    }
    // A key never written gives plain 0 for each mangle, so the default is not unmangled.
    EXPECT_EQ(Datastore::GetMangledInt("never", mangle), 0);
  }
}

TEST_F(DatastoreTest, BoolsAndTypedReadsOfTheTemporaryContainer) {
  EXPECT_TRUE(Datastore::GetBool("missing", true));
  Datastore::SetBool("b", false);
  // Bools are kept as ints: the stored false reads as 0, not as the default 9.
  EXPECT_EQ(Datastore::GetInt("b", 9), 0);
  Datastore::SetInt("ConnectedAppleTV", 2);
  EXPECT_TRUE(DataKeys::SuccessfullyConnectedAppleTv());
  // The key holds an int, and a read as another type raises instead of converting.
  EXPECT_THROW(Datastore::GetFloat("b"), System::InvalidCastException);
  EXPECT_EQ(Datastore::GetString("none", "dflt"), "dflt");
  EXPECT_EQ(DataKeys::MoneyLocale(), "USD");
  DataKeys::LastLanguage("EN_GB");
  EXPECT_EQ(Datastore::GetString("Q7R_lastLanguage"), "EN_GB");
}

TEST(DatastoreLifecycleTest, UseBeforeInitialiseRaisesAndInitialiseHappensOnce) {
  Datastore::UseContainer(nullptr);
  EXPECT_THROW(Datastore::GetInt("x"), System::InvalidOperationException);
  host::Prefs first = host::Prefs::InMemory();
  host::Prefs second = host::Prefs::InMemory();
  Datastore::Initialise(first);
  // Has no effect: the first store stays in use, as the write below shows.
  Datastore::Initialise(second);
  Datastore::SetInt("k", 3);
  EXPECT_EQ(first.GetInt("k"), 3);
  EXPECT_FALSE(second.HasKey("k"));
  Datastore::UseContainer(nullptr);
}

}  // namespace
}  // namespace Kovra::Examples
