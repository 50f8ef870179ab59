#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace host {

// A checksum, not a protection: MD5 does not stand up to anyone who means to forge it.
using Md5Digest = std::array<unsigned char, 16>;

// The MD5 of the bytes; none when the crypto library cannot compute it.
std::optional<Md5Digest> Md5(std::span<const unsigned char> bytes);
std::optional<Md5Digest> Md5(std::string_view text);

}  // namespace host
