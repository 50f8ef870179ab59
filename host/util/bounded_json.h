#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace host {

// Caps for a document that comes from outside the program (a file, a server, a store).
// Copying, comparing, dumping or merging a value recurses once per level of nesting, so a
// document nested a hundred thousand deep parses fine and then overflows the stack at its
// first copy; the depth cap keeps every later use of the value safe. The defaults are far
// above what any document of ours holds.
struct JsonLimits {
  size_t maxBytes = size_t{1} << 20;
  int maxDepth = 64;
};

// The one parse for outside JSON text. Nothing when the text is larger than the cap,
// nested deeper than the cap or not JSON; `why` then says which, worded to follow "... is"
// in a log line ("larger than 1048576 bytes", "nested deeper than 64 levels", "not valid
// JSON: ...", "unreadable").
std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, const JsonLimits& limits = {},
                                               std::string* why = nullptr);

// The same for CBOR bytes, whose reader recurses while parsing.
std::optional<nlohmann::json> ParseBoundedCbor(std::string_view bytes, const JsonLimits& limits = {},
                                               std::string* why = nullptr);

// The first maxBytes + 1 bytes of the file (one more than allowed, so a caller sees a
// larger file, or one without end such as /dev/zero, without reading it whole);
// nothing when it cannot be read.
std::optional<std::string> ReadFileAtMost(const std::filesystem::path& file, size_t maxBytes);
// Reads at most limits.maxBytes (plus one, to notice a larger file) and parses it.
std::optional<nlohmann::json> ReadBoundedJsonFile(const std::filesystem::path& file, const JsonLimits& limits = {},
                                                  std::string* why = nullptr);

}  // namespace host
