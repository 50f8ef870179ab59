/*
 * Tries the limits on two inputs from the command line: the start times given to ParseOptions and
 * the script file read by LoadInputScript. Each limit is approached from both sides, with input
 * that just fits and input that does not. The last step hands an oversized script to RunGame,
 * which turns the refusal into status 2.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "app/game_runner.h"
#include "app/input_script.h"
#include "app/options.h"
#include "tests/support/temp_dir.h"

// What the command line hands the game from outside, bounded before the run starts.
namespace app {
namespace {

TEST(InputBounds, AStartTheClocksCannotCarryThroughARunIsRefused) {
  struct Case {
    const char* time;
    bool accepted;
  };
  // The clocks end at 2262-04-11T23:47:16Z; a start leaves them ten years.
  const Case cases[] = {
      {"2026-12-26T08:00:00Z", true},
      {"2252-04-10T23:47:16Z", true},
      {"2252-04-10T23:47:17Z", false},
      {"2262-04-11T23:47:16Z", false},
  };
  for (const Case& c : cases) {
    for (const char* flag : {"--device-time", "--trusted-time"}) {
      SCOPED_TRACE(std::string(flag) + " " + c.time);
      const auto parsed = ParseOptions({flag, c.time});
      EXPECT_EQ(std::holds_alternative<Options>(parsed), c.accepted);
      // A refusal must name the upper limit, so a time turned down for its spelling would not
      // pass. An accepted time gives a null pointer here and skips the check.
      if (const auto* error = std::get_if<ParseError>(&parsed)) {
        EXPECT_NE(error->message.find("at the latest"), std::string::npos) << error->message;
      }
    }
  }
}

TEST(InputBounds, AScriptPastTheCapIsRefusedWithoutReadingItWhole) {
  test_support::TempDir dir("vemto-script");
  const auto big = dir / "big.txt";
  {
    // The block closes the stream, so the whole text is on disk before the file is loaded.
    std::ofstream out(big);
    const std::string line = "# a comment line that says nothing at all, many times over\n";
    for (size_t written = 0; written <= (size_t{1} << 20); written += line.size()) out << line;
  }
  const auto fits = dir / "fits.txt";
  // Exactly at the cap: 1048569 comment characters plus the 7 bytes of "\n1 tap\n" make 1048576.
  std::ofstream(fits) << std::string((size_t{1} << 20) - 7, '#') << "\n1 tap\n";
  // /dev/zero never ends, so a loader that read to the end before measuring would not return.
  for (const std::filesystem::path& file : {std::filesystem::path("/dev/zero"), big}) {
    SCOPED_TRACE(file.string());
    const auto loaded = LoadInputScript(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
    EXPECT_NE(std::get<std::string>(loaded).find("larger than 1048576 bytes"), std::string::npos);
  }
  const auto loaded = LoadInputScript(fits);
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptedInput>>(loaded));
  EXPECT_EQ(std::get<std::vector<ScriptedInput>>(loaded).size(), 1u);

  Options options;
  options.headless = true;
  options.seconds = 1;
  options.dataDirectory = dir / "data";
  options.inputScript = "/dev/zero";
  EXPECT_EQ(RunGame(options), 2);
}

}  // namespace
}  // namespace app
