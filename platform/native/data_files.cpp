/*
 * Turns outside text into plain file names and reads, writes and moves files for callers that keep
 * data on disk. The disk calls take an error code, so their failures come back as a return value.
 * A folder that cannot be created is not reported on its own; it shows up when the write or rename
 * that follows fails.
 */
#include "platform/native/data_files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "host/device/application.h"

namespace platform {
namespace {

constexpr size_t kMaxNameLength = 96;
constexpr size_t kMaxExtensionLength = 12;

bool IsKept(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

}  // namespace

std::string SafeFileName(std::string_view text, std::string_view fallback) {
  std::string name;
  name.reserve(text.size());
  for (char c : text) {
    if (!IsKept(c)) c = '_';
    // A dot is kept only after a character other than a dot, so "../a" becomes "_._a" and "a..b"
    // becomes "a._b".
    if (c == '.' && (name.empty() || name.back() == '.')) c = '_';
    name.push_back(c);
  }
  if (name.size() > kMaxNameLength) {
    const size_t dot = name.rfind('.');
    // The extension length counts its dot. A name of 100 characters ending in ".json" keeps its
    // first 91 plus those 5, which makes 96.
    const bool keepExtension = dot != std::string::npos && name.size() - dot <= kMaxExtensionLength;
    const std::string extension = keepExtension ? name.substr(dot) : std::string();
    name = name.substr(0, kMaxNameLength - extension.size()) + extension;
  }
  const bool saysSomething =
      std::any_of(name.begin(), name.end(), [](char c) { return c != '_' && c != '.' && c != '-'; });
  if (!saysSomething) return std::string(fallback);
  return name;
}

std::filesystem::path DataFilePath(std::string_view name) {
  return host::Application::PersistentDataPath() / SafeFileName(name);
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temporary = file;
  // Appended to the full name, so "a.json" is written as "a.json.tmp" in the same folder, where
  // the rename need not cross file systems.
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings errors in buffered bytes to light; the end of the block then
    // closes the file ahead of the rename.
    out.flush();
    if (!out) {
      if (error != nullptr) *error = "cannot write " + temporary.string();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    if (error != nullptr) *error = "cannot replace " + file.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, size_t maxBytes) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // The size is checked before memory is reserved for the content.
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank since it was measured gives nothing, not a partly filled string. An empty
  // file gives an empty string.
  if (static_cast<size_t>(in.gcount()) != bytes.size()) return std::nullopt;
  return bytes;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string stem = file.filename().string();
  std::filesystem::path target = folder / stem;
  // If "a.json" is taken, "a.json.1" is tried, then "a.json.2", until a name is free.
  for (int n = 1; std::filesystem::exists(target, ec); ++n) target = folder / (stem + "." + std::to_string(n));
  std::filesystem::rename(file, target, ec);
  if (ec) return std::nullopt;
  return target;
}

}  // namespace platform
