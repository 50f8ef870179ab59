/*
 * Checks how curve assets are read from JSON: keys are sorted by time, tangents may be left out or
 * infinite, and a bad asset gives an empty optional with a log entry. Each test writes its files
 * into a temporary directory that the fixture makes the resource root. The root is shared by the
 * whole process, so the fixture puts the old one back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "foundation/scene/curve_asset.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "tests/support/temp_dir.h"

namespace {

class CurveAssetTest : public ::testing::Test {
 protected:
  // The old root is read in the initialiser list, before the body replaces it.
  CurveAssetTest() : previousRoot(host::Resources::Root()) {
    std::filesystem::create_directories(dir / "curves");
    host::Resources::SetRoot(dir.Path());
  }
  ~CurveAssetTest() override { host::Resources::SetRoot(previousRoot); }

  // The stream is a temporary, so the file is flushed and closed when the statement ends and Load
  // can read all of it.
  void Write(const std::string& name, const std::string& json) { std::ofstream(dir / ("curves/" + name + ".json")) << json; }

  test_support::TempDir dir{"curve-asset"};
  std::filesystem::path previousRoot;
};

TEST_F(CurveAssetTest, KeysLoadInTimeOrderWithFlatOrInfiniteTangents) {
  // The times are written as 1, 0, 2 and must come back as 0, 1, 2.
  Write("Ease", R"({"keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0, "outTangent": 2},
                            {"time": 2, "value": 3, "inTangent": "Infinity"}]})");
  const std::optional<CurveAsset> asset = CurveAsset::Load("curves/Ease");
  ASSERT_TRUE(asset.has_value());
  const auto& keys = asset->curve.Keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].time, 0.0f);
  EXPECT_EQ(keys[0].outTangent, 2.0f);
  EXPECT_EQ(keys[1].inTangent, 0.0f) << "a tangent left out is flat";
  EXPECT_TRUE(std::isinf(keys[2].inTangent));
  EXPECT_FLOAT_EQ(asset->curve.Evaluate(1.0f), 1.0f);
}

TEST_F(CurveAssetTest, MissingOrMalformedAssetsReadAsNothingWithALog) {
  struct Case {
    const char* json;
    const char* why;
  };
  const Case cases[] = {
      {R"([1, 2])", "not an object"},
      {R"({"keys": {}})", "keys not an array"},
      {R"({"keys": [{"time": 0}]})", "a key without a value"},
      {R"({"keys": [{"time": 0, "value": 1, "inTangent": "steep"}]})", "a tangent that is no number"},
  };
  for (const Case& c : cases) {
    Write("Bad", c.json);
    // A fresh capture for each case, so an error logged for an earlier one cannot satisfy this
    // check.
    host::LogCapture capture;
    EXPECT_FALSE(CurveAsset::Load("curves/Bad").has_value()) << c.why;
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "curves/Bad")) << c.why;
  }
  host::LogCapture capture;
  EXPECT_FALSE(CurveAsset::Load("curves/Absent").has_value());
  // An absent file is a warning, while a file that exists but cannot be used is an error.
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "curves/Absent"));
}

}  // namespace
