#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// The player's answer about local notifications.
enum class NotificationPermission : int32_t {
  NotNow = 0,
  Deny = 1,
  Authorized = 2,
};
VEMTO_ENUM_MEMBERS(NotificationPermission, NotNow, Deny, Authorized)
