#pragma once

#include <string>

#include "meta/video/i_ads_provider.h"

// A provider for a second video-ad service, kept as a stub and not registered.
class SecondVideoAdsProvider : public IAdsProvider {
 public:
  host::Event<>& VideoWatched() override { return videoWatched; }
  host::Event<>& VideoNotWatched() override { return videoNotWatched; }
  bool IsInitialized() const override { return initialized; }
  void Initialize() override { initialized = true; }
  bool IsVideoAvailable() override { return false; }
  void ShowRewardedVideo() override {}
  void Fetch() override {}

  // The service's game ids per phone platform; settings, unused while the stub is unregistered.
  std::string firstPlatformGameId;
  std::string secondPlatformGameId;

 private:
  host::Event<> videoWatched;
  host::Event<> videoNotWatched;
  bool initialized = false;
};
