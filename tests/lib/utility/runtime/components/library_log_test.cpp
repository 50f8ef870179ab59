#include "lib/utility/runtime/components/library_log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "lib/utility/runtime/io/files.h"

namespace Kovra::Debugx {
namespace {

// A static list, because the recorder is a free function with nowhere else to keep what it
// receives.
std::vector<std::pair<std::string, std::string>>& ColourLines() {
  static std::vector<std::pair<std::string, std::string>> lines;
  return lines;
}
void Record(const std::string& colour, const std::string& message) { ColourLines().emplace_back(colour, message); }

class OfflineConfig : public Pemdra::GoogleDocConfig {
 public:
  std::string configurationName() const override { return "settings.json"; }
  void loadConfiguration() override {}
  bool shouldLoadFromCloud() override { return true; }
  std::string bundleVersion() const override { return "1.2.3"; }
  // Failure is reported from inside the call, so the test has nothing to wait for.
  void downloadManifest(ManifestSuccess, ManifestFailure failure) override { failure("manifest", "offline"); }
};

// The configuration's progress lines are the library's red and green colour lines: silent
// until the colour lines are switched on.
TEST(LibraryLog, ConfigurationLinesAreColourLines) {
  host::Engine engine;
  auto& config = engine.GetScene().CreateObject("config").AddComponent<OfflineConfig>();
  config.localConfigFile = "factory";
  host::LogCapture capture;
  config.configFile();
  // With the default delegate, loading must not write to the ordinary log either.
  EXPECT_TRUE(capture.Entries().empty());

  ColourLines().clear();
  LibraryLog::colorDelegate = &Record;
  config.configFile();
  config.getLatestConfigFromCloud(nullptr);
  // Restored before the comparison, so later tests start with silent colour lines.
  LibraryLog::colorDelegate = &LibraryLog::NoColorLine;
  // The first line comes from configFile, the other two from the cloud request, in the order they
  // were emitted.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"FF4747", "Loading factory configs for settings.json"},
      {"46eb5d", "[S3 CONFIG] bundle version to check:1.2.3 config"},
      {"FF4747", "Cloud settings.json failed to download."}};
  EXPECT_EQ(ColourLines(), expected);
}

}  // namespace
}  // namespace Kovra::Debugx
