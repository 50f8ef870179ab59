#include "platform/ads/desktop_rewarded_video_service.h"

#include "host/log/log.h"

namespace platform {

namespace {

IRewardedVideoService* chosenService = nullptr;

}  // namespace

IRewardedVideoService& RewardedVideoService() {
  static DesktopRewardedVideoService desktop;
  return chosenService != nullptr ? *chosenService : desktop;
}

void UseRewardedVideoService(IRewardedVideoService* service) { chosenService = service; }

DesktopRewardedVideoService::~DesktopRewardedVideoService() {
  if (engine_ != nullptr && host::Engine::TryCurrent() == engine_) engine_->RemoveService(*this);
}

void DesktopRewardedVideoService::Start(const std::string& appKey) {
  // The key identifies the app to a real service; it is not echoed into the log.
  host::Log::Info(appKey.empty() ? "Rewarded videos: started without an application key."
                                 : "Rewarded videos: started.");
  started_ = true;
  if (listener_.availabilityChanged) listener_.availabilityChanged(IsRewardedVideoAvailable());
}

void DesktopRewardedVideoService::Attach() {
  host::Engine* current = host::Engine::TryCurrent();
  if (current == engine_) return;
  if (engine_ != nullptr && current != nullptr) engine_->RemoveService(*this);
  engine_ = current;
  if (engine_ != nullptr) engine_->AddService(host::FramePhase::Routines, *this);
}

void DesktopRewardedVideoService::ShowRewardedVideo() {
  if (!IsRewardedVideoAvailable()) {
    if (listener_.showFailed) listener_.showFailed(509, "No ads to show");
    return;
  }
  Attach();
  playing_ = true;
  elapsed_ = 0.0f;
  rewardSent_ = closeSent_ = endedSent_ = false;
  if (listener_.opened) listener_.opened();
  if (settings_.outcome == VideoOutcome::ShowFailed) {
    playing_ = false;
    if (listener_.showFailed) listener_.showFailed(520, "The video could not be played");
    return;
  }
  if (listener_.started) listener_.started();
}

std::optional<float> DesktopRewardedVideoService::SecondsLeft() const {
  if (!playing_) return std::nullopt;
  return settings_.videoSeconds > elapsed_ ? settings_.videoSeconds - elapsed_ : 0.0f;
}

void DesktopRewardedVideoService::Reward() {
  rewardSent_ = true;
  if (listener_.rewarded) listener_.rewarded("DefaultRewardedVideo");
}

void DesktopRewardedVideoService::Close() {
  closeSent_ = true;
  if (listener_.closed) listener_.closed();
}

void DesktopRewardedVideoService::Tick(host::FramePhase) {
  if (!playing_ || paused_ || engine_ == nullptr) return;
  elapsed_ += engine_->Time().UnscaledDeltaTime();
  const float end = settings_.videoSeconds;
  const float second = end + settings_.gapSeconds;
  if (elapsed_ >= end && !endedSent_) {
    endedSent_ = true;
    if (listener_.ended) listener_.ended();
  }
  switch (settings_.outcome) {
    case VideoOutcome::RewardedThenClosed:
      if (elapsed_ >= end && !rewardSent_) Reward();
      if (elapsed_ >= second && !closeSent_) Close();
      break;
    case VideoOutcome::ClosedThenRewarded:
      if (elapsed_ >= end && !closeSent_) Close();
      if (elapsed_ >= second && !rewardSent_) Reward();
      break;
    case VideoOutcome::ClosedWithoutReward:
      if (elapsed_ >= end && !closeSent_) {
        Close();
        rewardSent_ = true;  // none will come: the video is over
      }
      break;
    case VideoOutcome::ShowFailed:
      break;
  }
  if (rewardSent_ && closeSent_) playing_ = false;
}

}  // namespace platform
