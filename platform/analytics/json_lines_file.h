#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

namespace platform {

// Appends one JSON object per line to a file, creating its folder on first use. A file
// that cannot be written is reported once and then skipped: analytics must never stop
// the game. A line that would take the file past `rotateAtBytes` first moves the file to
// "<name>.1" (replacing the one before), so the two together stay within about twice that.
class JsonLinesFile {
 public:
  static constexpr uintmax_t kDefaultRotateAtBytes = 4 << 20;

  explicit JsonLinesFile(std::filesystem::path file, uintmax_t rotateAtBytes = kDefaultRotateAtBytes)
      : file_(std::move(file)), rotateAtBytes_(rotateAtBytes) {}

  bool Append(const nlohmann::json& record);
  const std::filesystem::path& File() const { return file_; }

 private:
  void RotateBefore(size_t lineBytes);

  std::filesystem::path file_;
  uintmax_t rotateAtBytes_;
  bool reportedFailure_ = false;
  std::mutex mutex_;
};

}  // namespace platform
