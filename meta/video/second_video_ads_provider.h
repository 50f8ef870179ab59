#pragma once

#include <string>

#include "meta/video/ads_provider_base.h"

// A provider for a second video-ad service, kept as a stub and not registered.
class SecondVideoAdsProvider : public AdsProviderBase {
 public:
  void Initialize() override { initialized = true; }
  bool IsVideoAvailable() override { return false; }
  void ShowRewardedVideo() override {}
  void Fetch() override {}

  // The service's game ids per phone platform; settings, unused while the stub is unregistered.
  std::string firstPlatformGameId;
  std::string secondPlatformGameId;
};
