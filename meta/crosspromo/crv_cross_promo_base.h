#pragma once

#include <string>
#include <string_view>

// The front of the publisher's cross-promotion. Stand-in until the front is built: it
// records the shows asked for and logs them.
class CRVCrossPromoBase {
 public:
  CRVCrossPromoBase() = delete;
  static void Show(std::string_view bundleId);
  static int ShowCount();
};
