/*
 * Turns the ad service's separate opened, closed, rewarded and failed events into one result per
 * video. Opening a video gives it a new number and clears its flags; the other handlers then reach
 * finish, either at once or through a delayed call that carries the number. Initialize must run
 * first, since it connects the handlers to the service.
 */
#include "meta/video/mediation_ads_provider.h"

#include "characters/schedule/delayed_calls.h"
#include "host/log/log.h"
#include "platform/ads/rewarded_video_service.h"

MediationAdsProvider& MediationAdsProvider::Instance() {
  static MediationAdsProvider instance;
  return instance;
}

void MediationAdsProvider::Initialize() {
  platform::RewardedVideoListener listener;
  listener.opened = [this] { onOpened(); };
  listener.closed = [this] { onClosed(); };
  listener.rewarded = [this](const std::string&) { onRewarded(); };
  listener.showFailed = [this](int32_t code, const std::string& description) { onShowFailed(code, description); };
  platform::RewardedVideoService().SetListener(std::move(listener));
  initialized = true;
}

bool MediationAdsProvider::IsVideoAvailable() { return platform::RewardedVideoService().IsRewardedVideoAvailable(); }

void MediationAdsProvider::ShowRewardedVideo() {
  openedSinceShow = false;
  platform::RewardedVideoService().ShowRewardedVideo();
}

void MediationAdsProvider::onOpened() {
  openedSinceShow = true;
  ++currentVideo;
  videoRewared = false;
  videoClosed = false;
  resultGiven = false;
}

void MediationAdsProvider::onClosed() {
  videoClosed = true;
  if (videoRewared) {
    // The reward came first, so the result is complete; the delayed call left by onRewarded will
    // find resultGiven set.
    finish(true, currentVideo);
    return;
  }
  // A reward may still follow the close; without one the video was not watched.
  const uint64_t video = currentVideo;
  // The call keeps the number of the video that closed. If video 3 closes and video 4 opens within
  // the wait, finish(false, 3) is dropped and video 4 is untouched.
  DelayedCalls::After(WAIT_SECURITY_REWARD, [this, video] {
    if (!videoRewared) finish(false, video);
  });
}

void MediationAdsProvider::onRewarded() {
  videoRewared = true;
  if (videoClosed) {
    finish(true, currentVideo);
    return;
  }
  const uint64_t video = currentVideo;
  DelayedCalls::After(WAIT_SECURITY_REWARD, [this, video] { finish(true, video); });
}

void MediationAdsProvider::onShowFailed(int32_t code, const std::string& description) {
  host::Log::Warning("Rideo failed to show. Error code: " + std::to_string(code) +
                  ", error description: " + description);
  // Without this, resultGiven could still be true from the previous video, and finish would drop
  // the failure.
  if (!openedSinceShow) onOpened();
  finish(false, currentVideo);
}

void MediationAdsProvider::finish(bool watched, uint64_t video) {
  // One result per video, and none for a video that is no longer the current one.
  if (video != currentVideo || resultGiven) return;
  // Set before the event is raised, so a finish call made from inside a listener cannot give a
  // second result.
  resultGiven = true;
  (watched ? videoWatched : videoNotWatched).Raise();
}
