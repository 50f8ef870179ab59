#pragma once

#include <cstdint>

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/util/event.h"

namespace Kovra::Utils::X4523 {

enum class QualitySelector : int32_t {
  Quality0 = 0, QualityAndroidBase = 1, Quality1 = 2, Quality2 = 3, Quality3 = 4, Quality4 = 5, Quality5 = 6,
};

// Applies one of seven fixed graphics presets plus a render resolution factor and tells
// its subscribers. It applies nothing by itself: a caller runs Initialize, then
// DetectQuality or SetQuality.
class QualitySettingsConfigurator : public host::Component {
 public:
  static constexpr float HALF_RESOLUTION_MULTIPLIER = 0.5f;
  static constexpr float MID_RESOLUTION_MULTIPLIER = 0.75f;
  static constexpr float IOS_RESOLUTION_MULTIPLIER_FOR_MID_DEVICES = 0.9375f;
  static constexpr float MIN_HORIZONTAL_RESOLUTION = 960.0f;
  static constexpr float MAX_HORIZONTAL_RESOLUTION = 1920.0f;
  static constexpr int kMaximumShaderLevel = 2147483647;

  using QualityChange = host::Event<QualitySettingsConfigurator&>;

  static QualitySettingsConfigurator* Instance();

  void Initialize();
  void DetectQuality();
  void SetQuality(QualitySelector quality, float resolutionMultiplier);
  float ClampResolutionMultiplier() const;
  float GetSavedResolutionMultiplier() const { return 0.5f; }
  int ConvertCurrentResolutionMultiplierToSavable() const;
  bool isIpad() const { return false; }
  void ToggleRim(bool option);
  void ApplySavedConfig() {}
  void SaveGraphicSettings() {}

  // One subscriber list under both names.
  QualityChange& onQualityChange() { return onQualityChange_; }
  QualityChange& OnQualityChange() { return onQualityChange_; }

  // Scene settings.
  QualitySelector debugQuality = QualitySelector::QualityAndroidBase;
  bool unSupported = false;
  bool testModeEnable = false;
  float testResolutionMultiplier = 1.0f;

  // What the last preset set, for the rendering code to read.
  QualitySelector Quality = QualitySelector::Quality0;
  bool UseRTAntialiasing = false;
  bool UseMSAA = false;
  bool UseFXAA = false;
  bool UseHDR = false;
  bool UseDOF = false;
  bool UseBeautify = false;
  int MaxNumberOfSlavesInCity = 0;
  int MaxNumberOfFightersInCity = 0;
  bool UseUnlitForScenario = false;
  float resolutionMultiplier = 1.0f;

  bool IsInitialized() const { return initialized; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static inline host::Ref<QualitySettingsConfigurator> instance;
  bool initialized = false;
  QualityChange onQualityChange_;
};

}  // namespace Kovra::Utils::X4523
