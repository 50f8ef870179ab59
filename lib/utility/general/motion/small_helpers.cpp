/*
 * Small independent helpers for number and unit text, view tracking, vector JSON and paths. Only
 * FrustumListener keeps state between calls; the unit functions that return whole speeds or
 * percentages share RoundToEvenInt.
 */
#include "lib/utility/general/motion/small_helpers.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "host/render/camera.h"
#include "host/render/renderer.h"

namespace Kovra::Utils::X32556 {

std::string NumberSpacing::AddSpaceBetweenThousand(int32_t value) {
  // Negative numbers leave here too, ungrouped. Below this line there are 4 to 10 digits, so
  // taking the last three is always possible.
  if (value < 1000) return std::to_string(value);
  const std::string digits = std::to_string(value);
  const size_t n = digits.size();
  const std::string last = digits.substr(n - 3);
  // 1234567 splits into 1, 234 and 567; 2147483647 into 2147, 483 and 647.
  const std::string middle = n > 6 ? digits.substr(n - 6, 3) : digits.substr(0, n - 3);
  const std::string first = n > 6 ? digits.substr(0, n - 6) : std::string();
  return first + " " + middle + " " + last;
}

std::string NumberSpacing::AddCommaBetweenThousand(int32_t value) {
  // Through 64 bits so that the smallest int has a magnitude too.
  const int64_t wide = value;
  const std::string digits = std::to_string(wide < 0 ? -wide : wide);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the count from it to the end is a multiple of three: in
    // 1234, before the 2. The test on i avoids a leading comma in 123456.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return wide < 0 ? "-" + grouped : grouped;
}

void FrustumListener::OnLateUpdate() {
  const host::Renderer* renderer = GetComponent<host::Renderer>();
  const host::Camera* camera = host::Camera::Main();
  bool visible = false;
  // A missing or inactive renderer, or no main camera, counts as out of view. Otherwise only x and
  // y of the position matter, edges included, not the object's size.
  if (renderer != nullptr && renderer->IsActiveAndEnabled() && camera != nullptr) {
    const host::Vec3 position = GetTransform().Position();
    const host::Rect view = camera->VisibleWorldRect();
    visible = position.x >= view.XMin() && position.x <= view.XMax() && position.y >= view.YMin() &&
              position.y <= view.YMax();
  }
  if (visible == visible_) return;
  // Stored before the callback runs, so IsVisible() already gives the new state inside it. As it
  // starts false, an object that begins out of view reports nothing.
  visible_ = visible;
  const std::function<void()>& action = visible ? OnBecameVisibleAction : OnBecameInvisibleAction;
  if (action) action();
}

}  // namespace Kovra::Utils::X32556

namespace Kovra::Utils {

int32_t UnitConvertor::RoundToEvenInt(float value) {
  if (std::isnan(value)) return 0;
  const float rounded = std::nearbyint(value);  // the default rounding mode sends halves to even
  // Casting an out-of-range float is undefined. The largest int has no exact float, so the upper
  // test uses 2147483648 with >=; the lower limit is exact and fits, hence <.
  if (rounded >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (rounded < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

int32_t UnitConvertor::ToKPH(float speed) { return RoundToEvenInt(speed * kYardsPerSecondToKPH); }
int32_t UnitConvertor::ToMPH(float speed) { return RoundToEvenInt(speed * kYardsPerSecondToMPH); }

std::string UnitConvertor::ToPercentageString(float ratio) {
  // A ratio of 0.125 becomes 12.5 and gives "12%"; ratios above 1 pass 100%.
  return std::to_string(RoundToEvenInt(ratio * 100.0f)) + "%";
}

std::string UnitConvertor::ToDataSizeString(int64_t bytes) {
  constexpr int64_t kMegabyte = 1048576;
  // Integer ceiling: no overflow near the top of the range, and -1 byte is 0, not -0.
  int64_t megabytes = bytes / kMegabyte;
  // Division truncates towards zero, which is already the ceiling for negative counts, so only a
  // positive remainder adds one: 1048577 bytes give 2MB.
  if (bytes % kMegabyte > 0) ++megabytes;
  return std::to_string(megabytes) + "MB";
}

}  // namespace Kovra::Utils

namespace Kovra::Utils::X4523 {

void Vector3Converter::WriteJson(nlohmann::ordered_json& writer, const host::Vec3& value) {
  // Replaces whatever the writer held; the ordered type keeps the keys as x, y, z.
  writer = nlohmann::ordered_json::object();
  writer["x"] = value.x;
  writer["y"] = value.y;
  writer["z"] = value.z;
}

host::Vec3 Vector3Converter::ReadJson(const nlohmann::ordered_json&) {
  throw System::NotImplementedException(
      "Unnecessary because CanRead is false. The type will skip the converter.");
}

}  // namespace Kovra::Utils::X4523

namespace TansyTools::Utils {

std::optional<std::string> PathUtil::Combine(std::span<const std::string> paths) {
  if (paths.empty()) return std::nullopt;
  std::filesystem::path combined = paths.front();
  for (size_t i = 1; i < paths.size(); ++i) combined /= paths[i];
  return combined.string();
}

std::optional<std::string> PathUtil::RemoveExtension(std::string_view path) {
  if (path.empty()) return std::nullopt;
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a directory, so "a.b/file" stays whole, while
  // "a.tar.gz" loses only ".gz".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(path);
  return std::string(path.substr(0, dot));
}

}  // namespace TansyTools::Utils
