#pragma once

#include <array>
#include <functional>
#include <string>

#include "host/scene/component.h"
#include "services/devtools/dev_inspector.h"
#include "services/devtools/input_attribute.h"

// Shortcuts for trying screens and stores quickly: print the navigator's state, open the
// notification question, the push-gift popup with 101 coins or the gacha, tell whether UI
// touches are on, and push the statistics through their after-cloud commit.
class FastTestingUI : public host::Component {
 public:
  static constexpr int PushGiftCoins = 101;

  // The UI touch switch's state, handed in by the scene (its owner sits above this layer).
  std::function<bool()> touchIsOn;

  void printJulietStack();
  void MetoB();
  void MetC();
  void method3();
  void method4();
  void method5();

  static const std::array<MarkedHandler<FastTestingUI>, 6> Handlers;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::string builder;
  DevInspector inspector_{"FastTestingUI"};
};
