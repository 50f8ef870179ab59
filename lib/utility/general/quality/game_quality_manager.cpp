/*
 * Grades the device and sets the host's quality level and frame rate to match. Classify takes one
 * snapshot of device facts, derives memory, size and processor classes from it, then a performance
 * type, and finally applies the quality that type calls for. The order matters, because later
 * steps read members that earlier ones wrote. A device model listed in DeviceConfig overrides the
 * grading by hardware. Facts that cannot be read fall back to defaults, so classification still
 * reaches a result.
 */
#include "lib/utility/general/quality/game_quality_manager.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <thread>

#include "host/device/device.h"
#include "host/device/screen.h"
#include "host/render/quality_settings.h"
#include "host/resources/resources.h"
#include "lib/utility/general/errors/text_pieces.h"

namespace Kovra::Utils::X32556 {
namespace {

// Takes the first line that starts with "model name", so the separate "model" line is not mistaken
// for it. Without such a line, or without the file, the result is empty and ComputeProcessorSpeed
// uses its fallback speed.
std::string CpuModelName() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) == 0) {
      const size_t colon = line.find(':');
      if (colon != std::string::npos) return Trim(line.substr(colon + 1));
    }
  }
  return {};
}

// Separates absent from malformed: a missing key gives an empty list, while a value that is not an
// array, or an item that is not an object, gives nullopt. Missing Name or Model fields become
// empty strings.
std::optional<std::vector<DeviceDetail>> DetailsFrom(const nlohmann::json& json, const char* key) {
  const auto list = json.find(key);
  if (list == json.end()) return std::vector<DeviceDetail>{};
  if (!list->is_array()) return std::nullopt;
  std::vector<DeviceDetail> details;
  for (const nlohmann::json& item : *list) {
    if (!item.is_object()) return std::nullopt;
    DeviceDetail detail;
    detail.Name = item.value("Name", std::string());
    detail.Model = item.value("Model", std::string());
    details.push_back(std::move(detail));
  }
  return details;
}

// Rounds to one decimal with halves to the even neighbour.
float RoundToTenth(float value) { return std::nearbyint(value * 10.0f) / 10.0f; }

}  // namespace

DeviceFacts DeviceFacts::OfThisMachine() {
  DeviceFacts facts;
  facts.screenWidth = host::Screen::Width();
  facts.screenHeight = host::Screen::Height();
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // sysconf answers -1 when it cannot tell, in which case the memory keeps its default. The
  // product is formed in long long before dividing: 2,000,000 pages of 4096 bytes are
  // 8,192,000,000 bytes, giving 7812 MB after truncation.
  if (pages > 0 && pageSize > 0) {
    facts.systemMemoryMB = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  }
  // hardware_concurrency may return 0 when the count is unknown; SetPerfromanceTypeAndroid then
  // grades an unlisted device as low performance.
  facts.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  facts.processorDescription = CpuModelName();
  facts.deviceModel = host::Device::Model();
  return facts;
}

std::optional<EngineDeviceConfig> EngineDeviceConfig::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) return std::nullopt;
  EngineDeviceConfig config;
  // Pairs each JSON key with the member it fills, so a new list needs just one more row. The
  // pointers refer to the local config and are used only before it is returned.
  const std::pair<const char*, std::vector<DeviceDetail>*> lists[] = {
      {"iPhoneLowPerformance", &config.iPhoneLowPerformance},
      {"iPhoneMediumPerformance", &config.iPhoneMediumPerformance},
      {"iPhoneHighPerformance", &config.iPhoneHighPerformance},
      {"AndroidLowPerformance", &config.AndroidLowPerformance},
      {"AndroidMediumPerformance", &config.AndroidMediumPerformance},
      {"AndroidHighPerformance", &config.AndroidHighPerformance}};
  for (const auto& [key, target] : lists) {
    std::optional<std::vector<DeviceDetail>> details = DetailsFrom(json, key);
    // One malformed list rejects the whole configuration, so a partly filled one is never
    // returned.
    if (!details) return std::nullopt;
    *target = std::move(*details);
  }
  return config;
}

