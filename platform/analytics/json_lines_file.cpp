/*
 * Turns each record into text first, then takes the mutex and creates the folder, rotates and
 * appends as one step, reopening the file on every call.
 */
#include "platform/analytics/json_lines_file.h"

#include <fstream>
#include <system_error>

#include "host/log/log.h"

namespace platform {

void JsonLinesFile::RotateBefore(size_t lineBytes) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file_, error);
  // A missing file reports an error and an empty one is left alone, so an oversized line still
  // goes somewhere. With a limit of 100 and 90 bytes stored, a 10-byte line fits and an 11-byte
  // line rotates.
  if (error || size == 0 || size + lineBytes <= rotateAtBytes_) return;
  std::filesystem::path previous = file_;
  previous += ".1";
  std::filesystem::rename(file_, previous, error);
  if (error) host::Log::Warning("Analytics: cannot rotate " + file_.string() + ": " + error.message());
}

bool JsonLinesFile::Append(const nlohmann::json& record) {
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard lock(mutex_);
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  RotateBefore(line.size());
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << line;
  out.flush();
  if (out) return true;
  if (!reportedFailure_) {
    reportedFailure_ = true;
    host::Log::Warning("Analytics: cannot write " + file_.string() + "; events are dropped");
  }
  return false;
}

}  // namespace platform
