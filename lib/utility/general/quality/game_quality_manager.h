#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/resources/resources.h"

#include "lib/utility/general/singletons/mono_singleton.h"

namespace Kovra::Utils::X32556 {

enum class EDeviceDefinitionType : int32_t { LD = 0, SD = 1, HD = 2 };
enum class EDeviceMemoryType : int32_t { LowMemory = 0, MediumMemory = 1, HighMemory = 2, SuperHighMemory = 3 };
enum class EDevicePerformanceType : int32_t {
  LowPerformance = 0, MediumPerformance = 1, HighPerformance = 2, SuperHighPerformance = 3,
};
enum class EDeviceProcessorType : int32_t { SlowProcessor = 0, MediumProcessor = 1, FastProcessor = 2 };
enum class EDeviceSize : int32_t { Small = 0, Medium = 1, Large = 2 };
enum class EGameQuality : int32_t { eLowQuality = 0, eMidQuality = 1, eHighQuality = 2, eSuperHighQuality = 3 };

enum class DevicePlatform { Android, IPhone, WindowsEditor, Other };

// What the device says about itself, read once when the classification runs.
struct DeviceFacts {
  int screenWidth = 0;
  int screenHeight = 0;
  float screenDpi = 0.0f;  // below 25: unknown
  int systemMemoryMB = 0;
  int processorCount = 0;
  std::string processorDescription;
  std::string deviceModel;
  DevicePlatform platform = DevicePlatform::Other;

  // This machine: the host's screen and device model, the system's memory and processors.
  static DeviceFacts OfThisMachine();
};

struct DeviceDetail {
  std::string Name;
  std::string Model;
};

// The device-model lists, a data asset authored outside the code.
struct EngineDeviceConfig {
  std::vector<DeviceDetail> iPhoneLowPerformance;
  std::vector<DeviceDetail> iPhoneMediumPerformance;
  std::vector<DeviceDetail> iPhoneHighPerformance;
  std::vector<DeviceDetail> AndroidLowPerformance;
  std::vector<DeviceDetail> AndroidMediumPerformance;
  std::vector<DeviceDetail> AndroidHighPerformance;

  // None when the JSON is not shaped like the asset.
  static std::optional<EngineDeviceConfig> FromJson(const nlohmann::json& json);
};

// A configuration asset of type V kept by the single instance K, loaded from
// "Config/<full name of V>" among the resources when K is first used.
template <class K, class V>
class ConfigPattern {
 public:
  static constexpr const char* kAssetFolder = "Assets";
  static constexpr const char* kResourceFolder = "Resources";
  static constexpr const char* kConfigFileFolder = "Config";
  static constexpr const char* kConfigFileExtension = ".asset";

  virtual ~ConfigPattern() = default;

  static K& Instance() {
    static K instance;
    return instance;
  }
  const std::optional<V>& Config() const { return _config; }

  static std::string ConfigPathWithoutExtension() { return ConvertPath(std::string(kConfigFileFolder) + "/" + FullTypeName<V>()); }
  static std::string ConfigPath() { return ConfigPathWithoutExtension() + kConfigFileExtension; }
  static std::string FullPath() { return ConvertPath(std::string(kAssetFolder) + "/" + kResourceFolder + "/" + ConfigPath()); }
  static std::string FullPathDirectoryOnly() {
    return ConvertPath(std::string(kAssetFolder) + "/" + kResourceFolder + "/" + kConfigFileFolder);
  }
  // Under the application's data folder, which for this host is the resources root.
  static std::string AbsoluteFullPath() {
    return (host::Resources::Root() / kResourceFolder / ConfigPath()).string();
  }
  static std::string ConvertPath(std::string path) {
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    return path;
  }

  virtual void LoadConfig() = 0;

 protected:
  std::optional<V> _config;
};

class DeviceConfig : public ConfigPattern<DeviceConfig, EngineDeviceConfig> {
 public:
  DeviceConfig() { LoadConfig(); }
  void LoadConfig() override;
  // The out value starts as HighPerformance; the Android lists are searched high, medium,
  // low for an entry whose model text contains the device's model.
  bool TryGetPerformanceTypeByDeviceModel(const std::string& deviceModel, EDevicePerformanceType& performanceType) const;
  // For tests and tools: use this asset instead of the loaded one.
  void SetConfig(std::optional<EngineDeviceConfig> config) { _config = std::move(config); }
};

// Classifies the device once when it starts (memory, screen, processor, performance),
// selects the engine quality level named after the tier with "Android" appended and a
// target frame rate of 30.
class GameQualityManager : public MonoSingleton<GameQualityManager> {
 public:
  // Tuning values from the scene data.
  int m_LowMemoryRequiredLimitMB = 0, m_HighMemoryRequiredLimitMB = 0, m_SuperHighMemoryRequiredLimitMB = 0;
  int m_LowMemoryRequiredLimitMBAndroid = 0, m_HighMemoryRequiredLimitMBAndroid = 0,
      m_SuperHighMemoryRequiredLimitMBAndroid = 0;
  float m_SmallDiagonalInches = 0, m_LargeDiagonalInches = 0;
  float m_SmallDiagonalInchesAndroid = 0, m_LargeDiagonalInchesAndroid = 0;
  float m_DefaultDPIIfUnknown = 0;
  float m_SlowProcessorRequiredSpeedLimit = 0, m_FastProcessorRequiredSpeedLimit = 0;
  int m_SlowProcessorCount = 0, m_FastProcessorCount = 0;
  float m_PsinetTabletThreshold = 0, m_PsinetTabletEditorDebugThreshold = 0;
  int m_maxMemoryThreshold = 0, m_dwellerMemoryCost = 0, m_roomMemoryCost = 0;

