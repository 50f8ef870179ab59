#pragma once

#include "host/scene/component.h"
#include "services/devtools/dev_inspector.h"

// The developer's economy switches: hand out a product for nothing, buy a soft-currency
// item or a product by video as the game does, and move either wallet by ten.
class EconomyFastTestingMonos : public host::Component {
 public:
  static constexpr float Step = 10;

  int IDProduct = 0;
  bool PurchaseProduct = false;
  int IDStit = 0;
  bool PurchaseStit = false;
  int IDProdWVideo = 0;
  bool PurchaseWVideo = false;
  bool Plus10Hard = false;
  bool Minus10Hard = false;
  bool Plus10Soft = false;
  bool Minus10Soft = false;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  DevInspector inspector_{"EconomyFastTestingMonos"};
};
