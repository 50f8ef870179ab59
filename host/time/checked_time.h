#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace host {

// Counts since 1970 read from outside (files, stores, requests) as points on the system
// clock. That clock counts nanoseconds in 64 bits and so ends in April 2262: a later count
// would overflow and wrap into the past. Nothing for a count before 1970 or past that end.
std::optional<std::chrono::system_clock::time_point> TimePointFromUnixSeconds(int64_t seconds);
std::optional<std::chrono::system_clock::time_point> TimePointFromUnixMilliseconds(int64_t milliseconds);

// `point` moved by `amount`, held at the clock's first or last point where the sum would
// pass it instead of wrapping round to the other end.
std::chrono::system_clock::time_point SaturatingAdd(std::chrono::system_clock::time_point point,
                                                    std::chrono::system_clock::duration amount);

// The point as UTC text to the second, "2026-12-27T22:43:45Z", as files and messages give it.
std::string UtcText(std::chrono::system_clock::time_point point);

}  // namespace host