void DeviceConfig::LoadConfig() {
  // Cleared first, so a missing or unreadable resource leaves no configuration instead of the one
  // loaded before.
  _config.reset();
  if (!host::Resources::Exists(ConfigPathWithoutExtension())) return;
  if (std::optional<nlohmann::json> json = host::Resources::LoadJson(ConfigPathWithoutExtension())) {
    _config = EngineDeviceConfig::FromJson(*json);
  }
}

bool DeviceConfig::TryGetPerformanceTypeByDeviceModel(const std::string& deviceModel,
                                                      EDevicePerformanceType& performanceType) const {
  // Written even when the answer is false, so callers must assign their own value after a miss, as
  // both performance setters do.
  performanceType = EDevicePerformanceType::HighPerformance;
  // Every model text contains the empty one: a device that names no model matches nothing.
  if (!_config || deviceModel.empty()) return false;
  const std::pair<const std::vector<DeviceDetail>*, EDevicePerformanceType> lists[] = {
      {&_config->AndroidHighPerformance, EDevicePerformanceType::HighPerformance},
      {&_config->AndroidMediumPerformance, EDevicePerformanceType::MediumPerformance},
      {&_config->AndroidLowPerformance, EDevicePerformanceType::LowPerformance}};
  // Lists are searched from high to low and the first hit wins, so a model present in two lists
  // gets the better grade.
  for (const auto& [list, type] : lists) {
    for (const DeviceDetail& detail : *list) {
      // The listed text must contain the device's text, not the reverse: device "AB-12" matches
      // the entry "AB-123", but device "AB-123" does not match the entry "AB-12".
      if (detail.Model.find(deviceModel) != std::string::npos) {
        performanceType = type;
        return true;
      }
    }
  }
  return false;
}

// Everything below works from this one snapshot. SetMemoryType has to precede SetPerformanceType,
// which may grade by the memory class, and SetGameQuality has to follow it. Call this before
// IsTablet, which reads the aspect ratio and the shorter side computed here.
void GameQualityManager::Classify() {
  facts_ = deviceFacts();
  m_aspectRatio = facts_.screenHeight != 0
                      ? static_cast<float>(facts_.screenWidth) / static_cast<float>(facts_.screenHeight)
                      : 0.0f;
  SetMemoryType();
  SetDeviceSize();
  SetProcessorType();
  SetPerformanceType();
  SetGameQuality();
  SetTargetFrameRate();
}

// A value equal to a limit falls in the class below it. The super-high test comes before the high
// one, because memory above the larger limit also exceeds the smaller.
void GameQualityManager::SetMemoryType() {
  const int memory = facts_.systemMemoryMB;
  if (memory <= m_LowMemoryRequiredLimitMBAndroid) {
    m_eDeviceMemoryType = EDeviceMemoryType::LowMemory;
  } else if (memory > m_SuperHighMemoryRequiredLimitMBAndroid) {
    m_eDeviceMemoryType = EDeviceMemoryType::SuperHighMemory;
  } else if (memory > m_HighMemoryRequiredLimitMBAndroid) {
    m_eDeviceMemoryType = EDeviceMemoryType::HighMemory;
  } else {
    m_eDeviceMemoryType = EDeviceMemoryType::MediumMemory;
  }
}

float GameQualityManager::GetScreenDPI() {
  m_bDPIAvailable = true;
  // A density under 25 is taken as unknown: 24 yields the default and clears m_bDPIAvailable, 25
  // is used as it is.
  if (facts_.screenDpi < 25.0f) {
    m_bDPIAvailable = false;
    return m_DefaultDPIIfUnknown;
  }
  return facts_.screenDpi;
}

