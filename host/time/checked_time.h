#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace host {

// Counts since 1970 read from outside (files, stores, requests) as points on the system
// clock. That clock counts nanoseconds in 64 bits and so ends in April 2262: a later count
// would overflow and wrap into the past. Nothing for a count before 1970 or past that end.
std::optional<std::chrono::system_clock::time_point> TimePointFromUnixSeconds(int64_t seconds);
std::optional<std::chrono::system_clock::time_point> TimePointFromUnixMilliseconds(int64_t milliseconds);

}  // namespace host
