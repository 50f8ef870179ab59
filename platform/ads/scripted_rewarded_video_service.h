/*
 * Records what the game asks of a rewarded-video service and raises an event only when the test
 * calls for it. Showing a video just counts, even while none is available, so the test must raise
 * the opening, the reward, the close or a failure itself.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/ads/rewarded_video_service.h"

namespace platform {

// The test fake: answers availability as told, counts its calls and raises the events
// the test asks for, in the order it asks.
class ScriptedRewardedVideoService : public IRewardedVideoService {
 public:
  void Start(const std::string& appKey) override { startedWithKey = appKey; }
  void OnAppStart() override { ++appStarts; }
  // Each call is kept in order, so a pause and a resume leave true, false.
  void OnPause(bool paused) override { pauses.push_back(paused); }
  void LoadRewardedVideo() override { ++loads; }
  bool IsRewardedVideoAvailable() const override { return available; }
  void ShowRewardedVideo() override { ++shows; }
  void SetListener(RewardedVideoListener newListener) override { listener = std::move(newListener); }

  void SetAvailable(bool value) {
    // Stored before the listener is told, so a listener that asks back gets the new value. Writing
    // the field directly tells nobody.
    available = value;
    if (listener.availabilityChanged) listener.availabilityChanged(value);
  }
  void Opened() const { Raise(listener.opened); }
  void Closed() const { Raise(listener.closed); }
  void Started() const { Raise(listener.started); }
  void Ended() const { Raise(listener.ended); }
  void Rewarded(const std::string& placement = "DefaultRewardedVideo") const {
    if (listener.rewarded) listener.rewarded(placement);
  }
  void ShowFailed(int32_t code, const std::string& description) const {
    if (listener.showFailed) listener.showFailed(code, description);
  }

  bool available = false;
  std::string startedWithKey;
  int appStarts = 0;
  int loads = 0;
  int shows = 0;
  std::vector<bool> pauses;
  RewardedVideoListener listener;

 private:
  static void Raise(const std::function<void()>& event) {
    if (event) event();
  }
};

}  // namespace platform
