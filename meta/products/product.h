#pragma once

#include <cstdint>

#include "characters/wallets/currency.h"

// Anything the player can be given as the payment of a price, known by its id.
class IProduct {
 public:
  virtual ~IProduct() = default;
  virtual int32_t GetId() const = 0;
  // Gives the product completely (coins, views, analytics), at once.
  virtual void Deliver() = 0;
};

// A product with a wallet price.
class ISTIT {
 public:
  virtual ~ISTIT() = default;
  virtual float GetPrice() const = 0;
  virtual Currency GetCurrency() const = 0;
};
