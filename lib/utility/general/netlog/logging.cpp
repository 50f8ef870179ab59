#include "lib/utility/general/netlog/logging.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include "host/device/application.h"
#include "host/device/device.h"
#include "host/engine/engine.h"
#include "host/log/log.h"

namespace Kovra::Debugx {
namespace {

std::string ContextOf(const host::SceneObject* context) { return context != nullptr ? context->Name() : std::string(); }

// Another machine's bytes must not forge lines or terminal sequences in the console or
// the file: control characters become blanks.
std::string Printable(std::string text) {
  for (char& c : text) {
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) c = ' ';
  }
  return text;
}

std::string LocalClock() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const long long millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now - std::chrono::system_clock::from_time_t(seconds)).count();
  return std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min) + ":" + std::to_string(local.tm_sec) +
         "." + std::to_string(millis);
}

// The logger the static calls reach. They may come from any thread, so they never look
// at the scene: the main thread publishes the logger here and, when it takes it away,
// waits until the calls that picked it up have left it.
struct LiveLogger {
  std::mutex lock;
  std::condition_variable left;
  Logging* logging = nullptr;  // lives as long as it is published: withdrawn before it goes
  int inFlight = 0;
};

LiveLogger& Live() {
  static LiveLogger live;
  return live;
}

// Calls of this thread that are inside the published logger; a withdrawal made from
// within one of them does not wait for itself.
thread_local int callsInsideOnThisThread = 0;

// Takes the published logger away (only when it is `which`, unless that is null) and
// waits for the calls of other threads still under way, which may have picked up
// `which` before another logger was published.
void Withdraw(const Logging* which) {
  LiveLogger& live = Live();
  std::unique_lock lock(live.lock);
  if (which == nullptr || live.logging == which) live.logging = nullptr;
  live.left.wait(lock, [&] { return live.inFlight == callsInsideOnThisThread; });
}

}  // namespace

const char* Logging::LevelName(Level level) {
  switch (level) {
    case Level::Log: return "Log";
    case Level::Warning: return "Warning";
    case Level::Error: return "Error";
  }
  return "Log";
}

void Logging::Deliver(std::string_view message, Level level, const host::SceneObject* context) {
  LiveLogger& live = Live();
  Logging* logging = nullptr;
  {
    std::lock_guard guard(live.lock);
    if (live.logging == nullptr) return;
    logging = live.logging;
    ++live.inFlight;
  }
  // Leaves the logger whether the message went out or threw.
  struct Leave {
    LiveLogger& live;
    ~Leave() {
      --callsInsideOnThisThread;
      {
        std::lock_guard guard(live.lock);
        --live.inFlight;
      }
      live.left.notify_all();
    }
  } leave{live};
  ++callsInsideOnThisThread;
  logging->Message(message, level, context);
}

void Logging::Log(std::string_view message, const host::SceneObject* context) {
  Deliver(message, Level::Log, context);
}
void Logging::LogWarning(std::string_view message, const host::SceneObject* context) {
  Deliver(message, Level::Warning, context);
}
void Logging::LogError(std::string_view message, const host::SceneObject* context) {
  Deliver(message, Level::Error, context);
}

Logging* Logging::Instance() {
  std::lock_guard guard(Live().lock);
  return Live().logging;
}

void Logging::Initialise() {
  host::Engine* engine = host::Engine::TryCurrent();
  Logging* found = engine != nullptr ? engine->GetScene().FindFirstActive<Logging>() : nullptr;
  if (found == nullptr) return;
  {
    std::lock_guard guard(Live().lock);
    Live().logging = found;
  }
  found->Init();
}

void Logging::Deinitialise() { Withdraw(nullptr); }

Logging::~Logging() { Withdraw(this); }

bool Logging::HasSender() const {
  std::lock_guard guard(senderLock_);
  return udpServer_ != nullptr;
}

void Logging::ReplaceSender(std::unique_ptr<Kovra::Pemdra::UdpMulticastServer> sender) {
  std::lock_guard guard(senderLock_);
  udpServer_ = std::move(sender);
}

void Logging::Init() {
  // Initialise runs again for a second enabled logger, or when called twice: what the
  // first start set going is stopped and joined before it is set going anew.
  StopFileThread();
  StopReceiving();
  ReplaceSender(nullptr);
  const bool development = host::Application::IsDevelopmentBuild();
  if (sendLogsOverNetwork && development) {
    auto sender = std::make_unique<Kovra::Pemdra::UdpMulticastServer>();
    sender->AddEndPoint(targetLogIp, targetLogPort);
    ReplaceSender(std::move(sender));
    Message("Initialised logging", Level::Log);
  }
  if (receiveNetLogs && development) StartReceiving();
}

