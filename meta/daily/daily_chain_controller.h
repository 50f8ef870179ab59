#pragma once

#include "core/singletons/singo.h"

// The five-day daily reward chain. Stand-in until the chain is built: no reward is ever
// due, so its popup never shows.
class DailyChainController : public Singo<DailyChainController> {
 public:
  void TryShowPopup(bool& popupShowed) { popupShowed = false; }
};
