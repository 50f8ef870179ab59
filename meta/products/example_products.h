/*
 * Declares price records keyed by item id and two sample products. ExampleProduct can only be
 * delivered, while ExampleSTIT also has a wallet price, which it takes from the table.
 */
#pragma once

#include <cstdint>
#include <map>

#include "meta/products/product.h"

// The price record of an item.
struct STITInfoObject {
  int32_t Quantity = 1;
  float Price = 0.0f;
  Currency Cash = Currency::Soft;

  // The setters return the record itself, so a table row is built in one expression; a field left
  // unset keeps its default, such as a quantity of 1.
  STITInfoObject& SetQuantity(int32_t quantity) {
    Quantity = quantity;
    return *this;
  }
  STITInfoObject& SetPrice(float price) {
    Price = price;
    return *this;
  }
  STITInfoObject& SetCurrency(Currency currency) {
    Cash = currency;
    return *this;
  }
};

// The items' price records by item id.
class STITInfoTable {
 public:
  static const std::map<int32_t, STITInfoObject>& idToInfo();
};

// The two sample products (ids 1 and 2).
class IExampleProduct : public IProduct {};
// Deriving from ISTIT is what lets StitTransacter sell it, since that class finds the price by a
// dynamic_cast.
class IExampleSTIT : public IProduct, public ISTIT {};

class ExampleProduct : public IExampleProduct {
 public:
  static constexpr int32_t Id = 1;
  int32_t GetId() const override { return Id; }
  void Deliver() override;
};

class ExampleSTIT : public IExampleSTIT {
 public:
  static constexpr int32_t Id = 2;
  int32_t GetId() const override { return Id; }
  void Deliver() override;
  float GetPrice() const override;
  Currency GetCurrency() const override;
};
