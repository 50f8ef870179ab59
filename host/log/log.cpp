/*
 * Sends each log entry to the stream's listeners and then to one destination: the newest capture
 * if there is one, otherwise the sink, or standard error when no sink is set. The minimum level
 * holds back entries from the sink and standard error alone; listeners and captures receive the
 * lower ones as well. Captures form a chain through previous_, so they must be destroyed in the
 * reverse order of their creation.
 */
#include "host/log/log.h"

#include <cstdio>
#include <mutex>

#include "host/log/log_stream.h"

namespace host {
namespace {

// Any thread may log. One lock keeps the capture, the sink and the lines whole; it is
// recursive because a sink may itself log.
struct LogState {
  std::recursive_mutex lock;
  Log::Sink sink;
  LogLevel minimum = LogLevel::Normal;
  LogCapture* capture = nullptr;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelText(LogLevel level) {
  switch (level) {
    case LogLevel::Normal: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void WriteToStandardError(const LogEntry& entry) {
  if (entry.context.empty()) {
    std::fprintf(stderr, "[%s] %s\n", LevelText(entry.level), entry.message.c_str());
  } else {
    std::fprintf(stderr, "[%s] %s (%s)\n", LevelText(entry.level), entry.message.c_str(),
                 entry.context.c_str());
  }
}

}  // namespace

void Log::Info(std::string_view message, std::string_view context) {
  Write(LogLevel::Normal, message, context);
}
void Log::Warning(std::string_view message, std::string_view context) {
  Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, std::string_view context) {
  Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
  // Published before this call takes the lock, so a listener may wait for another thread that is
  // itself logging.
  if (LogStream::HasListeners()) {
    LogStream::Publish(level == LogLevel::Error     ? LogType::Error
                       : level == LogLevel::Warning ? LogType::Warning
                                                    : LogType::Log,
                       message);
  }
  LogState& state = State();
  LogEntry entry{level, std::string(message), std::string(context)};
  std::lock_guard guard(state.lock);
  if (state.capture != nullptr) {
    state.capture->entries_.push_back(std::move(entry));
    // A captured entry ends here and reaches neither the sink nor standard error.
    return;
  }
  if (level < state.minimum) return;
  if (state.sink) {
    // The sink runs under the lock, so a slow one holds up other threads that log. One that logs
    // is entered again from here and must end that recursion itself.
    state.sink(entry);
  } else {
    WriteToStandardError(entry);
  }
}

void Log::SetSink(Sink sink) {
  std::lock_guard guard(State().lock);
  State().sink = std::move(sink);
}
void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard guard(State().lock);
  State().minimum = level;
}

LogCapture::LogCapture() {
  std::lock_guard guard(State().lock);
  // With capture A alive, a new capture B keeps A here; entries go to B alone until its destructor
  // puts A back.
  previous_ = State().capture;
  State().capture = this;
}
LogCapture::~LogCapture() {
  std::lock_guard guard(State().lock);
  State().capture = previous_;
}

void LogCapture::Clear() {
  std::lock_guard guard(State().lock);
  entries_.clear();
}

// Searches the message and not the context; an empty fragment matches any entry of the level.
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard guard(State().lock);
  for (const LogEntry& entry : entries_) {
    if (entry.level == level && entry.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard guard(State().lock);
  size_t count = 0;
  for (const LogEntry& entry : entries_) count += entry.level == level ? 1 : 0;
  return count;
}

}  // namespace host
