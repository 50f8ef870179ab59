#pragma once

#include <cstdint>
#include <string>

#include "meta/video/ads_provider_base.h"

// The provider over the ad-mediation service. Each shown video gives exactly one result:
// watched once the reward and the close have both come (or a second after a reward whose
// close never comes), not watched when the show fails or the video closes and no reward
// follows within that second. Events of an earlier video that arrive after the next one
// opened are ignored.
class MediationAdsProvider : public AdsProviderBase {
 public:
  static constexpr float WAIT_SECURITY_REWARD = 1.0f;

  static MediationAdsProvider& Instance();

  // Subscribes to the service's rewarded-video events.
  void Initialize() override;
  bool IsVideoAvailable() override;
  void ShowRewardedVideo() override;
  // The service loads its videos by itself.
  void Fetch() override {}

 private:
  MediationAdsProvider() = default;

  void onOpened();
  void onClosed();
  void onRewarded();
  void onShowFailed(int32_t code, const std::string& description);
  void finish(bool watched, uint64_t video);

  bool videoRewared = false;
  bool videoClosed = false;
  uint64_t currentVideo = 0;
  bool resultGiven = false;
  // Whether the service opened the video last asked for: a show that fails before opening
  // still owes that video its result.
  bool openedSinceShow = true;
};
