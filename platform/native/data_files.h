#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A file name made from outside text that can only ever name a file directly inside the
// folder it is joined to: letters, digits, '-', '_' and single dots are kept, anything
// else (separators, "..", control and non-ASCII bytes) becomes '_', a leading dot is
// replaced so nothing hides, and the length is capped with the extension kept.
// Never empty: text without a letter or digit gives `fallback`.
std::string SafeFileName(std::string_view text, std::string_view fallback = "item");

// `name`, made safe, inside the application's data folder.
std::filesystem::path DataFilePath(std::string_view name);

// Writes through a temporary file and a rename, so a crash leaves the old contents or
// the new ones, never half of either. Creates the folder when missing.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error);

// The whole file, or nothing when it cannot be read or is larger than `maxBytes`.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, size_t maxBytes);

// Moves a file that could not be used into `folder` (created when missing) under a name
// that does not replace an earlier one. Returns the new path, or nothing when the move
// failed too.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, const std::filesystem::path& folder);

}  // namespace platform
