/*
 * Exercises the log stream and the log capture, mostly across threads. Listeners subscribe with a
 * callback and get an id, which Unsubscribe takes to remove them. The tests fix what a message
 * carries and what removal promises: it waits for a call under way on another thread, works from
 * inside the listener itself, and takes effect at once for a listener whose turn has not yet come.
 */
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/log/log.h"
#include "host/log/log_stream.h"

namespace host {
namespace {

// The lock is needed because a listener runs on whichever thread logs, here also a worker.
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

  // Four lines were logged between Subscribe and Unsubscribe; the one logged after the removal
  // must not arrive.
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

TEST(LogStreamTest, ARemovalWaitsForACallUnderWayOnAnotherThread) {
  LogCapture quiet;
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto owned = std::make_unique<int>(7);  // what the listener reads, freed after removal
  std::atomic<int> seen{0};
  const int id = LogStream::Subscribe([&, data = owned.get()](const LogMessage&) {
    // Only the first call blocks. A second set_value on the same promise would throw, so later
    // calls skip this part.
    if (seen.fetch_add(1) == 0) {
      entered.set_value();
      released.wait();
    }
    EXPECT_EQ(*data, 7);
  });
  std::thread logger([] { Log::Info("slow line"); });
  // Waits until the listener is really running, so the removal below cannot get in before the
  // call.
  entered.get_future().wait();

  auto removal = std::async(std::launch::async, [id] { LogStream::Unsubscribe(id); });
  // A timeout is the expected result: Unsubscribe has to stay blocked while the listener waits for
  // release.
  EXPECT_EQ(removal.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
      << "the listener is still being called";
  release.set_value();
  removal.get();
  // Once the removal has returned, no call can still be reading the int, so it may be freed before
  // the logging thread is joined.
  owned.reset();
  logger.join();
  Log::Info("after the removal");
  EXPECT_EQ(seen.load(), 1);
}

TEST(LogStreamTest, AListenerMayRemoveItselfWhileItIsCalled) {
  LogCapture quiet;
  // Declared before the listener, which reads it by reference; the first line is logged only after
  // Subscribe has stored the id.
  int id = 0;
  int calls = 0;
  id = LogStream::Subscribe([&](const LogMessage&) {
    ++calls;
    LogStream::Unsubscribe(id);
  });
  Log::Info("once");
  Log::Info("twice");
  EXPECT_EQ(calls, 1);
}

TEST(LogStreamTest, AListenerRemovedByAnEarlierOneIsNotCalledForThatLine) {
  LogCapture quiet;
  auto owned = std::make_unique<int>(7);  // what the later listener reads
  int later = 0;
  int seen = 0;
  const int first = LogStream::Subscribe([&](const LogMessage&) {
    // The first listener stays subscribed, so it does its work once and returns early on further
    // lines.
    if (!owned) return;
    LogStream::Unsubscribe(later);
    owned.reset();
  });
  // If this listener were still called for the line, it would read the freed int; a call with the
  // value intact would make seen 7.
  later = LogStream::Subscribe([&, data = owned.get()](const LogMessage&) { seen += *data; });
  Log::Info("the first listener removes the later one");
  LogStream::Unsubscribe(first);
  EXPECT_EQ(seen, 0);
}

TEST(LogTest, ThreadsLogTogetherIntoOneCaptureAndEveryLineArrivesWhole) {
  LogCapture capture;
  constexpr int kThreads = 6;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < kLines; ++i) Log::Warning("a line from a worker");
    });
  }
  // Reads the capture while the workers are still writing; the counts seen here vary, so only the
  // final one, 6 * 200 = 1200, is checked.
  for (int i = 0; i < kLines; ++i) capture.Count(LogLevel::Warning);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(capture.Count(LogLevel::Warning), static_cast<size_t>(kThreads * kLines));
  for (const LogEntry& entry : capture.Entries()) EXPECT_EQ(entry.message, "a line from a worker");
}

}  // namespace
}  // namespace host
