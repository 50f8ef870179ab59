#pragma once

#include <functional>
#include <string_view>

#include "core/initers/i_initer.h"
#include "host/scene/component.h"

// The initialiser root: when created it forces the registries and then runs the game's
// initialisers in their fixed order. Each step runs on its own: a step whose initialiser
// is missing, or one that fails, is logged and the sequence goes on, so one broken or
// optional service (analytics, say) cannot leave the steps after it undone.
class PGMetaIniter : public host::Component, public I_Initer {
 public:
  void Initialize() override;

 protected:
  void OnCreate() override { Initialize(); }

 private:
  void RunInitialiser(StartupStep step);
  static void RunGuarded(std::string_view stepName, const std::function<void()>& step);
};