void GameQualityManager::SetDeviceSize() {
  const long long w = facts_.screenWidth;
  const long long h = facts_.screenHeight;
  // Squares are summed in long long and rooted in double, so large screens do not overflow. With
  // 1080 by 1920 pixels at 400 dpi, the diagonal is about 2203 pixels, or 5.5 inches after
  // rounding.
  const float diagonalPixels = static_cast<float>(std::sqrt(static_cast<double>(w * w + h * h)));
  const float dpi = GetScreenDPI();
  // This is the shorter side in inches, whichever way the screen is turned: 1080 pixels at 400 dpi
  // give 2.7. IsTablet compares it with its thresholds.
  m_fPSINETScore = static_cast<float>(std::min(w, h)) / GetScreenDPI();
  m_diagonalInches = RoundToTenth(diagonalPixels / dpi);
  if (m_diagonalInches <= m_SmallDiagonalInchesAndroid) {
    m_eDeviceSize = EDeviceSize::Small;
  } else if (m_diagonalInches >= m_LargeDiagonalInchesAndroid) {
    m_eDeviceSize = EDeviceSize::Large;
  } else {
    m_eDeviceSize = EDeviceSize::Medium;
  }
}

// Reads the speed from the text after the first "@". For "CPU @ 2.40GHz" that piece is lowered to
// " 2.40ghz", cut before "ghz" and trimmed to "2.40", giving 2.4. A speed written in MHz is not
// recognised and takes the fallback.
void GameQualityManager::ComputeProcessorSpeed() {
  m_bProcSpeedAvailable = true;
  bool parsed = false;
  const std::vector<std::string> pieces = SplitAll(facts_.processorDescription, "@");
  if (pieces.size() >= 2) {
    std::string speed = pieces[1];
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(speed.begin(), speed.end(), speed.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t ghz = speed.find("ghz");
    if (ghz != std::string::npos) {
      const std::string number = Trim(speed.substr(0, ghz));
      float value = 0.0f;
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      // from_chars accepts a numeric prefix, so the end check is what rejects text such as "2.4x".
      // It also skips no leading blanks, hence the trim above.
      if (error == std::errc() && end == number.data() + number.size() && !number.empty()) {
        m_fProcSpeed = value;
        parsed = true;
      }
    }
  }
  if (!parsed) {
    // Just above the slow limit, so an unknown speed does not by itself make the processor slow.
    m_fProcSpeed = m_SlowProcessorRequiredSpeedLimit + 0.01f;
    m_bProcSpeedAvailable = false;
  }
}

void GameQualityManager::SetProcessorType() {
  ComputeProcessorSpeed();
  const int count = facts_.processorCount;
  // The core count decides first; speed only matters for counts strictly between the slow and fast
  // limits.
  if (count <= m_SlowProcessorCount) {
    m_eDeviceProcessorType = EDeviceProcessorType::SlowProcessor;
  } else if (count >= m_FastProcessorCount) {
    m_eDeviceProcessorType = EDeviceProcessorType::FastProcessor;
  } else if (m_fProcSpeed <= m_SlowProcessorRequiredSpeedLimit) {
    m_eDeviceProcessorType = EDeviceProcessorType::SlowProcessor;
  } else if (m_fProcSpeed >= m_FastProcessorRequiredSpeedLimit) {
    m_eDeviceProcessorType = EDeviceProcessorType::FastProcessor;
  } else {
    m_eDeviceProcessorType = EDeviceProcessorType::MediumProcessor;
  }
}

namespace {

EDevicePerformanceType FromMemory(EDeviceMemoryType memory) {
  switch (memory) {
    case EDeviceMemoryType::SuperHighMemory: return EDevicePerformanceType::SuperHighPerformance;
    case EDeviceMemoryType::HighMemory: return EDevicePerformanceType::HighPerformance;
    case EDeviceMemoryType::MediumMemory: return EDevicePerformanceType::MediumPerformance;
    case EDeviceMemoryType::LowMemory: return EDevicePerformanceType::LowPerformance;
  }
  // Reached only by a value outside the enumerators, which gets the lowest grade.
  return EDevicePerformanceType::LowPerformance;
}

}  // namespace

void GameQualityManager::SetPerfromanceTypeAndroid() {
  if (DeviceConfig::Instance().TryGetPerformanceTypeByDeviceModel(facts_.deviceModel, m_eDevicePerformanceType)) {
    return;
  }
  const int count = facts_.processorCount;
  // For unlisted models, two cores or fewer mean low and five or more mean high, whatever the
  // memory. Only three or four cores defer to the memory class, the one path here that can yield
  // the super-high grade.
  if (count <= 2) {
    m_eDevicePerformanceType = EDevicePerformanceType::LowPerformance;
  } else if (count >= 5) {
    m_eDevicePerformanceType = EDevicePerformanceType::HighPerformance;
  } else {
    m_eDevicePerformanceType = FromMemory(m_eDeviceMemoryType);
  }
}

void GameQualityManager::SetPerformanceTypeIPhone() {
  if (DeviceConfig::Instance().TryGetPerformanceTypeByDeviceModel(facts_.deviceModel, m_eDevicePerformanceType)) {
    return;
  }
  m_eDevicePerformanceType = FromMemory(m_eDeviceMemoryType);
}

// The arguments are ignored; only the performance type counts. Super-high and high share the host
// level "High" and differ just in m_eCurrentQuality.
void GameQualityManager::SetGameQuality(int, int, bool, bool, bool) {
  switch (m_eDevicePerformanceType) {
    case EDevicePerformanceType::SuperHighPerformance:
      SetQualityLevelByName("High");
      m_eCurrentQuality = EGameQuality::eSuperHighQuality;
      m_eDeviceDefinitionType = EDeviceDefinitionType::HD;
      break;
    case EDevicePerformanceType::HighPerformance:
      SetQualityLevelByName("High");
      m_eCurrentQuality = EGameQuality::eHighQuality;
      m_eDeviceDefinitionType = EDeviceDefinitionType::HD;
      break;
    case EDevicePerformanceType::LowPerformance:
      SetQualityLevelByName("Low");
      m_eCurrentQuality = EGameQuality::eLowQuality;
      m_eDeviceDefinitionType = EDeviceDefinitionType::LD;
      break;
    default:
      SetQualityLevelByName("Medium");
      m_eCurrentQuality = EGameQuality::eMidQuality;
      m_eDeviceDefinitionType = EDeviceDefinitionType::SD;
      break;
  }
}

void GameQualityManager::SetQualityLevelByName(const std::string& name) {
  const std::string platformName = GetPlatformQualityLevelName(name);
  const auto& names = host::QualitySettings::Names();
  const auto found = std::find(names.begin(), names.end(), platformName);
  // A name the host does not list leaves its level unchanged, though SetGameQuality still records
  // the quality it chose.
  if (found == names.end()) return;
  const int index = static_cast<int>(found - names.begin());
  // The host is called only when the level really changes.
  if (index != host::QualitySettings::QualityLevel()) host::QualitySettings::SetQualityLevel(index, true);
}

// The target is 30 for every performance grade.
void GameQualityManager::SetTargetFrameRate() { host::QualitySettings::SetTargetFrameRate(30); }

bool GameQualityManager::IsTablet() const {
  const float shorter = m_fPSINETScore;
  switch (facts_.platform) {
    // The ratio is width over height, so a 2048 by 1536 screen gives 1.33 and counts as a tablet
    // even when its shorter side is under the threshold.
    case DevicePlatform::IPhone: return m_aspectRatio < 1.5f || shorter > m_PsinetTabletThreshold;
    case DevicePlatform::WindowsEditor: return shorter > m_PsinetTabletEditorDebugThreshold;
    default: return shorter > m_PsinetTabletThreshold;
  }
}

}  // namespace Kovra::Utils::X32556
