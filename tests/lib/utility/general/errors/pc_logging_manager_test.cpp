/*
 * Exercises the manager that turns log entries into text with error codes, holds them in a buffer
 * and writes them to a file named after the product. Entries come in two ways: by direct calls to
 * CaptureLog, or through the host log stream the manager listens to. The tests then read the file
 * back to see when the buffer is written, what an entry looks like, and that none is lost or torn
 * when threads log together, when the file refuses writes or when the manager is destroyed. The
 * data path and product name are process-wide, so the fixture sets them before spawning and resets
 * them afterwards.
 */
#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/device/application.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/log/log_stream.h"
#include "lib/utility/general/errors/pc_logging_manager.h"
#include "tests/support/temp_dir.h"

namespace Kovra::Utils::X32556 {
namespace {

// Binary mode keeps line ends as written. A file that does not exist reads as an empty string, so
// a check that text is absent proves little without one that other text is present.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Moves on by one character after a match, so overlapping matches count as well: a run of 1001
// equal characters contains a piece of 1000 twice.
size_t CountOf(const std::string& text, const std::string& piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

class PCLoggingManagerTest : public ::testing::Test {
 protected:
  PCLoggingManagerTest() {
    host::Application::SetPersistentDataPath(data.Path());
    host::Application::SetProductName("Probe");
  }
  // The scene is cleared before the path is reset, so anything the manager still writes while
  // going away lands in the temporary folder.
  ~PCLoggingManagerTest() override {
    engine.GetScene().Clear();
    host::Application::SetPersistentDataPath({});
    host::Application::SetProductName(host::Application::kDefaultProductName);
  }

  PCLoggingManager& Spawn() { return PCLoggingManager::Spawn(engine.GetScene().CreateObject("logging")); }

  test_support::TempDir data;
  host::Engine engine;
  host::LogCapture quiet;
};

TEST_F(PCLoggingManagerTest, KeepsTheLastRunAsidAndBuffersUntilAnException) {
  { std::ofstream(data / "Probe.log") << "last run"; }
  PCLoggingManager& manager = Spawn();
  EXPECT_EQ(PCLoggingManager::FileName(), data / "Probe.log");
  EXPECT_EQ(ReadAll(PCLoggingManager::PreviousFileName()), "last run");
  // The earlier file was moved, not copied, and a new one appears only with the first write.
  EXPECT_FALSE(std::filesystem::exists(PCLoggingManager::FileName()));

  // A warning alone stays in the buffer; the exception below writes it out together with itself.
  manager.CaptureLog("low disk", "", host::LogType::Warning);
  EXPECT_FALSE(std::filesystem::exists(PCLoggingManager::FileName()));
  manager.CaptureLog("NullReferenceException: boom", "Foo.Bar (Int32 x)", host::LogType::Exception);
  const std::string text = ReadAll(PCLoggingManager::FileName());
  EXPECT_NE(text.find(" Warning\nerrorCode: 1.0.0\nlow disk\n\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" Exception\nerrorCode: 1.102.0." + ExceptionParser::GetHash("Bar") + "." +
                      ExceptionParser::GetHash("Foo") + ".0\nNullReferenceException: boom\nStacktrace: \nFoo.Bar (Int32 x)\n\n"),
            std::string::npos)
      << text;
  // "-> h: mm:ss.ff t Type": hour without a leading zero, then a colon and a blank.
  EXPECT_EQ(text.rfind("-> ", 0), 0u);
  EXPECT_NE(text.find(": "), std::string::npos);
}

TEST_F(PCLoggingManagerTest, HostLogLinesArriveWithTheirOwnFramesAndParserLinesDoNotRecurse) {
  Spawn();
  host::Log::Info("just a line");
  host::Log::Error("IOException while saving");
  const std::string text = ReadAll(PCLoggingManager::FileName());
  // While coding the error, the parser logs a line of its own through the same stream. If the
  // listener took that line as an entry, there would be more than two and it could trigger itself
  // again.
  EXPECT_EQ(CountOf(text, "-> "), 2u) << text;  // the parser's own trace lines are no entries
  EXPECT_EQ(text.find("Error: IOException"), std::string::npos);
  // The error's code holds this test's frame: at least one file/line triple follows "1.96.0".
  const size_t code = text.find("errorCode: 1.96.0.");
  ASSERT_NE(code, std::string::npos) << text;
  EXPECT_NE(text.find("pc_logging_manager_test.cpp:"), std::string::npos);
}

TEST_F(PCLoggingManagerTest, EntriesFromManyThreadsNeitherInterleaveNorGetLost) {
  PCLoggingManager& manager = Spawn();
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The index is copied because the loop goes on changing it; the manager outlives the threads,
    // so a reference is enough.
    threads.emplace_back([&manager, t] {
      for (int i = 0; i < kLines; ++i) {
        manager.CaptureLog("thread " + std::to_string(t) + " line " + std::to_string(i), "", host::LogType::Log);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  engine.Quit();  // writes the rest
  const std::string text = ReadAll(PCLoggingManager::FileName());
  // 4 threads with 200 lines each make 800 entries. This number alone would also hold for torn
  // entries, hence the walk below.
  EXPECT_EQ(CountOf(text, "-> "), static_cast<size_t>(kThreads * kLines));
  // Every entry is whole: its header, code and message lines follow each other.
  std::istringstream lines(text);
  std::string header, code, message, blank;
  int entries = 0;
  // With an empty stack an entry has exactly four lines, so reading in groups of four fails as
  // soon as two entries mix.
  while (std::getline(lines, header)) {
    ASSERT_EQ(header.rfind("-> ", 0), 0u) << header;
    ASSERT_TRUE(std::getline(lines, code) && code == "errorCode: 1.0.0") << code;
    ASSERT_TRUE(std::getline(lines, message) && message.rfind("thread ", 0) == 0) << message;
    ASSERT_TRUE(std::getline(lines, blank) && blank.empty());
    ++entries;
  }
  EXPECT_EQ(entries, kThreads * kLines);
}

TEST_F(PCLoggingManagerTest, AnUnwritableFileKeepsACappedBufferAndCountsWhatWasDropped) {
  PCLoggingManager& manager = Spawn();
  const std::filesystem::path blocked = data / "blocked";
  { std::ofstream(blocked) << "a file where the folder should be"; }
  // "blocked" is a regular file, so no folder can be created under it and writes fail. The path
  // changes after spawning, so the manager has to work out its file name anew.
  host::Application::SetPersistentDataPath(blocked / "data");
  const std::string line(1000, 'x');
  constexpr int kEntries = 1500;  // well past the cap at about 1 100 bytes an entry
  for (int i = 0; i < kEntries; ++i) manager.CaptureLog(line, "", host::LogType::Log);

  // With the obstacle gone the folder can be created, and the next write succeeds.
  std::filesystem::remove(blocked);
  manager.WriteText();
  const std::string text = ReadAll(PCLoggingManager::FileName());
  // The extra 200 bytes leave room for the notice about dropped entries.
  EXPECT_LE(text.size(), PCLoggingManager::kMaxPendingBytes + 200);
  const size_t notice = text.find(" log entries were dropped: the log file could not be written");
  ASSERT_NE(notice, std::string::npos);
  // The notice begins with its number. Were it the first line, rfind would return npos, and adding
  // 1 wraps to 0, the start of the text.
  const size_t numberStart = text.rfind('\n', notice) + 1;
  const int dropped = std::stoi(text.substr(numberStart, notice - numberStart));
  EXPECT_GT(dropped, 0);
  // Kept and dropped entries must add up to 1500. Each message is exactly 1000 characters, so it
  // is counted once.
  EXPECT_EQ(static_cast<int>(CountOf(text, line)) + dropped, kEntries);

  manager.CaptureLog("after", "", host::LogType::Error);
  // A successful write resets the drop count, so later writes do not repeat the notice.
  EXPECT_EQ(CountOf(ReadAll(PCLoggingManager::FileName()), "were dropped"), 1u);
}

// The cap is for a file that refuses entries: while it takes them, an entry of any size
// goes in whole and nothing is reported dropped.
TEST_F(PCLoggingManagerTest, AnEntryOverTheCapIsWrittenWhileTheFileIsWritable) {
  PCLoggingManager& manager = Spawn();
  const std::string huge(PCLoggingManager::kMaxPendingBytes + 1, 'y');
  manager.CaptureLog(huge, "", host::LogType::Log);
  manager.CaptureLog("after", "", host::LogType::Exception);
  const std::string text = ReadAll(PCLoggingManager::FileName());
  EXPECT_NE(text.find(huge), std::string::npos);
  EXPECT_NE(text.find("after"), std::string::npos);
  EXPECT_EQ(text.find("were dropped"), std::string::npos);
}

// Any thread may log, so the stream can be calling the manager's listener while the
// manager is destroyed on the main thread.
TEST_F(PCLoggingManagerTest, DestructionWhileAnotherThreadLogs) {
  for (int round = 0; round < 20; ++round) {
    PCLoggingManager& manager = Spawn();
    std::atomic<bool> done{false};
    std::atomic<int> published{0};
    std::thread logger([&] {
      while (!done) {
        host::LogStream::Publish(host::LogType::Log, "from another thread");
        ++published;
      }
    });
    while (published < 20) std::this_thread::yield();
    // The logger is stopped only after this call; stopping it first would remove the overlap under
    // test. The manager reference is dangling from here on.
    engine.GetScene().DestroyImmediate(manager.Object());
    done = true;
    logger.join();
  }
  // Spawning sets the previous file aside, so this one holds the last round. Only plain Log
  // entries were published, which are buffered, so finding them depends on the buffer being
  // written out as the manager goes.
  EXPECT_GT(CountOf(ReadAll(PCLoggingManager::FileName()), "from another thread"), 0u);
}

}  // namespace
}  // namespace Kovra::Utils::X32556
