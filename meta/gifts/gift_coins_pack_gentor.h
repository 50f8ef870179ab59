#pragma once

#include "characters/coins/coins_pack_gentor.h"

// The free gift's packs: 40 to 120 coins by chance, doubled for the money character's
// owner. Its last pack is what the double-coins video pays again.
class GiftCoinsPackGentor : public CoinsPackGentor {
 public:
  static GiftCoinsPackGentor& Instance();

 private:
  GiftCoinsPackGentor();
};
