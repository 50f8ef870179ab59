#pragma once

#include "meta/video/i_ads_provider.h"

// What every provider keeps alike: its two result events and whether it has been set up.
// A provider raises the events and sets `initialized` in its own Initialize.
class AdsProviderBase : public IAdsProvider {
 public:
  host::Event<>& VideoWatched() override { return videoWatched; }
  host::Event<>& VideoNotWatched() override { return videoNotWatched; }
  bool IsInitialized() const override { return initialized; }

 protected:
  host::Event<> videoWatched;
  host::Event<> videoNotWatched;
  bool initialized = false;
};
