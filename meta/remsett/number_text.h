#pragma once

#include <charconv>
#include <string>

// The shortest text that reads back as the same float ("0.15", "30").
inline std::string NumberText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
