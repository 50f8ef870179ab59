/*
 * Connects the region store's error reports to handlers that log and delete, then opens the
 * default region and loads the saved closing date. The handler subscribes first, so a report
 * raised while the region is being created is already heard. After start-up the saver's remaining
 * work is to commit on pause and on quit.
 */
#include "shell/startup/pg_deep_saver_initer.h"

#include <string>

#include "core/save/save_regions.h"
#include "foundation/constants/game_constants.h"
#include "foundation/store/jdata.h"
#include "host/log/log.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"

using Morvane::Persistency::JData;

void PGDeepSaverErrorsHandler::Initialize() {
  // The flag is never cleared, so a second call adds nothing; doubled listeners would log and
  // delete twice for one report.
  if (subscribed_) return;
  subscribed_ = true;
  host::RegionStore& store = SaveRegions::Store();
  // The store outlives every scene component, so the handler is reached through a weak
  // reference and ignores reports once it is gone.
  host::Ref<PGDeepSaverErrorsHandler> self(this);
  store.RegionCorrupted().AddListener([self](std::string_view d, std::string_view m, std::string_view r) {
    if (self) self->OnRegionCorrupted(d, m, r);
  });
  store.ValueCorrupted().AddListener(
      [self](std::string_view d, std::string_view m, std::string_view v, std::string_view r) {
        if (self) self->OnValueCorrupted(d, m, v, r);
      });
  store.InsufficientPermission().AddListener([self](std::string_view d, std::string_view m) {
    if (self) self->OnInsufficientPermission(d, m);
  });
  store.OperationFailed().AddListener([self](std::string_view d, std::string_view m) {
    if (self) self->OnOperationFailed(d, m);
  });
}

void PGDeepSaverErrorsHandler::WarnAbout(std::string_view description, std::string_view message) {
  host::Log::Warning(description);
  host::Log::Warning(message);
}

void PGDeepSaverErrorsHandler::OnRegionCorrupted(std::string_view description, std::string_view message,
                                                 std::string_view region) {
  WarnAbout(description, message);
  // A string_view cannot be joined to a string with +, so one copy serves both the delete and the
  // messages.
  const std::string name(region);
  if (SaveRegions::Store().DeleteAll(name)) {
    host::Log::Warning("The region " + name + " is been deleted");
  } else {
    host::Log::Warning("The region " + name + " could not be deleted");
  }
}

void PGDeepSaverErrorsHandler::OnValueCorrupted(std::string_view description, std::string_view message,
                                                std::string_view value, std::string_view region) {
  WarnAbout(description, message);
  const std::string key(value);
  const std::string name(region);
  // Both arguments are strings, so the compiler would not notice a swap: the key comes first, then
  // the region.
  if (SaveRegions::Store().DeleteValue(key, name)) {
    host::Log::Warning("The value " + key + " from region " + name + " is been deleted");
  } else {
    host::Log::Warning("The value " + key + " from region " + name + " could not be deleted");
  }
}

void PGDeepSaverErrorsHandler::OnInsufficientPermission(std::string_view description, std::string_view message) {
  // This report and the failed operation carry no region or value name, so there is nothing to
  // delete and they only warn.
  WarnAbout(description, message);
}

void PGDeepSaverErrorsHandler::OnOperationFailed(std::string_view description, std::string_view message) {
  WarnAbout(description, message);
}

void PGDeepSaverIniter::Initialize() {
  // A missing handler does not stop the step: the region is still created, and a warning tells
  // that no listeners were added here.
  if (auto* handler = GetComponent<PGDeepSaverErrorsHandler>()) {
    handler->Initialize();
  } else {
    host::Log::Warning("No region error handler beside the save initialiser", Name());
  }
  InitDefaultRegion();
  InitGlobalSavedVars();
}

void PGDeepSaverIniter::InitDefaultRegion() {
  // The store keeps a region's values typed, so the list key needs no declaration.
  SaveRegions::Store().CreateRegion(SaveRegions::DefaultRegion, SaveRegions::RegionPassword(),
                                    /*saveOnChange=*/true);
}

void PGDeepSaverIniter::InitGlobalSavedVars() { GameConstants::App::LoadDateAppClosed(); }

void PGDeepSaverIniter::OnApplicationPause(bool paused) {
  // Only going into pause commits; the call on return does nothing. Mobile systems may end a
  // paused application without a quit call, so this can be the last chance to save.
  if (paused) JData::CommitChanges();
}

void PGDeepSaverIniter::OnApplicationQuit() { JData::CommitChanges(); }
