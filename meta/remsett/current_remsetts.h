#pragma once

#include <cstdint>
#include <vector>

#include "foundation/enum/enum_members.h"

// One row of the video coin-pack table.
struct CoinPackRate {
  float coins = 0.0f;
  float rate = 0.0f;
};

// The remote ad settings: how often a rewarded video is offered and what it pays. The
// defaults are the built-in values in force until a document is applied.
struct CurrentRemsetts {
  int32_t interstitialFrequency = 3;
  int32_t rewardedFrequency = 4;
  int32_t overlapDelay = 1;
  int32_t rewardAmount = 50;  // parsed, never applied
  int32_t showFirstAd = 3;
  std::vector<CoinPackRate> coinsPack{{30, 0.15f}, {50, 0.46f}, {70, 0.25f}, {90, 0.10f}, {150, 0.04f}};
};

// A parsed settings document; only the android object is applied.
struct RemsettData {
  CurrentRemsetts ios;
  CurrentRemsetts android;
};

// Where the settings come from.
enum class JsonState : int32_t {
  UseLocalSettings = 0,
  DownloadRemoteJson = 1,
  UseTestJson = 2,
};
VEMTO_ENUM_MEMBERS(JsonState, UseLocalSettings, DownloadRemoteJson, UseTestJson)
