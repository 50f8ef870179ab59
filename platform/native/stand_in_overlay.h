#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What the phone's own screens would show over the game, as the desktop stand-ins have
// it drawn: a sheet (the game services' leaderboard or achievements) until the player
// closes it, or a short notice (an address being opened) that goes by itself.
class StandInOverlay {
 public:
  struct Sheet {
    std::string title;
    std::string body;  // lines apart by line feeds
  };

  static StandInOverlay& Shared();

  void ShowSheet(Sheet sheet);
  void CloseSheet();
  void ShowNotice(std::string text);

  const std::optional<Sheet>& CurrentSheet() const { return sheet_; }
  const std::string& Notice() const { return notice_; }
  // Changes with every sheet, close and notice, for the view that draws them.
  uint64_t Revision() const { return revision_; }
  // How many notices were given.
  uint64_t Notices() const { return notices_; }

 private:
  std::optional<Sheet> sheet_;
  std::string notice_;
  uint64_t revision_ = 0;
  uint64_t notices_ = 0;
};

}  // namespace platform
