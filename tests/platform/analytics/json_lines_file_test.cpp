/*
 * Appends JSON records to files in a temporary folder until they have rotated many times, then
 * inspects what is left on disk. One test drives JsonLinesFile directly with equal records, so the
 * expected sizes and line counts can be computed. The other lowers the limit through a settings
 * override and writes through CrashReporterSink.
 */
#include "platform/analytics/json_lines_file.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/resources/resources.h"
#include "platform/analytics/analytics_sinks.h"
#include "platform/stand_ins/stand_in_settings.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

size_t LinesIn(const std::filesystem::path& file) {
  std::ifstream in(file);
  size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

TEST(JsonLinesFile, RotatesAtItsSizeKeepingOnePreviousFile) {
  test_support::TempDir dir;
  const auto path = dir.Path() / "sink" / "events.jsonl";
  constexpr uintmax_t kRotateAt = 4096;
  JsonLinesFile file(path, kRotateAt);
  const nlohmann::json record = {{"event", "GameEnded"}, {"padding", std::string(100, 'x')}};
  // The extra byte is the newline that ends each record: 134 bytes of JSON make a line of 135.
  const size_t lineBytes = record.dump().size() + 1;
  constexpr size_t kLines = 1000;
  for (size_t i = 0; i < kLines; ++i) ASSERT_TRUE(file.Append(record));

  auto previous = path;
  previous += ".1";
  EXPECT_LE(std::filesystem::file_size(path), kRotateAt);
  EXPECT_LE(std::filesystem::file_size(previous), kRotateAt);
  EXPECT_GT(std::filesystem::file_size(previous), kRotateAt - lineBytes) << "a file is rotated only once full";
  // 4096 / 135 rounds down to 30 lines, or 4050 bytes; one more line would pass the limit.
  EXPECT_EQ(LinesIn(previous), kRotateAt / lineBytes) << "a rotated file holds as many whole lines as fit";
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path.parent_path())) ++files;
  EXPECT_EQ(files, 2u);
}

TEST(JsonLinesFile, TheSinksTakeTheirRotationSizeFromTheSettings) {
  EXPECT_EQ(AnalyticsRotateAtBytes(), 4u << 20) << "the shipped setting";
  ASSERT_TRUE(host::Resources::SetJsonOverride(kStandInSettingsResource,
                                               nlohmann::json::parse(R"({"analytics": {"rotateAtBytes": 2048}})")));
  EXPECT_EQ(AnalyticsRotateAtBytes(), 2048u);
  test_support::TempDir dir;
  CrashReporterSink sink(dir.Path());
  // The payloads alone come to 200 * 50 = 10000 bytes, so without rotation the file would far
  // exceed 2048.
  for (int i = 0; i < 200; ++i) sink.CustomEvent("Crash", {{"where", std::string(50, 'y')}});
  host::Resources::ClearJsonOverrides();
  EXPECT_LE(std::filesystem::file_size(sink.File()), 2048u);
}

}  // namespace
}  // namespace platform
