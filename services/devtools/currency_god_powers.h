#pragma once

#include "host/scene/component.h"
#include "services/devtools/dev_inspector.h"

// The developer's coin switch: sets the soft-coin balance to `Coins`, at creation when
// `setOnAwake` asks for it, and at every edit of `Coins` in the inspector but the first.
class CurrencyGodPowers : public host::Component {
 public:
  float Coins = 120;
  bool setOnAwake = false;
  bool FirstValidateSkipped = false;

  // The balance becomes Coins, the counter punches to it, Coins reads the balance back.
  void UpdateCoinsQnt();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnValidate();
  DevInspector inspector_{"CurrencyGodPowers"};
};
