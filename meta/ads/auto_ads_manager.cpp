/*
 * The key is read from the settings resource at creation and handed to the video service at start,
 * Start coming before OnAppStart. A missing resource, a document that is not an object or a key
 * that is not a string leaves appKey unchanged.
 */
#include "meta/ads/auto_ads_manager.h"

#include "host/resources/resources.h"
#include "platform/ads/rewarded_video_service.h"

void AutoAdsManager::OnCreate() {
  if (!host::Resources::Exists(SettingsResource)) return;
  if (const auto settings = host::Resources::LoadJson(SettingsResource); settings && settings->is_object()) {
    if (const auto key = settings->find("appKey"); key != settings->end() && key->is_string()) {
      appKey = key->get<std::string>();
    }
  }
}

void AutoAdsManager::OnStart() {
  platform::IRewardedVideoService& service = platform::RewardedVideoService();
  service.Start(appKey);
  service.OnAppStart();
}
