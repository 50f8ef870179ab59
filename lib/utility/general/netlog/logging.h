#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/scene/component.h"
#include "lib/utility/runtime/io/sockets.h"

namespace Kovra::Debugx {

// Sends each log line as one UDP datagram to a listening machine and echoes it to the
// host's console and to standard output, each by its switch. Its receive side takes
// datagrams from the configured peers, echoes them once per frame and can append them to
// "netlog.txt" through a writer thread. Network sending and receiving run in development
// builds only: log lines travel in clear. The static calls may come from any thread;
// disabling the logger waits until the calls already under way have finished with it.
class Logging : public host::Component {
 public:
  enum class Level { Log = 0, Warning = 1, Error = 2 };

  bool sendLogsOverNetwork = false;
  bool sendLogsToEngineConsole = false;
  bool sendLogsToSystemConsole = false;
  bool receiveNetLogs = false;
  // The listening machine's address is a deployment setting; this machine until it is set.
  std::string targetLogIp = "127.0.0.1";
  int targetLogPort = 3605;
  int listenPort = 3605;
  bool logToFile = false;
  std::string logFile = "logging.txt";
  // Received datagrams are taken only from these addresses.
  std::vector<std::string> acceptedSenders = {"127.0.0.1"};
  // Where "netlog.txt" goes; empty: the working folder.
  std::filesystem::path netLogFolder;
  // The received-line file stops growing at this size; further lines are dropped.
  uintmax_t maxNetLogBytes = 16u << 20;

  static void Log(std::string_view message, const host::SceneObject* context = nullptr);
  static void LogWarning(std::string_view message, const host::SceneObject* context = nullptr);
  static void LogError(std::string_view message, const host::SceneObject* context = nullptr);
  static void Initialise();
  static void Deinitialise();
  static Logging* Instance();
  static bool IsInitialised() { return Instance() != nullptr; }

  ~Logging() override;

  void Init();
  void Message(std::string_view message, Level level, const host::SceneObject* context = nullptr);
  void LogReceivedEvent(int byteCount, const Kovra::Pemdra::Bytes& bytes,
                        const Kovra::Pemdra::UdpListener::Endpoint& remoteEndPoint);
  bool HasSender() const;
  // The port the receive side is bound to, 0 while it is not listening.
  int BoundListenPort() const;
  std::filesystem::path NetLogPath() const;

  static const char* LevelName(Level level);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void StartReceiving();
  void StopReceiving();
  void StopFileThread();
  void FileRun();
  static void Deliver(std::string_view message, Level level, const host::SceneObject* context);
  void ReplaceSender(std::unique_ptr<Kovra::Pemdra::UdpMulticastServer> sender);

  // The sender is used by whichever thread logs and replaced on the main thread.
  mutable std::mutex senderLock_;
  std::unique_ptr<Kovra::Pemdra::UdpMulticastServer> udpServer_;
  std::unique_ptr<Kovra::Pemdra::UdpListener> udpListener_;
  std::thread fileThread_;
  std::atomic<bool> isActive_{false};

  std::mutex msgQueueLock_;
  std::vector<std::string> msgQueue_;
  std::mutex fileQueueLock_;
  std::condition_variable fileQueueChanged_;
  std::deque<std::string> fileQueue_;
};

// The usual log calls, forwarded to the network logger.
class MMDebug {
 public:
  static void Trace(std::string_view message, const host::SceneObject* context = nullptr) {
    Logging::Log(message, context);
  }
  static void Log(std::string_view message, const host::SceneObject* context = nullptr) {
    Logging::Log(message, context);
  }
  static void LogWarning(std::string_view message, const host::SceneObject* context = nullptr) {
    Logging::LogWarning(message, context);
  }
  static void LogError(std::string_view message, const host::SceneObject* context = nullptr) {
    Logging::LogError(message, context);
  }
  static void TraceAssert(bool expression, std::string_view message, const host::SceneObject* context = nullptr) {
    if (!expression) Logging::Log("Assertion failed: " + std::string(message), context);
  }
  static void Assert(bool, std::string_view, const host::SceneObject* = nullptr) {}
  static void Pause() {}
};

}  // namespace Kovra::Debugx
