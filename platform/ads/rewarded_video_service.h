#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The listeners of the rewarded-video events. Every event is raised on the main thread;
// a listener left empty is not called.
struct RewardedVideoListener {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(bool)> availabilityChanged;
  std::function<void()> started;
  std::function<void()> ended;
  std::function<void(const std::string& placement)> rewarded;
  std::function<void(int32_t code, const std::string& description)> showFailed;
};

// The ad-mediation service as the game uses it for rewarded videos.
class IRewardedVideoService {
 public:
  virtual ~IRewardedVideoService() = default;

  // Started once with the application key, then told of the application start.
  virtual void Start(const std::string& appKey) = 0;
  virtual void OnAppStart() = 0;
  virtual void OnPause(bool paused) = 0;

  // Asks for a video to be made ready; services that load by themselves ignore it.
  virtual void LoadRewardedVideo() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  // Plays a video; its outcome arrives through the listener. Without a ready video the
  // service reports a show failure.
  virtual void ShowRewardedVideo() = 0;

  virtual void SetListener(RewardedVideoListener listener) = 0;
};

// The service the game uses: the desktop one unless a test or the scene set another.
IRewardedVideoService& RewardedVideoService();
void UseRewardedVideoService(IRewardedVideoService* service);

}  // namespace platform
