#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The project's sorting layers: renderers name a layer by its id, and layers draw in rank
// order, lowest first. The ids are opaque numbers the scene data uses; the table says
// which layer each one is and where it sits.
class SortingLayers {
 public:
  struct Layer {
    int32_t id;
    std::string name;
    int rank;
  };

  static constexpr int32_t kDefault = 0;
  static constexpr int32_t kBackground = -1514215513;
  static constexpr int32_t kOverPlayer = 1387421781;
  // Dims the screen under the pause panel; the coin counter lives on it too.
  static constexpr int32_t kPauseDimming = 1040659105;
  // Popups and the dimming behind them.
  static constexpr int32_t kPopupDimming = -995258017;
  static constexpr int32_t kPopupEffects = -526019511;
  static constexpr int32_t kAbovePopup = 968085729;

  // An unknown id ranks as the default layer (with one warning per id), so a typo in
  // scene data draws in the middle instead of vanishing.
  static int RankOf(int32_t id);
  static bool IsKnown(int32_t id);
  static std::string_view NameOf(int32_t id);
  // The id of a layer by name; the default layer's id for an unknown name (with a warning).
  static int32_t IdOf(std::string_view name);
  // Adds a layer or moves an existing one.
  static void Define(int32_t id, std::string name, int rank);
  static const std::vector<Layer>& All();
};

}  // namespace host
