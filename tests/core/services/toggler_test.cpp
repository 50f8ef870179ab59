/*
 * Checks how toggles reach their subscribers. A toggle queues one record for each subscriber of
 * its id and works the queue off before it returns; a toggle made inside a callback joins the end
 * of that same queue. Unsubscribing affects later toggles only, whereas destroying a subscriber
 * also drops its queued record. The toggler is static, so the fixture removes its subscriptions
 * after each test.
 */
#include "core/toggles/toggler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/toggles/id_toggles.h"

namespace {

using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;
using Log = std::vector<std::string>;

struct Switchable : host::Tracked {
  Switchable(std::string name, Log& log) : name(std::move(name)), log(&log) {}
  // Logs the name with + or - first and then runs the action, so entries made by the action come
  // after it.
  void Toggle(ToggleState state) {
    log->push_back(name + (state == ToggleState::On ? "+" : "-"));
    if (action) action();
  }
  std::string name;
  Log* log;
  std::function<void()> action;
};

class TogglerTest : public ::testing::Test {
 protected:
  // The method is a template argument; together with the id and the object it names the
  // subscription that Unsubscribe has to match.
  void Subscribe(int32_t id, Switchable& s) { Toggler::SubscribeToggle<&Switchable::Toggle>(id, &s); }
  void Unsubscribe(int32_t id, Switchable& s) {
    Toggler::UnsubscribeToggle<&Switchable::Toggle>(id, &s);
  }
  void TearDown() override {
    // Tries every pair of id and object, so removing one that was never subscribed must do no
    // harm.
    for (int32_t id : {1000, 1004}) {
      for (Switchable* s : {&a, &b, &c}) Unsubscribe(id, *s);
    }
  }

  Log log;
  Switchable a{"a", log};
  Switchable b{"b", log};
  Switchable c{"c", log};
};

TEST_F(TogglerTest, EverySubscriberIsCalledOnceWithTheStateOfEachToggle) {
  Subscribe(1000, a);
  // A repeated subscription is not a second one: the log shows a once per toggle.
  Subscribe(1000, a);
  Subscribe(1000, b);
  Toggler::Toggle(1000, ToggleState::Off);
  // Setting the state that is already set is still delivered.
  Toggler::Toggle(1000, ToggleState::Off);
  Toggler::Toggle(1000, ToggleState::On);
  EXPECT_EQ(log, (Log{"a-", "b-", "a-", "b-", "a+", "b+"}));
}

TEST_F(TogglerTest, ToggleInsideACallbackRunsAfterTheRecordsAlreadyWaiting) {
  Subscribe(1000, a);
  Subscribe(1000, b);
  Subscribe(1004, c);
  // When a runs, the record of b is waiting. The inner toggle puts c behind it and works off both
  // before returning, so "a-end" comes last.
  a.action = [&] {
    Toggler::Toggle(1004, ToggleState::On);
    log.push_back("a-end");
  };
  Toggler::Toggle(1000, ToggleState::Off);
  EXPECT_EQ(log, (Log{"a-", "b-", "c+", "a-end"}));
}

TEST_F(TogglerTest, UnsubscribedCallbackIsNoLongerCalledButAQueuedRecordStillRuns) {
  Subscribe(1000, a);
  Subscribe(1000, b);
  // The record of b was queued before a ran, so b is still called this once.
  a.action = [&] { Unsubscribe(1000, b); };
  Toggler::Toggle(1000, ToggleState::On);
  EXPECT_EQ(log, (Log{"a+", "b+"}));

  log.clear();
  a.action = nullptr;
  Unsubscribe(1000, a);
  Toggler::Toggle(1000, ToggleState::On);
  EXPECT_TRUE(log.empty());
}

TEST_F(TogglerTest, QueuedRecordOfADestroyedSubscriberIsDropped) {
  auto doomed = std::make_unique<Switchable>("d", log);
  Subscribe(1000, a);
  Subscribe(1000, *doomed);
  // The object dies while its record waits behind a, and the record is skipped when reached.
  a.action = [&] { doomed.reset(); };
  Toggler::Toggle(1000, ToggleState::On);
  EXPECT_EQ(log, (Log{"a+"}));
}

TEST(IDTogglesTest, SwitchIdsKeepTheirValues) {
  EXPECT_EQ(IDToggles::T01_TOUCH, 1);
  EXPECT_EQ(IDToggles::T04_MAINCHAR_INPUT, 4);
  EXPECT_EQ(IDToggles::T98_PAUSE_CHECKER, 98);
  EXPECT_EQ(IDToggles::T99_ADNROID_BACK_BUTTON, 99);
  EXPECT_EQ(IDToggles::T99_ADNROID_BACK_BUTTON_GENERAL, 199);
}

}  // namespace
