#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace host {

// Replaces the file with exactly these bytes, or leaves the old file untouched: the
// bytes go to a temporary file beside it, which is flushed to disk and then renamed over
// the target. Missing folders are not created. On failure the reason is in `error`.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const unsigned char> bytes,
                         std::string& error);
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);

}  // namespace host
