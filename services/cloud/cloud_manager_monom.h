#pragma once

#include <deque>
#include <memory>
#include <string>

#include "core/singletons/singo.h"
#include "host/scene/ref.h"
#include "host/schedule/scheduler.h"
#include "services/cloud/cloud_saver.h"
#include "navigation/transit.h"

class PGCloudDataMonos;

// Keeps the cloud snapshot in step with the phone: loads and merges it once, after the
// first sign-in, and saves a fresh one after each moment that changes progress (an opened
// gift, a printed character, a new record, a return home from the lose or gacha screen).
//
// No save goes out before the first load has answered: a save that raced the load would
// replace a rich snapshot with this phone's state (the most recent copy wins). A failed
// load is retried a few times with a growing wait; until one answers, saving stays off and
// the game runs on the phone's own store.
class CloudManagerMonom : public Singo<CloudManagerMonom> {
 public:
  static constexpr int MaxLoadRetries = 3;
  static constexpr float FirstRetrySeconds = 2.0f;

  // Set by the scene before the component is created; the services the game uses when
  // left empty.
  std::unique_ptr<ICloudSaver> cloudSaver;

  void Load();
  void Save();

  bool LoadAnswered() const { return loadAnswered_; }
  // Snapshots merged and snapshots written (answered with success) in this run.
  int LoadsMerged() const { return loadsMerged_; }
  int SavesWritten() const { return savesWritten_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnSaverInitialized();
  void OnNoSnapshot();
  void OnLoadResult(bool success, const std::string& jsonData);
  void OnSaveResult(bool success);
  void OnTransition(Transit transit);
  void OnNewBestScore(int32_t score);

  host::Ref<PGCloudDataMonos> cloudData;
  bool listening_ = false;
  bool loadAnswered_ = false;
  bool loadInFlight_ = false;
  int loadRetries_ = 0;
  int loadsMerged_ = 0;
  int savesWritten_ = 0;
  host::ScheduledCall retry_;
  // The texts of the saves not yet answered, oldest first.
  std::deque<std::string> savesInFlight_;
};
