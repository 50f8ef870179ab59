#pragma once

#include "meta/video/rideo_provider.h"
#include "platform/ads/scripted_rewarded_video_service.h"

// The one scripted ad service of this test program, behind the video front.
inline platform::ScriptedRewardedVideoService& ScriptedAds() {
  static platform::ScriptedRewardedVideoService service;
  static const bool initialised = [] {
    platform::UseRewardedVideoService(&service);
    RideoProvider::Instance().Initialize();
    return true;
  }();
  (void)initialised;
  return service;
}
