/*
 * Checks that a tap on the notifications button sends one request signal, heard by a listener that
 * counts.
 */
#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/scene/scene_object.h"
#include "host/scene/life.h"
#include "registry/pg_sig.h"
#include "services/notifications/toggle_notifications_button_view.h"

namespace {

struct Requests : host::Tracked {
  void Heard() { ++count; }
  int count = 0;
};

TEST(ToggleNotificationsButton, EachTapAsksForTheSwitchOnce) {
  host::Engine engine;
  auto& button = engine.GetScene().CreateObject("NotificationsButton").AddComponent<ToggleNotificationsButtonView>();
  Requests requests;
  // The signal is reached through shared state while the listener is a local, so it is removed
  // again before the test ends.
  pgSIG::UI().ToggleNotificationRequested.AddListener<&Requests::Heard>(&requests);
  button.Request();
  button.Request();
  EXPECT_EQ(requests.count, 2);
  pgSIG::UI().ToggleNotificationRequested.RemoveListener<&Requests::Heard>(&requests);
}

}  // namespace
