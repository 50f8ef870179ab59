/*
 * Keeps the sample item's price record and two sample deliveries that only write a log line.
 * ExampleSTIT reads its quantity, price and currency from the table under its own id.
 */
#include "meta/products/example_products.h"

#include <string>

#include "host/log/log.h"

const std::map<int32_t, STITInfoObject>& STITInfoTable::idToInfo() {
  // The row for ExampleSTIT::Id must stay: its readers use at(), which throws for a missing id.
  static const std::map<int32_t, STITInfoObject> table{
      {ExampleSTIT::Id, STITInfoObject().SetQuantity(3).SetPrice(0.0f).SetCurrency(Currency::Soft)}};
  return table;
}

void ExampleProduct::Deliver() { host::Log::Info("Deliver method of Example product"); }

void ExampleSTIT::Deliver() {
  host::Log::Info("Deliver method of ExampleSTIT, quantity: " + std::to_string(STITInfoTable::idToInfo().at(Id).Quantity));
}

float ExampleSTIT::GetPrice() const { return STITInfoTable::idToInfo().at(Id).Price; }

Currency ExampleSTIT::GetCurrency() const { return STITInfoTable::idToInfo().at(Id).Cash; }