  // Where the device facts come from; this machine unless replaced (tests, tools).
  std::function<DeviceFacts()> deviceFacts = &DeviceFacts::OfThisMachine;

  void Classify();
  void SetMemoryType();
  void SetDeviceSize();
  void SetProcessorType();
  void ComputeProcessorSpeed();
  void SetPerformanceType() { SetPerfromanceTypeAndroid(); }
  void SetPerfromanceTypeAndroid();
  void SetPerformanceTypeIPhone();
  void SetPerfromanceTypeStandalone() { m_eDevicePerformanceType = EDevicePerformanceType::SuperHighPerformance; }
  void SetGameQuality(int dwellersQuantity = 0, int roomTypesQuantity = 0, bool hasDog = false, bool hasCat = false,
                      bool hasMacaw = false);
  void SetQualityLevelByName(const std::string& name);
  static std::string GetPlatformQualityLevelName(const std::string& name) { return name + "Android"; }
  void SetTargetFrameRate();
  float GetZoomMinFar() const { return IsTablet() ? 1.05f : 1.0f; }
  float GetScreenDPI();
  int GetLowMemoryRequiredLimitMB() const { return LowMemoryRequiredLimitMBAndroid(); }
  int GetHighMemoryRequiredLimitMB() const { return HighMemoryRequiredLimitMBAndroid(); }
  int GetSuperHighMemoryRequiredLimitMB() const { return SuperHighMemoryRequiredLimitMBAndroid(); }
  float GetSmallDiagonalInches() const { return m_SmallDiagonalInchesAndroid; }
  float GetLargeDiagonalInches() const { return m_LargeDiagonalInchesAndroid; }
  EDeviceSize GetDeviceSize() const { return m_eDeviceSize; }

  int LowMemoryRequiredLimitMB() const { return m_LowMemoryRequiredLimitMB; }
  int HighMemoryRequiredLimitMB() const { return m_HighMemoryRequiredLimitMB; }
  int SuperHighMemoryRequiredLimitMB() const { return m_SuperHighMemoryRequiredLimitMB; }
  int LowMemoryRequiredLimitMBAndroid() const { return m_LowMemoryRequiredLimitMBAndroid; }
  int HighMemoryRequiredLimitMBAndroid() const { return m_HighMemoryRequiredLimitMBAndroid; }
  int SuperHighMemoryRequiredLimitMBAndroid() const { return m_SuperHighMemoryRequiredLimitMBAndroid; }
  // What the device says now, not what the classification read.
  int ScreenWidth() const { return deviceFacts().screenWidth; }
  int ScreenHeight() const { return deviceFacts().screenHeight; }
  float ScreenDpi() const { return deviceFacts().screenDpi; }
  int SystemMemorySize() const { return deviceFacts().systemMemoryMB; }
  int ProcessorCount() const { return deviceFacts().processorCount; }
  int MaxMemoryThreshold() const { return m_maxMemoryThreshold; }
  int DwellerMemoryCost() const { return m_dwellerMemoryCost; }
  int RoomMemoryCost() const { return m_roomMemoryCost; }

  bool IsTablet() const;
  bool IsWide() const { return m_aspectRatio >= 1.7777778f; }
  float PSINETScore() const { return m_fPSINETScore; }
  float DiagonalInches() const { return m_diagonalInches; }
  bool IsDPIAvailable() const { return m_bDPIAvailable; }
  EDeviceMemoryType DeviceMemoryType() const { return m_eDeviceMemoryType; }
  EDeviceProcessorType DeviceProcessorType() const { return m_eDeviceProcessorType; }
  EDevicePerformanceType DevicePerformanceType() const { return m_eDevicePerformanceType; }
  EDeviceDefinitionType DeviceDefinitionType() const { return m_eDeviceDefinitionType; }
  void SetDeviceDefinitionType(EDeviceDefinitionType type) { m_eDeviceDefinitionType = type; }
  float ProcessorSpeed() const { return m_fProcSpeed; }
  bool IsProcSpeedAvailable() const { return m_bProcSpeedAvailable; }
  EGameQuality CurrentQuality() const { return m_eCurrentQuality; }
  const DeviceFacts& Facts() const { return facts_; }

  void ImportData() {}

 protected:
  void OnStart() override { Classify(); }
  void DoOnDestroy() override {}

 private:
  DeviceFacts facts_;
  float m_fPSINETScore = 0;
  float m_diagonalInches = 0;
  float m_aspectRatio = 0;
  EDeviceSize m_eDeviceSize = EDeviceSize::Small;
  EDeviceDefinitionType m_eDeviceDefinitionType = EDeviceDefinitionType::HD;
  bool m_bDPIAvailable = false;
  EDeviceMemoryType m_eDeviceMemoryType = EDeviceMemoryType::HighMemory;
  EDeviceProcessorType m_eDeviceProcessorType = EDeviceProcessorType::FastProcessor;
  EDevicePerformanceType m_eDevicePerformanceType = EDevicePerformanceType::HighPerformance;
  float m_fProcSpeed = 0;
  bool m_bProcSpeedAvailable = false;
  EGameQuality m_eCurrentQuality = EGameQuality::eHighQuality;
};

}  // namespace Kovra::Utils::X32556
