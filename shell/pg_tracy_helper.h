#pragma once

#include "gameplay/session/loss_flow_services.h"
#include "host/scene/component.h"
#include "navigation/transit.h"

// Records the coin balance when a game starts from home, so that the loss analytics can
// report the coins earned in the game. Published in Keeper under its own type.
class PGTracyHelper : public host::Component, public IGameStartCoins {
 public:
  // The soft-coin balance at the start of the latest game from home; 0 before any.
  const float& CoinsAtGpInit = coinsAtGpInit;
  float CoinsAtGameStart() const override { return coinsAtGpInit; }

  void SaveCoinsAtGPBegins();
  void onTransUnit(Transit t);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  float coinsAtGpInit = 0.0f;
};
