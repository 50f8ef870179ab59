#pragma once

#include <string>
#include <string_view>

#include "host/scene/component.h"

// Starts the ad-mediation service with the application key before its first frame.
class AutoAdsManager : public host::Component {
 public:
  static constexpr std::string_view SettingsResource = "settings/AdsSettings";

  // Identifies the app to the service (8 lowercase hexadecimal characters); read from
  // the ads settings resource when present.
  std::string appKey;

 protected:
  void OnCreate() override;
  void OnStart() override;
};
