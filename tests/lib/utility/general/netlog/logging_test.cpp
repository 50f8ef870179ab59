/*
 * Exercises the logger over UDP on the loopback address in both directions. For sending, a
 * Receiver collects datagrams while the test calls the static log functions, and the collected
 * lines are compared. For receiving, the test sends datagrams to the logger's own port, steps
 * frames so they reach the console, and reads the log file back. Datagrams arrive in their own
 * time, so the tests poll up to a deadline. A logger is set up on an inactive object, because
 * enabling it starts it with the fields as they are then.
 */
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/device/application.h"
#include "host/device/device.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "lib/utility/general/netlog/logging.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

namespace Kovra::Debugx {
namespace {

using namespace std::chrono_literals;

// Datagrams arriving at a loopback port.
class Receiver {
 public:
  // Port 0 lets the system pick a free port, which Port() then reports. The handler is attached
  // before Start, so no datagram arrives without one.
  Receiver() : listener_(0) {
    listener_.BytesReceivedEvent() = [this](int count, const Pemdra::Bytes& data, const Pemdra::UdpListener::Endpoint&) {
      std::lock_guard guard(lock_);
      // Only the first count bytes are taken as the line, whatever the size of data.
      lines_.emplace_back(data.begin(), data.begin() + count);
    };
    listener_.Start();
  }
  int Port() const { return listener_.Port(); }
  // The lines once there are count of them. A line that must not come is looked for over
  // a short while only: a late one there fails the test all the same.
  std::vector<std::string> WaitFor(size_t count, std::chrono::milliseconds limit = test_support::kPatience) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      {
        // The guard ends with this block, before the sleep; held across it, the lock would keep
        // the handler from adding lines.
        std::lock_guard guard(lock_);
        if (lines_.size() >= count) return lines_;
      }
      std::this_thread::sleep_for(5ms);
    }
    std::lock_guard guard(lock_);
    return lines_;
  }

 private:
  std::mutex lock_;
  std::vector<std::string> lines_;
  // Last, so it stops taking datagrams before the lines it writes to go.
  Pemdra::UdpListener listener_;
};

// A wait for a line that must not come runs to its limit whenever the test passes, so this adds
// its full length to the run.
constexpr std::chrono::milliseconds kNothingMore{300};

class LoggingTest : public ::testing::Test {
 protected:
  LoggingTest() { host::Application::SetDevelopmentBuild(true); }
  ~LoggingTest() override {
    // Clearing the scene here takes the loggers down while log and engine still exist. The build
    // flag is static and is put back for later tests.
    engine.GetScene().Clear();
    host::Application::SetDevelopmentBuild(false);
  }

  Logging& Make(bool network, int port) {
    host::SceneObject& object = engine.GetScene().CreateObject("logging");
    // Added to an active object, the logger would be enabled before its fields are set;
    // SetActive(true) below starts it with the port and switches in place.
    object.SetActive(false);
    auto& logging = object.AddComponent<Logging>();
    logging.sendLogsOverNetwork = network;
    logging.targetLogIp = "127.0.0.1";
    logging.targetLogPort = port;
    logging.sendLogsToEngineConsole = true;
    object.SetActive(true);
    return logging;
  }

  host::Engine engine;
  host::LogCapture log;
};

TEST_F(LoggingTest, LinesGoOutAsDatagramsWithTheLevelOnlyForWarningsAndErrors) {
  Receiver receiver;
  Logging& logging = Make(true, receiver.Port());
  ASSERT_TRUE(logging.HasSender());
  Logging::Log("started");
  Logging::LogWarning("low disk");
  MMDebug::LogError("boom");
  MMDebug::TraceAssert(true, "fine");
  MMDebug::TraceAssert(false, "x > 0");
  const std::string machine = host::Device::Name();
  // Five lines: the initialisation notice, the three log calls and the failed assertion. The
  // assertion that holds sends nothing.
  const auto lines = receiver.WaitFor(5);
  EXPECT_EQ(lines, (std::vector<std::string>{machine + " - Initialised logging", machine + " - started",
                                             machine + " (Warning) - low disk", machine + " (Error) - boom",
                                             machine + " - Assertion failed: x > 0"}));
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "low disk"));
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "boom"));

  logging.Object().SetActive(false);  // disabled: the static calls go nowhere
  Logging::Log("after");
  EXPECT_FALSE(Logging::IsInitialised());
  EXPECT_FALSE(logging.HasSender());
  EXPECT_EQ(receiver.WaitFor(6, kNothingMore).size(), 5u);
}

TEST_F(LoggingTest, AnyThreadMayLogWhileTheMainThreadSwitchesTheLoggerOffAndOn) {
  Receiver receiver;
  Logging& logging = Make(true, receiver.Port());
  logging.sendLogsToEngineConsole = false;
  std::atomic<bool> stop{false};
  std::vector<std::thread> workers;
  for (int i = 0; i < 3; ++i) {
    workers.emplace_back([&] {
      for (int n = 0; n < 5000 && !stop; ++n) {
        Logging::Log("from a worker");
        MMDebug::LogWarning("from a worker");
      }
    });
  }
  // Each round drops the sender and the published logger, then builds them anew.
  for (int round = 0; round < 30; ++round) {
    logging.Object().SetActive(false);
    logging.Object().SetActive(true);
    Logging::Initialise();
  }
  stop = true;
  // A joinable std::thread that is destroyed ends the program, so no ASSERT, which returns early,
  // may stand between starting the workers and this join.
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(Logging::Instance(), &logging);
  EXPECT_TRUE(logging.HasSender());
  EXPECT_FALSE(receiver.WaitFor(1).empty());
}

