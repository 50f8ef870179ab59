#pragma once

#include "host/util/event.h"

// One video-ad service as the game uses it for rewarded videos.
class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;
  virtual host::Event<>& VideoWatched() = 0;
  virtual host::Event<>& VideoNotWatched() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
  virtual bool IsVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void Fetch() = 0;
};
