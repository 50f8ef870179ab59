#include "meta/products/product_bij.h"

#include <string>

#include "foundation/log/jlog.h"
#include "meta/products/example_products.h"
#include "meta/products/video_coins_products.h"

namespace {

// Product 202, the watch-to-know-more video of a quest character: the buyer's result
// handler does the work, so its delivery gives nothing by itself. It is listed so that a
// payment for it succeeds while an id nobody knows fails.
class WatchToKnowMoreProduct : public IProduct {
 public:
  int32_t GetId() const override { return 202; }
  void Deliver() override {}
};

}  // namespace

const std::map<int32_t, IProduct*>& ProductBij::ProductTable() {
  static ExampleProduct example;
  static ExampleSTIT exampleStit;
  static RandomCoinsFromVideoProd randomCoins;
  static DoubleCoinsFromVideoProd doubleCoins;
  static WatchToKnowMoreProduct watchToKnowMore;
  static const std::map<int32_t, IProduct*> table = [] {
    std::map<int32_t, IProduct*> products;
    for (IProduct* product : {static_cast<IProduct*>(&example), static_cast<IProduct*>(&exampleStit),
                              static_cast<IProduct*>(&randomCoins), static_cast<IProduct*>(&doubleCoins),
                              static_cast<IProduct*>(&watchToKnowMore)}) {
      products.emplace(product->GetId(), product);
    }
    return products;
  }();
  return table;
}

IProduct* ProductBij::GetProductFromId(int32_t id) {
  const auto& table = ProductTable();
  const auto found = table.find(id);
  if (found != table.end()) return found->second;
  JLog::IAP([id] { return "There is not a default implementing model for the id: " + std::to_string(id); });
  return nullptr;
}

bool ProductDeliverer::Deliver(int32_t idProduct) {
  IProduct* product = ProductBij::GetProductFromId(idProduct);
  if (product == nullptr) return false;
  product->Deliver();
  return true;
}