TEST_F(LoggingTest, NothingIsSentWhenTheNetworkSwitchIsOffOrOutsideDevelopmentBuilds) {
  Receiver receiver;
  Logging::Log("before any logger");
  EXPECT_TRUE(log.Entries().empty());
  Logging& logging = Make(false, receiver.Port());
  EXPECT_FALSE(logging.HasSender());
  Logging::Log("console only");
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "console only"));
  engine.GetScene().Clear();

  // The flag has to change before Make, since enabling decides whether a sender is built. The
  // network switch is on here, so the build flag alone accounts for the missing sender.
  host::Application::SetDevelopmentBuild(false);
  Logging& release = Make(true, receiver.Port());
  EXPECT_FALSE(release.HasSender());
  EXPECT_TRUE(receiver.WaitFor(1, kNothingMore).empty());
}

TEST_F(LoggingTest, ReceivedLinesAreEchoedOncePerFrameAndWrittenToTheFile) {
  test_support::TempDir dir;
  host::SceneObject& object = engine.GetScene().CreateObject("receiver");
  object.SetActive(false);
  auto& logging = object.AddComponent<Logging>();
  logging.receiveNetLogs = true;
  logging.listenPort = 0;
  logging.logToFile = true;
  logging.sendLogsToEngineConsole = true;
  logging.netLogFolder = dir.Path();
  object.SetActive(true);
  ASSERT_NE(logging.BoundListenPort(), 0);

  Pemdra::UdpSender sender("127.0.0.1", logging.BoundListenPort());
  // The line break in the second text must come out as a space, so that one datagram stays one
  // line in the console and the file.
  for (const std::string text : {"first", "second\nforged line"}) sender.Send(Pemdra::Bytes(text.begin(), text.end()));
  const auto deadline = std::chrono::steady_clock::now() + test_support::kPatience;
  // Received lines are echoed during StepFrame, so sleeping alone would run into the deadline.
  while (!log.Contains(host::LogLevel::Normal, "second") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
    engine.StepFrame();
  }
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "first"));
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "second forged line"));

  std::string text;
  // The writer runs beside the test, so the file is opened afresh on each pass until the second
  // line shows up.
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(logging.NetLogPath());
    std::stringstream read;
    read << in.rdbuf();
    text = read.str();
    if (text.find("second") != std::string::npos) break;
    std::this_thread::sleep_for(5ms);
  }
  object.SetActive(false);  // stops and joins the writer
  std::istringstream lines(text);
  std::string first, second, extra;
  ASSERT_TRUE(std::getline(lines, first));
  ASSERT_TRUE(std::getline(lines, second));
  // A line break passed through unchanged would show up as a third line here.
  EXPECT_FALSE(std::getline(lines, extra));
  EXPECT_NE(first.find(" - first"), std::string::npos) << first;
  EXPECT_NE(second.find(" - second forged line"), std::string::npos) << second;
  EXPECT_EQ(std::count(first.begin(), first.end(), ':'), 2) << first;  // h:m:s.ms
}

TEST_F(LoggingTest, StartingAgainReplacesTheReceiverAndItsWriter) {
  test_support::TempDir dir;
  auto makeReceiver = [&](const char* name) -> Logging& {
    host::SceneObject& object = engine.GetScene().CreateObject(name);
    object.SetActive(false);
    auto& logging = object.AddComponent<Logging>();
    logging.receiveNetLogs = true;
    logging.listenPort = 0;
    logging.logToFile = true;
    logging.netLogFolder = dir.Path();
    object.SetActive(true);
    return logging;
  };
  Logging& first = makeReceiver("first");
  // With listenPort 0 a restart may bind a different port, so the port is read further down, after
  // the last start.
  Logging::Initialise();
  makeReceiver("second");  // its enabling initialises the first one found again
  ASSERT_EQ(Logging::Instance(), &first);
  ASSERT_NE(first.BoundListenPort(), 0);

  Pemdra::UdpSender sender("127.0.0.1", first.BoundListenPort());
  const std::string text = "still here";
  sender.Send(Pemdra::Bytes(text.begin(), text.end()));
  const auto deadline = std::chrono::steady_clock::now() + test_support::kPatience;
  std::string written;
  while (written.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    engine.StepFrame();
    std::this_thread::sleep_for(5ms);
    std::ifstream in(first.NetLogPath());
    std::stringstream read;
    read << in.rdbuf();
    written = read.str();
  }
  EXPECT_NE(written.find(text), std::string::npos);
}

}  // namespace
}  // namespace Kovra::Debugx
