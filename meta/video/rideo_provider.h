#pragma once

#include <vector>

#include "meta/video/ads_provider_base.h"

// The one front of every rewarded video: it asks its providers for availability, shows
// the first one's video and relays their results.
class RideoProvider : public AdsProviderBase {
 public:
  static constexpr float TouchOffSeconds = 0.5f;

  static RideoProvider& Instance();

  // Registers the providers once; a second call adds nothing.
  void Initialize() override;
  bool IsVideoAvailable() override;
  // Switches touch input off for the first half second of every video.
  void ShowRewardedVideo() override;
  void Fetch() override;

 private:
  RideoProvider();
  void relayWatched() { videoWatched.Raise(); }
  void relayNotWatched() { videoNotWatched.Raise(); }

  std::vector<IAdsProvider*> providers;
};
