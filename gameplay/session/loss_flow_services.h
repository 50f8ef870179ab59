#pragma once

// What the game's start and loss flows need of the layers above them. Each is implemented
// by a component of those layers, which publishes itself under the interface in Keeper.

// The lose screen's lower panel: how long after the offer rows it enters.
class ILosePanelTiming {
 public:
  virtual float FirstShowDelay() const = 0;

 protected:
  ~ILosePanelTiming() = default;
};

// The analytics helper: the coin balance when the latest game from home began.
class IGameStartCoins {
 public:
  virtual float CoinsAtGameStart() const = 0;

 protected:
  ~IGameStartCoins() = default;
};

// The maker of share screenshots: a new game drops the texture of the last one.
class IShareScreenshotHolder {
 public:
  virtual void DestroyLastTakeTex() = 0;

 protected:
  ~IShareScreenshotHolder() = default;
};
