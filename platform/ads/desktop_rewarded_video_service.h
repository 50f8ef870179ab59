#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/engine/engine.h"
#include "platform/ads/rewarded_video_service.h"

namespace platform {

// How a desktop "video" ends.
enum class VideoOutcome {
  RewardedThenClosed,
  ClosedThenRewarded,
  ClosedWithoutReward,
  ShowFailed,
};

// The outcome's name in the stand-in settings ("watched", "rewardAfterClose", "skipped",
// "failed"), and back; nothing for a name that is none of them.
std::string_view VideoOutcomeName(VideoOutcome outcome);
std::optional<VideoOutcome> VideoOutcomeFromName(std::string_view name);

// The desktop stand-in: a video lasts `videoSeconds` of unscaled game time (its panel,
// RewardedVideoOverlayView, shows it with a countdown and a close button) and then ends
// with the configured outcome, unless the player closes it early: then it closes without
// its reward. It ticks as an engine service of the routines phase.
class DesktopRewardedVideoService : public IRewardedVideoService, public host::FrameService {
 public:
  struct Settings {
    bool available = true;
    float videoSeconds = 5.0f;
    VideoOutcome outcome = VideoOutcome::RewardedThenClosed;
    // Seconds between the reward and the close, or the close and the reward.
    float gapSeconds = 0.2f;
  };

  // Behaves as the stand-in settings say ("rewardedVideo" of settings/StandIns).
  DesktopRewardedVideoService() : settings_(SettingsFromStandIns()) {}
  explicit DesktopRewardedVideoService(Settings settings) : settings_(settings) {}
  ~DesktopRewardedVideoService() override;
  DesktopRewardedVideoService(const DesktopRewardedVideoService&) = delete;
  DesktopRewardedVideoService& operator=(const DesktopRewardedVideoService&) = delete;

  // The one RewardedVideoService() gives when no other service is chosen.
  static DesktopRewardedVideoService& Shared();
  // The defaults with what the stand-in settings change; a value of the wrong kind is a
  // warning and keeps its default.
  static Settings SettingsFromStandIns();

  void Start(const std::string& appKey) override;
  void OnAppStart() override {}
  void OnPause(bool paused) override { paused_ = paused; }
  void LoadRewardedVideo() override {}
  bool IsRewardedVideoAvailable() const override { return started_ && settings_.available && !playing_; }
  void ShowRewardedVideo() override;
  void SetListener(RewardedVideoListener listener) override { listener_ = std::move(listener); }

  // The player's close before the end: the video closes and no reward follows.
  void CloseEarly();

  Settings& Configure() { return settings_; }
  // Seconds left of the video on screen, for the overlay; nothing when none plays.
  std::optional<float> SecondsLeft() const;

  void Tick(host::FramePhase phase) override;

 private:
  // Joins the engine running now, unless it already ticks this service. A service that
  // outlived its engine may meet a new engine at the same address, and must never reach
  // back into one that is gone.
  void Attach();
  void Reward();
  void Close();

  Settings settings_;
  RewardedVideoListener listener_;
  host::Engine* engine_ = nullptr;
  uint64_t lastTickFrame_ = 0;
  bool started_ = false;
  bool paused_ = false;
  bool playing_ = false;
  float elapsed_ = 0.0f;
  bool rewardSent_ = false;
  bool closeSent_ = false;
  bool endedSent_ = false;
};

}  // namespace platform
