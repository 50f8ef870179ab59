/*
 * Turns a tap into the shared ToggleNotificationRequested signal and keeps no state of its own.
 */
#include "services/notifications/toggle_notifications_button_view.h"

#include "registry/pg_sig.h"

void ToggleNotificationsButtonView::Request() { pgSIG::UI().ToggleNotificationRequested.Fire(); }
