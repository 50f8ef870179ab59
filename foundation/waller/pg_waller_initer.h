#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/initers/i_initer.h"
#include "foundation/waller/waller.h"
#include "host/scene/component.h"

// The start-up step that declares the game's animation waits (22 ids), in this order:
// the loss puff, the new record, the gift box's opening and entrance, the gacha printing,
// the coin fountain, the tutorial's entrance and exit, then each offer row's in and out
// animation (row id + 1, row id + 2), rows in increasing order.
class PGWallerIniter : public host::Component, public IStartupStep {
 public:
  static constexpr std::array<int32_t, 8> FixedAnimations{264001, 264002, 264051, 264050,
                                                          264052, 264053, 264060, 264061};
  // The offer-row ids, ascending.
  static constexpr std::array<int32_t, 7> OfferRows{7450100, 7450200, 7450300, 7450400,
                                                    7450500, 7450600, 7450900};

  void Initialize() override;
  StartupStep Step() const override { return StartupStep::AnimationWaits; }

  static std::array<int32_t, 22> DeclaredAnimations();

 private:
  void DeclareAnimations();
  std::optional<Morvane::Library::Waller::Settings> wallerSettings;
};
