#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/extras/helpers/text_form.h"

namespace Framework::Helpers {

// Raw text bytes: the 16-bit code units of a text, each low byte first, with no marker.
class StringHelper {
 public:
  static std::vector<uint8_t> GetBytes(std::string_view str);
  // An odd byte count is an argument error.
  static std::string GetString(const std::vector<uint8_t>& bytes);
  static bool HasUtf8Bom(const std::vector<uint8_t>* data);
  static std::vector<uint8_t> RemoveUtf8Bom(const std::vector<uint8_t>& data);
};

class TextAssetHelper {
 public:
  // None for none; otherwise the text form of what the asset holds (a loaded text
  // resource is its text).
  template <class T>
  static std::optional<std::string> GetString(const T* asset) {
    if (asset == nullptr) return std::nullopt;
    return TextForm(*asset);
  }
};

// A checksum, not a protection: MD5 does not stand up to anyone who means to forge it.
class HashHelper {
 public:
  // The MD5 of the UTF-8 bytes as upper-case hex pairs joined by hyphens.
  static std::string ComputeMD5Hash(std::string_view text);
};

}  // namespace Framework::Helpers
