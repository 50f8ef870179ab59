#pragma once

#include "host/scene/scene.h"

namespace app::scene {

// The video and item payments: the transacters and the rows' video-request handler.
void BuildPayments(host::Scene& scene);

// The free-gift screen (the box GiftBox, buttons GetGiftButton, GiftInvisibleButton and
// GiftBackButton, after opening the earned coins and the double-coins row) and its lower
// panel with GiftContinueButton. Runs after the canvas and the coin fountain exist.
void BuildFreeGift(host::Scene& scene);

}  // namespace app::scene

namespace app::scene {

// The daily chain's controller and its popup (five rows DailyRow1 to DailyRow5, buttons
// DailyOkButton, DailyOkSmallButton, DailyRemindButton); the fifth row holds the secret
// character.
void BuildDailyChain(host::Scene& scene);

// The popup of coins sent with a push message (button PushGiftOkButton).
void BuildPushGiftPopup(host::Scene& scene);

}  // namespace app::scene
