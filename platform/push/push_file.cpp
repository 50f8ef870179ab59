/*
 * Turns the JSON text of a push into a SpooledPush and back again, keeping no state between calls.
 * ParsePushFile checks the type of a key before reading it and gives up at the first wrong one,
 * leaving the reason in `why`. A delivery time goes through ParseUtcTime, which tries two layouts
 * and hands the numbers to FromFields for range checks and conversion. PushFileText writes the
 * same keys that ParsePushFile reads.
 */
#include "platform/push/push_file.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "host/time/checked_time.h"
#include "host/util/bounded_json.h"

namespace platform {
namespace {

using Json = nlohmann::json;

std::optional<std::chrono::system_clock::time_point> FromFields(int year, int month, int day, int hour, int minute,
                                                                int second) {
  // Second 60 is let through for leap seconds; timegm carries it over, so 23:59:60 becomes
  // 00:00:00 of the next day. Month 0, which MonthNumber gives for an unknown name, is refused
  // here.
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 60) {
    return std::nullopt;
  }
  std::tm utc{};
  // std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  // A time past the clock's end would wrap into the past and deliver at once.
  return host::TimePointFromUnixSeconds(timegm(&utc));
}

// The match is exact: "December" gives 12, while "december" and "Dec" give 0.
int MonthNumber(const char* name) {
  static constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
  for (size_t i = 0; i < kMonths.size(); ++i) {
    if (std::strcmp(kMonths[i], name) == 0) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string TextOf(const Json& value) {
  // A string is taken without its quotes; other values become compact JSON, so true reads "true".
  // The replace handler puts a substitute character for invalid UTF-8, where dump would otherwise
  // throw.
  return value.is_string() ? value.get<std::string>() : value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// For "2026-12-26T03:17:23Z" the length is 20 and `used` is 19, so only the closing Z may be left
// over. `used` starts at -1 because sscanf leaves it alone when it stops before %n.
std::optional<std::chrono::system_clock::time_point> ParseUtcTime(std::string_view text) {
  const std::string copy(text);
  const int length = static_cast<int>(copy.size());
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = -1;
  // %n counts what was read, so trailing text makes the whole time invalid.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) ==
          6 &&
      (used == length || (used == length - 1 && (copy.back() == 'Z' || copy.back() == 'z')))) {
    return FromFields(year, month, day, hour, minute, second);
  }
  // The width 15 in the format leaves room for the terminating zero. The weekday is read to get
  // past it and is not compared with the date.
  char weekday[16] = {};
  char monthName[16] = {};
  used = -1;
  if (std::sscanf(copy.c_str(), "%15[A-Za-z], %2d %15[A-Za-z] %4d %2d:%2d:%2d%n", weekday, &day, monthName, &year,
                  &hour, &minute, &second, &used) == 7 &&
      used == length) {
    return FromFields(year, MonthNumber(monthName), day, hour, minute, second);
  }
  return std::nullopt;
}

// `why` must point to a string, since the refusals below write through it unchecked.
std::optional<SpooledPush> ParsePushFile(std::string_view text, std::string* why) {
  const std::optional<Json> parsed = host::ParseBoundedJson(text, {kMaxPushFileBytes}, why);
  if (!parsed) return std::nullopt;
  const Json& file = *parsed;
  if (!file.is_object()) {
    *why = "not a JSON object";
    return std::nullopt;
  }
  SpooledPush push;
  // This has to come before the value() calls below, which throw when a key holds another type. A
  // null title is therefore refused, while a missing one becomes empty text.
  for (const char* key : {"title", "body"}) {
    if (file.contains(key) && !file[key].is_string()) {
      *why = std::string("\"") + key + "\" is not text";
      return std::nullopt;
    }
  }
  push.notification.title = file.value("title", "");
  push.notification.body = file.value("body", "");
  if (file.contains("data")) {
    if (!file["data"].is_object()) {
      *why = "\"data\" is not an object";
      return std::nullopt;
    }
    for (const auto& [key, value] : file["data"].items()) push.notification.additionalData[key] = TextOf(value);
  }
  if (file.contains("opened")) {
    if (!file["opened"].is_boolean()) {
      *why = "\"opened\" is not true or false";
      return std::nullopt;
    }
    push.opened = file["opened"].get<bool>();
  }
  if (file.contains("deliverAfter")) {
    const Json& after = file["deliverAfter"];
    // A value that is not a string leaves deliverAfter empty and so meets the same refusal as text
    // that cannot be read as a time.
    if (after.is_string()) push.deliverAfter = ParseUtcTime(after.get<std::string>());
    if (!push.deliverAfter) {
      *why = "\"deliverAfter\" is not a UTC time";
      return std::nullopt;
    }
  }
  return push;
}

std::string PushFileText(const SpooledPush& push) {
  Json file = {{"title", push.notification.title},
               {"body", push.notification.body},
               {"data", push.notification.additionalData},
               {"opened", push.opened}};
  // The key is left out when there is no time, because ParsePushFile would refuse a null there.
  if (push.deliverAfter) file["deliverAfter"] = host::UtcText(*push.deliverAfter);
  return file.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
