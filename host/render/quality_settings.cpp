/*
 * Keeps the chosen graphics settings in a single state object that every static method reads or
 * writes. The setters only record values, some after a check or clamp, and Reset puts the whole
 * state back to its initial values.
 */
#include "host/render/quality_settings.h"

#include <algorithm>

namespace host {
namespace {

struct State {
  std::vector<std::string> names{"Level0", "Level1", "Level2", "Level3", "Level4",
                                 "LowAndroid", "MediumAndroid", "HighAndroid"};
  int level = 2;
  int shaderLevel = 2147483647;
  std::vector<std::string> keywords;
  int textureLimit = 0;
  int frameRate = -1;
};

// Built on first use, so calls made during static initialization find it ready.
State& TheState() {
  static State state;
  return state;
}

}  // namespace

const std::vector<std::string>& QualitySettings::Names() { return TheState().names; }
void QualitySettings::SetNames(std::vector<std::string> names) { TheState().names = std::move(names); }
int QualitySettings::QualityLevel() { return TheState().level; }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  // With the eight initial names, 0 to 7 are accepted, while -1 or 8 leaves the level as it was.
  if (index >= 0 && static_cast<size_t>(index) < TheState().names.size()) TheState().level = index;
}

int QualitySettings::GlobalMaximumShaderLevel() { return TheState().shaderLevel; }
void QualitySettings::SetGlobalMaximumShaderLevel(int level) { TheState().shaderLevel = level; }

void QualitySettings::EnableKeyword(std::string_view keyword) {
  // The check keeps each keyword in the list at most once.
  if (!IsKeywordEnabled(keyword)) TheState().keywords.emplace_back(keyword);
}
void QualitySettings::DisableKeyword(std::string_view keyword) {
  std::erase(TheState().keywords, std::string(keyword));
}
bool QualitySettings::IsKeywordEnabled(std::string_view keyword) {
  const auto& keywords = TheState().keywords;
  return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

int QualitySettings::MasterTextureLimit() { return TheState().textureLimit; }
// A negative limit is stored as 0, so -1 means full size.
void QualitySettings::SetMasterTextureLimit(int limit) { TheState().textureLimit = std::max(limit, 0); }
int QualitySettings::TargetFrameRate() { return TheState().frameRate; }
void QualitySettings::SetTargetFrameRate(int framesPerSecond) { TheState().frameRate = framesPerSecond; }

// Names and keywords go back too, not just the numbers.
void QualitySettings::Reset() { TheState() = State{}; }

}  // namespace host
