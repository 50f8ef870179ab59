#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "host/log/log_stream.h"
#include "lib/utility/general/errors/exception_parser.h"
#include "lib/utility/general/singletons/mono_singleton.h"

namespace Kovra::Utils::X32556 {

// Writes every message of the host's log stream, from any thread, with its error code
// into "<product>.log" in the persistent data folder. Entries are buffered and written
// whole; the buffer goes to the file on errors, assertions and exceptions, when it grows
// past 1000 characters, when the application pauses and at quit. While the file cannot be
// written the buffer holds at most kMaxPendingBytes; later entries are dropped and counted,
// and the count is written after the kept entries once the file takes them again.
class PCLoggingManager : public MonoSingleton<PCLoggingManager> {
 public:
  static constexpr size_t kMaxPendingBytes = 1u << 20;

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
  // What the log stream's listener works on. The stream may still be calling the listener
  // on another thread when this component goes, so the listener holds this state too.
  struct Journal {
    void Capture(const std::string& condition, const std::string& stacktrace, host::LogType type);
    void Write();
    void Close();

   private:
    void WriteLocked();

    std::mutex lock_;
    std::string m_messages;
    size_t dropped_ = 0;
    // The last write failed: until one succeeds the buffer is capped.
    bool writeFailing_ = false;
    // Once the component is gone nothing would flush later: each late entry is written at once.
    bool closed_ = false;
    ExceptionParser parser_;
  };

  void Unsubscribe();

  std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
  int subscription_ = 0;
};

}  // namespace Kovra::Utils::X32556
