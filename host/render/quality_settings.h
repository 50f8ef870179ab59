#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// The engine's graphics settings that quality code chooses: named quality levels, the
// global shader detail limit and keywords, the master texture limit (0 full size, 1 half
// size, ...) and the target frame rate. The software renderer draws the same at every
// setting; they are kept for the code that picks them and for the game to read.
class QualitySettings {
 public:
  static const std::vector<std::string>& Names();
  static void SetNames(std::vector<std::string> names);
  static int QualityLevel();
  // An index outside the names is ignored.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);

  static int GlobalMaximumShaderLevel();
  static void SetGlobalMaximumShaderLevel(int level);
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);

  static int MasterTextureLimit();
  static void SetMasterTextureLimit(int limit);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Back to the defaults, for tests.
  static void Reset();
};

}  // namespace host
