/*
 * Simulates a rewarded video with a timer and reports its course through the listener.
 * ShowRewardedVideo joins the running engine and resets the state; Tick then adds unscaled time
 * and raises the end, the reward and the close in the order the configured outcome asks. The sent
 * flags keep later ticks from repeating an event, and the video counts as playing until both
 * reward and close are settled.
 */
#include "platform/ads/desktop_rewarded_video_service.h"

#include <utility>

#include "host/log/log.h"
#include "platform/stand_ins/stand_in_settings.h"

namespace platform {

namespace {

// Null selects the shared desktop service. The pointer is not owned, so a chosen service must stay
// alive until another one or null replaces it.
IRewardedVideoService* chosenService = nullptr;

// Both name lookups read this table, so an outcome without a row here has an empty name and cannot
// be set by name.
constexpr std::pair<VideoOutcome, std::string_view> kOutcomeNames[] = {
    {VideoOutcome::RewardedThenClosed, "watched"},
    {VideoOutcome::ClosedThenRewarded, "rewardAfterClose"},
    {VideoOutcome::ClosedWithoutReward, "skipped"},
    {VideoOutcome::ShowFailed, "failed"},
};

}  // namespace

std::string_view VideoOutcomeName(VideoOutcome outcome) {
  for (const auto& [value, name] : kOutcomeNames) {
    if (value == outcome) return name;
  }
  return {};
}

std::optional<VideoOutcome> VideoOutcomeFromName(std::string_view name) {
  for (const auto& [value, known] : kOutcomeNames) {
    if (known == name) return value;
  }
  return std::nullopt;
}

IRewardedVideoService& RewardedVideoService() {
  return chosenService != nullptr ? *chosenService : DesktopRewardedVideoService::Shared();
}

DesktopRewardedVideoService& DesktopRewardedVideoService::Shared() {
  static DesktopRewardedVideoService desktop;
  return desktop;
}

DesktopRewardedVideoService::Settings DesktopRewardedVideoService::SettingsFromStandIns() {
  constexpr std::string_view kSection = "rewardedVideo";
  const nlohmann::json section = StandInSection(kSection);
  Settings settings;
  settings.available = StandInValue(section, kSection, "available", settings.available);
  settings.videoSeconds = StandInValue(section, kSection, "videoSeconds", settings.videoSeconds);
  settings.gapSeconds = StandInValue(section, kSection, "gapSeconds", settings.gapSeconds);
  const std::string outcome =
      StandInValue(section, kSection, "outcome", std::string(VideoOutcomeName(settings.outcome)));
  if (const auto known = VideoOutcomeFromName(outcome)) {
    settings.outcome = *known;
  } else {
    host::Log::Warning("Stand-in setting rewardedVideo.outcome \"" + outcome +
                       "\" is none of watched, rewardAfterClose, skipped, failed; videos are watched");
  }
  return settings;
}

void UseRewardedVideoService(IRewardedVideoService* service) { chosenService = service; }

DesktopRewardedVideoService::~DesktopRewardedVideoService() {
  // The stored pointer is only compared until it proves to be the engine running now; one that has
  // gone is not touched.
  if (engine_ != nullptr && host::Engine::TryCurrent() == engine_) engine_->RemoveService(*this);
}

void DesktopRewardedVideoService::Start(const std::string& appKey) {
  // The key identifies the app to a real service; it is not echoed into the log.
  host::Log::Info(appKey.empty() ? "Rewarded videos: started without an application key."
                                 : "Rewarded videos: started.");
  started_ = true;
  // A listener must be set before Start to hear this first report.
  if (listener_.availabilityChanged) listener_.availabilityChanged(IsRewardedVideoAvailable());
}

void DesktopRewardedVideoService::Attach() {
  host::Engine* current = host::Engine::TryCurrent();
  if (current == nullptr) {
    engine_ = nullptr;
    return;
  }
  // The engine that ticked this service last frame (or this one) still lists it. Frames
  // that went by without a tick, or a frame count that went back, mean another engine.
  const uint64_t frame = current->Time().FrameCount();
  // After a last tick in frame 41, frames 41 and 42 pass; 43 or 40 makes the service register
  // again. The order test comes first because the unsigned subtraction would wrap for an earlier
  // frame.
  const bool stillTicked = current == engine_ && frame >= lastTickFrame_ && frame - lastTickFrame_ <= 1;
  if (stillTicked) return;
  // Only the running engine is known to be alive: an earlier one is never touched, and at
  // the same address removing first keeps the service from being listed twice.
  if (current == engine_) current->RemoveService(*this);
  engine_ = current;
  engine_->AddService(host::FramePhase::Routines, *this);
  // Joining counts as a tick, so a second show before the first real tick does not register again.
  lastTickFrame_ = frame;
}

void DesktopRewardedVideoService::ShowRewardedVideo() {
  if (!IsRewardedVideoAvailable()) {
    if (listener_.showFailed) listener_.showFailed(509, "No ads to show");
    return;
  }
  Attach();
  // Set before opened is raised, so a listener that asks for availability from inside it is told
  // no.
  playing_ = true;
  elapsed_ = 0.0f;
  rewardSent_ = closeSent_ = endedSent_ = false;
  if (listener_.opened) listener_.opened();
  if (settings_.outcome == VideoOutcome::ShowFailed) {
    // This outcome raises opened but not started. Playing ends before the failure is reported, so
    // the listener may ask for another video at once.
    playing_ = false;
    if (listener_.showFailed) listener_.showFailed(520, "The video could not be played");
    return;
  }
  if (listener_.started) listener_.started();
}

std::optional<float> DesktopRewardedVideoService::SecondsLeft() const {
  if (!playing_) return std::nullopt;
  // Stays at zero through the gap after the video: 5 seconds long with 5.1 elapsed gives 0, not a
  // negative number.
  return settings_.videoSeconds > elapsed_ ? settings_.videoSeconds - elapsed_ : 0.0f;
}

void DesktopRewardedVideoService::CloseEarly() {
  // Once the close has gone out this does nothing, so a reward due after the close still arrives.
  if (!playing_ || closeSent_) return;
  rewardSent_ = true;  // none will come
  playing_ = false;
  if (!endedSent_) {
    endedSent_ = true;
    if (listener_.ended) listener_.ended();
  }
  Close();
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
  // Ticks come from the engine running now, whichever object engine_ last named.
  host::Engine* current = host::Engine::TryCurrent();
  if (current == nullptr) return;
  // Recorded even when idle or paused, since Attach judges by it whether this engine still ticks
  // the service.
  lastTickFrame_ = current->Time().FrameCount();
  if (!playing_ || paused_) return;
  elapsed_ += current->Time().UnscaledDeltaTime();
  const float end = settings_.videoSeconds;
  // With the defaults, the first event falls due at 5.0 seconds and the second at 5.2. One long
  // tick from 4.9 to 5.3 raises the end, the reward and the close together, still in that order.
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
