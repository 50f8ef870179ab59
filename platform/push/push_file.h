#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/push/push_service.h"

namespace platform {

// A push waiting in the desktop spool folder. The file is one JSON object, every key
// optional:
//   {"title": "...", "body": "...", "data": {"currency": "100"},
//    "opened": true, "deliverAfter": "2026-12-26T03:17:23Z"}
// "opened" false delivers it as received in the foreground instead of opened by the
// player. "deliverAfter" is a UTC time: ISO 8601, or the long universal form
// "Saturday, 26 December 2026 03:17:23".
inline constexpr size_t kMaxPushFileBytes = 64 * 1024;

struct SpooledPush {
  PushNotification notification;
  bool opened = true;
  std::optional<std::chrono::system_clock::time_point> deliverAfter;
};

// Nothing when the text is not such a file; `why` then says what is wrong.
std::optional<SpooledPush> ParsePushFile(std::string_view text, std::string* why);
std::string PushFileText(const SpooledPush& push);
std::optional<std::chrono::system_clock::time_point> ParseUtcTime(std::string_view text);

}  // namespace platform