void Logging::StartReceiving() {
  auto listener = std::make_unique<Kovra::Pemdra::UdpListener>(listenPort);
  listener->BytesReceivedEvent() = [this](int count, const Kovra::Pemdra::Bytes& data,
                                          const Kovra::Pemdra::UdpListener::Endpoint& sender) {
    LogReceivedEvent(count, data, sender);
  };
  try {
    listener->Start();
  } catch (const std::exception& error) {
    host::Log::Error(std::string("Network log receiver not started: ") + error.what(), Name());
    return;
  }
  udpListener_ = std::move(listener);
  if (logToFile) {
    isActive_ = true;
    fileThread_ = std::thread([this] { FileRun(); });
  }
}

int Logging::BoundListenPort() const { return udpListener_ ? udpListener_->Port() : 0; }

std::filesystem::path Logging::NetLogPath() const {
  return (netLogFolder.empty() ? std::filesystem::current_path() : netLogFolder) / "netlog.txt";
}

void Logging::Message(std::string_view message, Level level, const host::SceneObject* context) {
  if (sendLogsOverNetwork) {
    std::lock_guard guard(senderLock_);
    if (udpServer_) {
      std::string text = host::Device::Name() + " ";
      if (level == Level::Warning || level == Level::Error) text += "(" + std::string(LevelName(level)) + ") ";
      text += "- ";
      text += message;
      udpServer_->Send(Kovra::Pemdra::Bytes(text.begin(), text.end()));
    }
  }
  if (sendLogsToEngineConsole) {
    const host::LogLevel hostLevel = level == Level::Error     ? host::LogLevel::Error
                                     : level == Level::Warning ? host::LogLevel::Warning
                                                               : host::LogLevel::Normal;
    host::Log::Write(hostLevel, message, ContextOf(context));
  }
  if (sendLogsToSystemConsole) {
    std::printf("%s : %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    std::fflush(stdout);
  }
}

void Logging::LogReceivedEvent(int byteCount, const Kovra::Pemdra::Bytes& bytes,
                               const Kovra::Pemdra::UdpListener::Endpoint& remoteEndPoint) {
  const std::string sender = remoteEndPoint.address().to_string();
  if (std::find(acceptedSenders.begin(), acceptedSenders.end(), sender) == acceptedSenders.end()) return;
  const size_t count = std::min(bytes.size(), static_cast<size_t>(std::max(byteCount, 0)));
  std::string line = Printable(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)));
  std::lock_guard guard(msgQueueLock_);
  msgQueue_.push_back(std::move(line));
}

void Logging::OnUpdate() {
  if (!udpListener_) return;
  std::lock_guard guard(msgQueueLock_);
  for (const std::string& line : msgQueue_) {
    if (logToFile) {
      {
        std::lock_guard fileGuard(fileQueueLock_);
        fileQueue_.push_back(line);
      }
      fileQueueChanged_.notify_one();
    }
    if (sendLogsToEngineConsole) host::Log::Info(line, Name());
    if (sendLogsToSystemConsole) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    }
  }
  msgQueue_.clear();
}

void Logging::FileRun() {
  const std::filesystem::path path = NetLogPath();
  while (true) {
    std::string line;
    {
      std::unique_lock lock(fileQueueLock_);
      // Waits instead of spinning; wakes for a line or for the stop.
      fileQueueChanged_.wait(lock, [this] { return !fileQueue_.empty() || !isActive_; });
      if (!isActive_) return;
      line = std::move(fileQueue_.front());
      fileQueue_.pop_front();
    }
    std::error_code sizeError;
    const uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (!sizeError && size >= maxNetLogBytes) continue;
    std::ofstream file(path, std::ios::app);
    file << LocalClock() << " - " << line << "\n";
    if (!file.flush()) host::Log::Error("Could not write " + path.string());
  }
}

void Logging::StopFileThread() {
  {
    std::lock_guard guard(fileQueueLock_);
    isActive_ = false;
  }
  fileQueueChanged_.notify_all();
  if (fileThread_.joinable()) fileThread_.join();
}

void Logging::StopReceiving() {
  if (!udpListener_) return;
  udpListener_->Stop();
  udpListener_->BytesReceivedEvent() = nullptr;
  udpListener_.reset();
}

void Logging::OnEnable() { Initialise(); }

void Logging::OnDisable() {
  StopFileThread();
  Deinitialise();
  ReplaceSender(nullptr);
  StopReceiving();
}

void Logging::OnDestroy() {
  Message("Stopped logging", Level::Log);
  StopFileThread();
  StopReceiving();
}

}  // namespace Kovra::Debugx
