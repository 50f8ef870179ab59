/*
 * Keeps the latest sheet and notice for a view that polls the counters.
 */
#include "platform/native/stand_in_overlay.h"

#include <utility>

namespace platform {

StandInOverlay& StandInOverlay::Shared() {
  static StandInOverlay overlay;
  return overlay;
}

void StandInOverlay::ShowSheet(Sheet sheet) {
  sheet_ = std::move(sheet);
  ++revision_;
}

void StandInOverlay::CloseSheet() {
  if (!sheet_) return;
  sheet_.reset();
  ++revision_;
}

void StandInOverlay::ShowNotice(std::string text) {
  notice_ = std::move(text);
  // Counted apart, so the same text given twice still registers as new.
  ++notices_;
  ++revision_;
}

}  // namespace platform
