#pragma once

#include "core/singletons/mono_strange.h"
#include "host/inject/context.h"
#include "host/scene/component.h"

// Tap handlers of the offer rows' buttons; each is bound to its button's click.

// Opens the free-gift screen with its box entering.
class GetGiftRILSButtonView : public host::inject::View {
 public:
  void Tap();
};

// Asks for a rewarded video paying a random coin pack.
class WatchVideoButtonView : public MonoStrange {
 public:
  static constexpr int32_t RandomCoinsProduct = 200;
  void Request();
};

// Opens the gacha screen.
class GetPrizeButtonView : public host::Component {
 public:
  void Request();
};

// Asks to rate the game; the request's handler opens the store page.
class GiveReviewButtonView : public host::inject::View {
 public:
  void Request();
};

// Asks for a rewarded video paying the last gift's coins once more.
class DoubleCoinsWatchVideoButtonView : public MonoStrange {
 public:
  static constexpr int32_t DoubleCoinsProduct = 201;
  void Request();
};
