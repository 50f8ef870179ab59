#pragma once

#include <cstdint>

#include "core/singletons/mono_strange.h"
#include "host/scene/ref.h"

class INextFreeGiftTimerModel;
class CoinsFountainView;

// Opens the free gift. The coins are in the wallet, and on disk, the moment the box is
// tapped: the box and the fountain only show them arriving, so a game killed mid-way
// keeps the gift it consumed.
class GetGiftHandlerMonos : public MonoStrange {
 public:
  static constexpr int32_t OpenWall = 264051;

  void Inject(host::inject::InjectionBinder& binder) override;
  void Handle();

  INextFreeGiftTimerModel* nextFreeGiftTimerModel = nullptr;
  // The fountain that shows the coins; without one the flow goes on at once.
  host::Ref<CoinsFountainView> fountain;
  int32_t currencyEarned = 0;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnBoxOpened();
  void OnFountainEnded();
};

// The gift box's button and the gift screen's invisible full-screen button.
class GetGiftsButtonView : public MonoStrange {
 public:
  void Request();
  void RequestByInsivibleButton();
};
