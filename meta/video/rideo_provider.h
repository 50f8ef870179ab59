#pragma once

#include <cstdint>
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

  // The number of the last video shown through the front, and of the one whose result was
  // last relayed: a result is relayed once per shown video, and carries its show's number.
  uint64_t ShownVideo() const { return shownVideo; }
  uint64_t AnsweredVideo() const { return answeredVideo; }

 private:
  RideoProvider();
  void relayWatched() { relay(videoWatched); }
  void relayNotWatched() { relay(videoNotWatched); }
  void relay(host::Event<>& result);

  uint64_t shownVideo = 0;
  uint64_t answeredVideo = 0;

  std::vector<IAdsProvider*> providers;
};
