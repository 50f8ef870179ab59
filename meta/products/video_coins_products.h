#pragma once

#include <cstdint>

#include "characters/coins/coins_pack_gentor.h"
#include "meta/products/product.h"

// The packs a rewarded video pays, drawn from the remote settings' table in force. The
// table is copied again at every draw rather than on the download's event: the settings
// live with their scene, the generator for the process.
class VideoCoinsPackGentor : public CoinsPackGentor {
 public:
  static VideoCoinsPackGentor& Instance();
  int32_t Draw();

 private:
  VideoCoinsPackGentor();
  void getCoinsPackAndAddThemToGentor();

  PackTable coinsPackSR;
};

class IRandomCoinsFromVideoProd : public IProduct {};
class IDoubleCoinsFromVideoProd : public IProduct {};

// Product 200: a random video pack for the lose screen's video row.
class RandomCoinsFromVideoProd : public IRandomCoinsFromVideoProd {
 public:
  static constexpr int32_t Id = 200;
  int32_t GetId() const override { return Id; }
  void Deliver() override;

  int32_t randomCoinsEarned = 0;
};

// Product 201: the last free gift's coins once more.
class DoubleCoinsFromVideoProd : public IDoubleCoinsFromVideoProd {
 public:
  static constexpr int32_t Id = 201;
  int32_t GetId() const override { return Id; }
  void Deliver() override;

  int32_t coinsToDouble = 0;
};
