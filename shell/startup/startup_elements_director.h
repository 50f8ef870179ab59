#pragma once

#include "shell/popup_startup_manager.h"
#include "core/singletons/singo.h"

// Arms the start-up popup when it starts, so that it waits for the first arrival home.
class StartupElementsDirector : public Singo<StartupElementsDirector> {
 protected:
  void OnStart() override { PopupStartupManager::me()->TryShowStartupPopup(); }
};
