#pragma once

#include "core/singletons/mono_strange.h"
#include "host/scene/ref.h"
#include "meta/gifts/from_free_gift_screen_to_lose.h"

class CommonButtonView;

// The gift screen's way back to the lose screen: the back button and key before opening,
// the continue button after.
class FreeGiftScreenEvents : public MonoStrange {
 public:
  void Inject(host::inject::InjectionBinder& binder) override;

  void ExitButtonTapped();
  void returnToLoseScreenAfterOpenGift();

  host::Ref<CommonButtonView> exitButton;
  host::Ref<CommonButtonView> PlayAgainButton;
  FromFreeGiftScreenToLoseSignal* fromFreeGiftScreenToLoseSignal = nullptr;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Leave(const char* label);
};
