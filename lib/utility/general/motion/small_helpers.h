#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "host/errors/exceptions.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"

namespace Kovra::Utils::X32556 {

// Thousands grouping of integers for display.
class NumberSpacing {
 public:
  // Below 1000 the plain number; otherwise three groups of three, the two spaces always
  // written and any digits beyond nine in the first group: 1234 gives " 1 234".
  static std::string AddSpaceBetweenThousand(int32_t value);
  // "1,234,567", "-1,234", "999".
  static std::string AddCommaBetweenThousand(int32_t value);
};

// Reports when the renderer on its object comes into or leaves the main camera's view,
// judged once per frame by whether the object's position lies in the visible area.
class FrustumListener : public host::Component {
 public:
  std::function<void()> OnBecameVisibleAction;
  std::function<void()> OnBecameInvisibleAction;

  bool IsVisible() const { return visible_; }

 protected:
  void OnLateUpdate() override;

 private:
  bool visible_ = false;
};

}  // namespace Kovra::Utils::X32556

namespace Kovra::Utils {

// Yard, foot and metre conversions; input speeds in yards per second.
class UnitConvertor {
 public:
  static constexpr float kYardsPerSecondToMPH = 2.0454545f;
  static constexpr float kYardsPerSecondToKPH = 3.29184f;
  static constexpr float kYardsToFeet = 3.0f;
  static constexpr float kYardsToMeters = 0.9144f;
  static constexpr float kFeetToYards = 0.33333334f;

  static int32_t ToKPH(float speed);
  static int32_t ToMPH(float speed);
  static float MPHToYardsPerSecond(float mph) { return mph / kYardsPerSecondToMPH; }
  static float KPHToYardsPerSecond(float kph) { return kph / kYardsPerSecondToKPH; }
  static float ToMeters(float yards) { return yards * kYardsToMeters; }
  static float ToFeet(float yards) { return yards * kYardsToFeet; }
  static float FeetToYards(float feet) { return feet * kFeetToYards; }
  // 0.256 gives "26%".
  static std::string ToPercentageString(float ratio);
  // Whole megabytes rounded up: 1 byte gives "1MB", 0 gives "0MB".
  static std::string ToDataSizeString(int64_t bytes);

  // Halves go to the even neighbour; a value beyond the int range saturates and NaN is 0.
  static int32_t RoundToEvenInt(float value);
};

}  // namespace Kovra::Utils

namespace Kovra::Utils::X4523 {

// Writes a 3D vector as a JSON object; reading is not supported.
class Vector3Converter {
 public:
  template <class T>
  static constexpr bool CanConvert() {
    return std::is_same_v<T, host::Vec3>;
  }
  static constexpr bool CanRead() { return false; }
  static void WriteJson(nlohmann::ordered_json& writer, const host::Vec3& value);
  [[noreturn]] static host::Vec3 ReadJson(const nlohmann::ordered_json& reader);
};

}  // namespace Kovra::Utils::X4523

namespace Kovra::Attributex {

// Names the fields an editor tool consults to hide or grey out the annotated field.
struct ConditionalHideAttribute {
  explicit ConditionalHideAttribute(std::string conditionalSourceField, bool hideInEditor = false)
      : ConditionalSourceField(std::move(conditionalSourceField)), HideInEditor(hideInEditor) {}
  ConditionalHideAttribute(std::string conditionalSourceField, std::string conditionalSourceField2, bool hideInEditor)
      : ConditionalSourceField(std::move(conditionalSourceField)),
        ConditionalSourceField2(std::move(conditionalSourceField2)),
        HideInEditor(hideInEditor) {}
  ConditionalHideAttribute(std::string conditionalSourceField, int32_t conditionalSourceFieldInt, bool hideInEditor)
      : ConditionalSourceField(std::move(conditionalSourceField)),
        ConditionalSourceFieldInt(conditionalSourceFieldInt),
        HideInEditor(hideInEditor) {}

  std::string ConditionalSourceField;
  std::string ConditionalSourceField2;
  int32_t ConditionalSourceFieldInt = -1;
  bool HideInEditor = false;
};

struct Export {
  Export(std::string id, std::string fileOutput) : m_id(std::move(id)), m_fileOutput(std::move(fileOutput)) {}
  std::string m_id;
  std::string m_fileOutput;
};

}  // namespace Kovra::Attributex

namespace Kovra::Utils::XTask {

// Base of entities that run tasks.
class AbstractEntity : public host::Component {
 public:
  virtual int32_t GetMaxActivesTasks() const = 0;
  virtual std::string GetId() const = 0;
};

}  // namespace Kovra::Utils::XTask

namespace TansyTools::Utils {

class PathUtil {
 public:
  // None for no paths; otherwise the paths joined in turn, a following absolute path
  // starting over.
  static std::optional<std::string> Combine(std::span<const std::string> paths);
  // None for an empty path; otherwise the path without the extension of its last part.
  static std::optional<std::string> RemoveExtension(std::string_view path);
};

}  // namespace TansyTools::Utils
