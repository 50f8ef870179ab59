#pragma once

#include <string_view>

#include "core/initers/i_initer.h"
#include "host/scene/component.h"
#include "host/store/region_store.h"

// Answers the region store's error reports: warns, and drops what can no longer be read
// so that readers fall back to their defaults. Subscribed once, before the region is
// created, for the whole run.
class PGDeepSaverErrorsHandler : public host::Component {
 public:
  void Initialize();

  void OnRegionCorrupted(std::string_view description, std::string_view message, std::string_view region);
  void OnValueCorrupted(std::string_view description, std::string_view message, std::string_view value,
                        std::string_view region);
  void OnInsufficientPermission(std::string_view description, std::string_view message);
  void OnOperationFailed(std::string_view description, std::string_view message);

 private:
  static void WarnAbout(std::string_view description, std::string_view message);
  bool subscribed_ = false;
};

// The save region step: the error handler, the region "DefaultRegion" with its key
// "UnlockedCharsList", and the app's last closing date. For the rest of the run it also
// commits the store whenever the application is paused and when it quits.
class PGDeepSaverIniter : public host::Component, public IStartupStep {
 public:
  void Initialize() override;
  StartupStep Step() const override { return StartupStep::SaveRegion; }

  void InitDefaultRegion();
  void InitGlobalSavedVars();

 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};
