/*
 * Checks that the quality settings ignore a level outside their list, treat keywords as a set and
 * clamp the texture limit at zero.
 */
#include <gtest/gtest.h>

#include "host/render/quality_settings.h"

namespace host {
namespace {

TEST(QualitySettingsTest, LevelsByIndexKeywordsAndLimits) {
  QualitySettings::Reset();
  QualitySettings::SetQualityLevel(5);
  EXPECT_EQ(QualitySettings::Names()[QualitySettings::QualityLevel()], "LowAndroid");
  // 99 names no level, so the 5 set before has to survive.
  QualitySettings::SetQualityLevel(99);
  EXPECT_EQ(QualitySettings::QualityLevel(), 5);
  QualitySettings::EnableKeyword("A");
  QualitySettings::EnableKeyword("A");
  // One disable undoes both enables.
  QualitySettings::DisableKeyword("A");
  EXPECT_FALSE(QualitySettings::IsKeywordEnabled("A"));
  QualitySettings::SetMasterTextureLimit(-3);
  EXPECT_EQ(QualitySettings::MasterTextureLimit(), 0);
  QualitySettings::Reset();
}

}  // namespace
}  // namespace host
