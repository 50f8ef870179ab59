/*
 * Turns a quality selector into engine settings and into the public fields that rendering code
 * reads, then tells subscribers. Initialize registers the component as the shared instance;
 * DetectQuality and SetQuality then apply a row of the preset table, or a fixed minimal setup
 * while unSupported is set. The resolution factor is stored as given, and
 * ClampResolutionMultiplier works out an adjusted one on demand.
 */
#include "lib/utility/general/quality/quality_settings_configurator.h"

#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/render/quality_settings.h"

namespace Kovra::Utils::X4523 {
namespace {

// The table rows fill these fields by position, so swapping two of the bools would still compile
// but change what every row means.
struct Preset {
  int level;
  int shaderLimit;
  bool rim, rtaa, msaa, fxaa, hdr, dof, beautify;
  int slaves, fighters;
  bool unlit;
  bool halfTextures;
};

constexpr int kMax = QualitySettingsConfigurator::kMaximumShaderLevel;

// One row per selector, in selector order.
constexpr Preset kPresets[] = {
    {2, 550, false, false, false, false, false, false, false, 2, 2, true, true},
    {2, 550, false, false, false, false, true, false, false, 5, 2, true, false},
    {2, 550, false, false, false, false, false, false, false, 5, 2, true, true},
    {3, kMax, true, false, false, false, true, false, false, 7, 4, false, false},
    {3, kMax, true, true, false, false, true, true, false, 10, 10, false, false},
    {4, kMax, true, true, false, false, true, true, false, 10, 12, false, false},
    {4, kMax, true, true, false, true, true, true, true, 10, 12, false, false},
};

}  // namespace

// Searches the scene only while no live instance is registered. The result is null without an
// engine or an active component, and a component found this way may not have run Initialize yet.
QualitySettingsConfigurator* QualitySettingsConfigurator::Instance() {
  if (!instance) {
    if (host::Engine* engine = host::Engine::TryCurrent()) {
      instance = engine->GetScene().FindFirstActive<QualitySettingsConfigurator>();
    }
  }
  return instance.Get();
}

void QualitySettingsConfigurator::OnCreate() { Object().MarkPersistent(); }

void QualitySettingsConfigurator::OnDestroy() {
  // A component that is not the registered one leaves the registration alone when it goes.
  if (instance.Get() == this) instance = nullptr;
}

void QualitySettingsConfigurator::Initialize() {
  // A repeated call must not reset a resolution factor that SetQuality has stored since.
  if (initialized) return;
  resolutionMultiplier = 1.0f;
  instance = this;
  initialized = true;
}

void QualitySettingsConfigurator::DetectQuality() {
  resolutionMultiplier = 1.0f;
  // In test mode only the factor is reset; no preset is applied and no event is raised.
  if (!testModeEnable) SetQuality(QualitySelector::QualityAndroidBase, 1.0f);
}

void QualitySettingsConfigurator::ToggleRim(bool option) {
  if (option) {
    host::QualitySettings::EnableKeyword("USE_RIM_ON");
    host::QualitySettings::DisableKeyword("USE_RIM_OFF");
  } else {
    host::QualitySettings::EnableKeyword("USE_RIM_OFF");
    host::QualitySettings::DisableKeyword("USE_RIM_ON");
  }
}

void QualitySettingsConfigurator::SetQuality(QualitySelector quality, float multiplier) {
  Quality = quality;
  resolutionMultiplier = multiplier;
  // Lifts the shader limit first, so a selector outside the table ends with no cap and otherwise
  // keeps the earlier settings.
  host::QualitySettings::SetGlobalMaximumShaderLevel(kMaximumShaderLevel);
  if (unSupported) {
    host::QualitySettings::SetGlobalMaximumShaderLevel(100);
    host::QualitySettings::SetQualityLevel(0, true);
    ToggleRim(false);
    MaxNumberOfSlavesInCity = 0;
    MaxNumberOfFightersInCity = 0;
    UseRTAntialiasing = UseMSAA = UseFXAA = UseHDR = UseDOF = UseBeautify = false;
    UseUnlitForScenario = true;
    // Replaces the factor the caller passed in.
    resolutionMultiplier = HALF_RESOLUTION_MULTIPLIER;
  } else if (const auto row = static_cast<size_t>(quality); static_cast<int32_t>(quality) >= 0 && row < std::size(kPresets)) {
    // The selector's value is the row index: QualityAndroidBase is 1, so it takes the second row,
    // with level 2, shader limit 550 and HDR on.
    const Preset& preset = kPresets[row];
    host::QualitySettings::SetQualityLevel(preset.level, true);
    host::QualitySettings::SetGlobalMaximumShaderLevel(preset.shaderLimit);
    ToggleRim(preset.rim);
    UseRTAntialiasing = preset.rtaa;
    UseMSAA = preset.msaa;
    UseFXAA = preset.fxaa;
    UseHDR = preset.hdr;
    UseDOF = preset.dof;
    UseBeautify = preset.beautify;
    MaxNumberOfSlavesInCity = preset.slaves;
    MaxNumberOfFightersInCity = preset.fighters;
    UseUnlitForScenario = preset.unlit;
    if (preset.halfTextures) host::QualitySettings::SetMasterTextureLimit(1);
  }
  // Raised last, in every case, so subscribers read fields that are already updated.
  onQualityChange_.Raise(*this);
}

// Leaves the stored factor untouched. On a screen 2400 wide, a factor of 0.3 gives 720, which is
// under 960, so the result is 960 / 2400 = 0.4. A screen narrower than 960 gets a factor above 1.
float QualitySettingsConfigurator::ClampResolutionMultiplier() const {
  const float screenWidth = static_cast<float>(host::Screen::Width());
  const float width = screenWidth * resolutionMultiplier;
  // multiplier * 960 / (width * multiplier), written so that a zero multiplier is no 0 / 0.
  if (width < MIN_HORIZONTAL_RESOLUTION) return MIN_HORIZONTAL_RESOLUTION / screenWidth;
  if (width > MAX_HORIZONTAL_RESOLUTION) return MAX_HORIZONTAL_RESOLUTION / width;
  return resolutionMultiplier;
}

// Reduces the factor to three steps: 0.5 gives 0, 0.75 gives 1 and 1.0 gives 2. The bounds 0.6 and
// 0.8 themselves fall in the middle step.
int QualitySettingsConfigurator::ConvertCurrentResolutionMultiplierToSavable() const {
  if (resolutionMultiplier < 0.6f) return 0;
  if (resolutionMultiplier > 0.8f) return 2;
  return 1;
}

}  // namespace Kovra::Utils::X4523
