#pragma once

#include <cstdint>

#include "host/scene/component.h"

// Sells items for their wallet price, and commits the store when the application goes
// away so that a withdrawal reaches the disk.
class StitTransacter : public host::Component {
 public:
  void PurchaseStit(int32_t idItem);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};
