#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "host/log/log_stream.h"
#include "lib/utility/general/errors/exception_parser.h"
#include "lib/utility/general/singletons/mono_singleton.h"

namespace Kovra::Utils::X32556 {

// Writes every message of the host's log stream, from any thread, with its error code
// into "<product>.log" in the persistent data folder. Entries are buffered and written
// whole; the buffer goes to the file on errors, assertions and exceptions, when it grows
// past 1000 characters, when the application pauses and at quit.
class PCLoggingManager : public MonoSingleton<PCLoggingManager> {
 public:
  ~PCLoggingManager() override;

  static std::filesystem::path FileName();
  // The previous run's log, kept once instead of deleted when a new run starts.
  static std::filesystem::path PreviousFileName();
  static PCLoggingManager& Spawn(host::SceneObject& parent);

  void CaptureLog(const std::string& condition, const std::string& stacktrace, host::LogType type);
  void WriteText();

 protected:
  void OnAwake() override;
  void OnQuit() override;
  void DoOnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Unsubscribe();
  void WriteTextLocked();

  std::mutex lock_;
  std::string m_messages;
  ExceptionParser parser_;
  int subscription_ = 0;
};

}  // namespace Kovra::Utils::X32556
