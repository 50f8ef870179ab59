#include "lib/utility/general/errors/pc_logging_manager.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include "host/device/application.h"

namespace Kovra::Utils::X32556 {
namespace {

constexpr size_t kFlushThreshold = 1000;

// Lines the parser writes while an entry is being captured come back through the log
// stream on the same thread; they are not entries of their own.
thread_local bool capturing = false;

const char* TypeName(host::LogType type) {
  switch (type) {
    case host::LogType::Error: return "Error";
    case host::LogType::Assert: return "Assert";
    case host::LogType::Warning: return "Warning";
    case host::LogType::Log: return "Log";
    case host::LogType::Exception: return "Exception";
  }
  return "Log";
}

// Local time as "h: mm:ss.ff t": 12-hour clock, hundredths, A or P.
std::string LocalTimeText() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  const long long hundredths =
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10 % 100;
  int hour = local.tm_hour % 12;
  if (hour == 0) hour = 12;
  char text[32];
  std::snprintf(text, sizeof text, "%d: %02d:%02d.%02lld %c", hour, local.tm_min, local.tm_sec, hundredths,
                local.tm_hour < 12 ? 'A' : 'P');
  return text;
}

bool FlushesAtOnce(host::LogType type) {
  return type == host::LogType::Exception || type == host::LogType::Error || type == host::LogType::Assert;
}

}  // namespace

PCLoggingManager::~PCLoggingManager() { Unsubscribe(); }

std::filesystem::path PCLoggingManager::FileName() {
  return host::Application::PersistentDataPath() / (host::Application::ProductName() + ".log");
}

std::filesystem::path PCLoggingManager::PreviousFileName() {
  std::filesystem::path previous = FileName();
  previous += ".previous";
  return previous;
}

PCLoggingManager& PCLoggingManager::Spawn(host::SceneObject& parent) {
  return parent.AddComponent<PCLoggingManager>();
}

void PCLoggingManager::OnAwake() {
  if (subscription_ != 0) return;  // already capturing
  std::error_code error;
  if (std::filesystem::exists(FileName(), error)) std::filesystem::rename(FileName(), PreviousFileName(), error);
  subscription_ = host::LogStream::Subscribe([journal = journal_](const host::LogMessage& message) {
    journal->Capture(message.condition, message.stackTrace, message.type);
  });
}

void PCLoggingManager::CaptureLog(const std::string& condition, const std::string& stacktrace, host::LogType type) {
  journal_->Capture(condition, stacktrace, type);
}

void PCLoggingManager::WriteText() { journal_->Write(); }

void PCLoggingManager::Journal::Capture(const std::string& condition, const std::string& stacktrace,
                                        host::LogType type) {
  if (capturing) return;
  capturing = true;
  struct Reset {
    ~Reset() { capturing = false; }
  } reset;

  const std::string log = stacktrace.empty() ? condition : condition + "\n" + stacktrace;
  // The code is worked out before the lock: the parser logs, and those lines must not
  // wait for a lock this thread holds.
  const std::string code = parser_.GetCode(log);
  std::string entry = "-> " + LocalTimeText() + " " + TypeName(type) + "\n";
  entry += "errorCode: " + code + "\n";
  entry += condition + "\n";
  if (!stacktrace.empty()) entry += "Stacktrace: \n" + stacktrace + "\n";
  entry += "\n";

  std::lock_guard guard(lock_);
  // The cap only guards memory while the file refuses the entries; a writable file takes
  // an entry of any size.
  if (writeFailing_ && m_messages.size() + entry.size() > kMaxPendingBytes) {
    ++dropped_;
  } else {
    m_messages += entry;
  }
  if (closed_ || FlushesAtOnce(type) || m_messages.size() > kFlushThreshold) WriteLocked();
}

void PCLoggingManager::Journal::Write() {
  std::lock_guard guard(lock_);
  WriteLocked();
}

void PCLoggingManager::Journal::Close() {
  std::lock_guard guard(lock_);
  closed_ = true;
  WriteLocked();
}

void PCLoggingManager::Journal::WriteLocked() {
  if (m_messages.empty() && dropped_ == 0) return;
  std::error_code error;
  std::filesystem::create_directories(FileName().parent_path(), error);
  std::ofstream file(FileName(), std::ios::binary | std::ios::app);
  file << m_messages;
  if (dropped_ > 0)
    file << "-> " << LocalTimeText() << " Warning\n" << dropped_
         << " log entries were dropped: the log file could not be written\n\n";
  // A file that cannot be written keeps the entries, up to the cap, for the next try.
  writeFailing_ = !file.flush();
  if (!writeFailing_) {
    m_messages.clear();
    dropped_ = 0;
  }
}

void PCLoggingManager::OnApplicationPause(bool paused) {
  if (paused) WriteText();
}

void PCLoggingManager::OnQuit() {
  Unsubscribe();
  MonoSingleton::OnQuit();
}

void PCLoggingManager::DoOnDestroy() { Unsubscribe(); }

// Writes what is buffered; a line the stream is still delivering on another thread is
// written on its own when it arrives.
void PCLoggingManager::Unsubscribe() {
  if (subscription_ != 0) host::LogStream::Unsubscribe(subscription_);
  subscription_ = 0;
  journal_->Close();
}

}  // namespace Kovra::Utils::X32556
