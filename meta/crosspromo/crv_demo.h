#pragma once

#include <string>

#include "host/scene/component.h"
#include "meta/crosspromo/crv_cross_promo_base.h"

// The cross-promotion front on its own, for a demo scene: every answer of the plugin is
// logged, and three buttons show, track, or show and hide again a while later. The game
// does not place it.
class CRVDemo : public host::Component {
 public:
  static constexpr float HideDelaySeconds = 10.0f;

  std::string bundleId{CRVCrossPromoBase::PlaceholderBundleId};

  void onShowButton();
  void onTrackButton();
  void onShowAndHideDelayed();

 protected:
  // Subscribes for good: the events drop a dead demo's handlers themselves.
  void OnStart() override;
};
