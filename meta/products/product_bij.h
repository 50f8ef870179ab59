#pragma once

#include <cstdint>
#include <map>

#include "meta/products/product.h"

// Every product by id, built at its first use and kept for the process.
class ProductBij {
 public:
  // The product, or none with a message on the purchases channel.
  static IProduct* GetProductFromId(int32_t id);
  static const std::map<int32_t, IProduct*>& ProductTable();
};

// Hands a product out by id; an id without a product delivers nothing.
class ProductDeliverer {
 public:
  // Whether a product was delivered.
  static bool Deliver(int32_t idProduct);
};
