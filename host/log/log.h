#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class LogLevel { Normal, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
  std::string context;  // name of the scene object or service the message is about, may be empty
};

// The host's log. Everything the system reports goes through here; the default sink
// writes to standard error, tests install a capturing sink.
class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view message, std::string_view context = {});
  static void Warning(std::string_view message, std::string_view context = {});
  static void Error(std::string_view message, std::string_view context = {});
  static void Write(LogLevel level, std::string_view message, std::string_view context = {});

  // Replaces the sink; an empty sink restores the standard-error sink.
  static void SetSink(Sink sink);
  static void SetMinimumLevel(LogLevel level);
};

// Captures every entry while alive and restores the previous sink afterwards. Count and
// Contains may be asked while other threads log; Entries only once they are done.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(LogLevel level) const;
  void Clear();

 private:
  friend class Log;
  std::vector<LogEntry> entries_;
  LogCapture* previous_;
};

}  // namespace host
