#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/log/log.h"
#include "host/log/log_stream.h"

namespace host {
namespace {

struct Collected {
  std::mutex lock;
  std::vector<LogMessage> messages;
};

// Not inlined, and with work after the call so the call is no tail jump: its frame shows.
int calls = 0;
[[gnu::noinline]] int LogFromANamedFunction() {
  Log::Error("broken");
  return ++calls;
}

TEST(LogStreamTest, DeliversEveryHostLineWithTheStackOfErrors) {
  Collected collected;
  const int id = LogStream::Subscribe([&](const LogMessage& m) {
    std::lock_guard guard(collected.lock);
    collected.messages.push_back(m);
  });
  LogCapture quiet;
  Log::Info("hello");
  Log::Warning("careful");
  LogFromANamedFunction();
  std::thread([] { Log::Info("from a worker"); }).join();
  LogStream::Unsubscribe(id);
  Log::Info("after");

  ASSERT_EQ(collected.messages.size(), 4u);
  EXPECT_EQ(collected.messages[0].type, LogType::Log);
  EXPECT_TRUE(collected.messages[0].stackTrace.empty());
  EXPECT_EQ(collected.messages[1].type, LogType::Warning);
  EXPECT_EQ(collected.messages[2].type, LogType::Error);
  EXPECT_EQ(collected.messages[2].condition, "broken");
  // The logging function's frame comes with its source file and line.
  const std::string& stack = collected.messages[2].stackTrace;
  const auto frame = stack.find("host.{anonymous}.LogFromANamedFunction () (at ");
  ASSERT_NE(frame, std::string::npos) << stack;
  EXPECT_NE(stack.find("log_stream_test.cpp:", frame), std::string::npos) << stack;
  EXPECT_EQ(collected.messages[3].condition, "from a worker");
  EXPECT_FALSE(LogStream::HasListeners());
}

}  // namespace
}  // namespace host
