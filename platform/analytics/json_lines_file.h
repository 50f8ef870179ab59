#pragma once

#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

namespace platform {

// Appends one JSON object per line to a file, creating its folder on first use. A file
// that cannot be written is reported once and then skipped: analytics must never stop
// the game.
class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}

  bool Append(const nlohmann::json& record);
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
  bool reportedFailure_ = false;
  std::mutex mutex_;
};

}  // namespace platform
