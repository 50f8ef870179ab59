/*
 * Keeps the player's state in step with a cloud snapshot. The saver's initialisation starts a
 * load, whose text goes to cloudData; later game events and returns to home trigger saves. Saves
 * are refused until a load has been answered, with data or with the news that no snapshot exists,
 * so unmerged local state is not sent up.
 */
#include "services/cloud/cloud_manager_monom.h"

#include "registry/pg_sig.h"
#include "foundation/log/jlog.h"
#include "host/engine/engine.h"
#include "platform/game_services/game_services.h"
#include "services/cloud/pg_cloud_data_monos.h"
#include "navigation/juliet.h"

void CloudManagerMonom::OnCreate() {
  Singo<CloudManagerMonom>::OnCreate();
  cloudData = GetComponent<PGCloudDataMonos>();
  // A saver already set before creation is kept.
  if (!cloudSaver) cloudSaver = std::make_unique<AndroidCloudSaver>(platform::GameServices());
  // Handlers are attached before Init, so an answer given during that call is not missed.
  cloudSaver->Initialized.Add(host::Delegate<void()>::Bind<&CloudManagerMonom::OnSaverInitialized>(this));
  cloudSaver->LoadResult.Add(
      host::Delegate<void(bool, const std::string&)>::Bind<&CloudManagerMonom::OnLoadResult>(this));
  cloudSaver->LoadFoundNoSnapshot.Add(host::Delegate<void()>::Bind<&CloudManagerMonom::OnNoSnapshot>(this));
  cloudSaver->SaveResult.Add(host::Delegate<void(bool)>::Bind<&CloudManagerMonom::OnSaveResult>(this));
  cloudSaver->Init();
  pgSIG::Mix().GiftOpened.AddListener<&CloudManagerMonom::Save>(this);
  pgSIG::Char().NewCharPrinted.AddListener<&CloudManagerMonom::Save>(this);
  pgSIG::GP().NewBestScoreMadeByP.AddListener<&CloudManagerMonom::OnNewBestScore>(this);
  Juliet::TransitionEvent().Add(Juliet::TransitionHandler::Bind<&CloudManagerMonom::OnTransition>(this));
  listening_ = true;
}

void CloudManagerMonom::OnDestroy() {
  // Stops a pending retry first, so it cannot call Load on a disposed saver.
  retry_.Kill();
  if (cloudSaver) cloudSaver->Dispose();
  savesInFlight_.clear();
  // Without a completed OnCreate, or on a second call, there are no listeners to remove.
  if (!listening_) return;
  listening_ = false;
  pgSIG::Mix().GiftOpened.RemoveListener<&CloudManagerMonom::Save>(this);
  pgSIG::Char().NewCharPrinted.RemoveListener<&CloudManagerMonom::Save>(this);
  pgSIG::GP().NewBestScoreMadeByP.RemoveListener<&CloudManagerMonom::OnNewBestScore>(this);
  Juliet::TransitionEvent().Remove(Juliet::TransitionHandler::Bind<&CloudManagerMonom::OnTransition>(this));
}

void CloudManagerMonom::OnSaverInitialized() { Load(); }

// Opens saving but leaves loadInFlight_ set; OnLoadResult clears it.
void CloudManagerMonom::OnNoSnapshot() { loadAnswered_ = true; }

void CloudManagerMonom::Load() {
  if (!cloudSaver->IsInited() || loadInFlight_) return;
  loadInFlight_ = true;
  cloudSaver->Load();
}

void CloudManagerMonom::OnLoadResult(bool success, const std::string& jsonData) {
  loadInFlight_ = false;
  if (success) {
    loadAnswered_ = true;
    if (cloudData != nullptr) cloudData->SetJsonData(jsonData);
    ++loadsMerged_;
    return;
  }
  // A missing snapshot (a new account) was answered already: nothing to merge, and this
  // phone's state may go up. A failure is asked again while retries are left; after the
  // last one saving stays off for the run.
  if (loadAnswered_ || loadRetries_ >= MaxLoadRetries) return;
  // The shift doubles the wait: FirstRetrySeconds times 1, then 2, then 4, as far as
  // MaxLoadRetries allows. Without a scheduler the attempt is counted but nothing is scheduled.
  const float wait = FirstRetrySeconds * static_cast<float>(1 << loadRetries_);
  ++loadRetries_;
  host::Engine* engine = host::Engine::TryCurrent();
  host::Scheduler* scheduler = engine != nullptr ? host::Scheduler::TryOf(*engine) : nullptr;
  if (scheduler != nullptr) retry_ = scheduler->After(wait, [this] { Load(); }, this);
}

// The services answer the saves in the order they were asked.
void CloudManagerMonom::OnSaveResult(bool success) {
  if (savesInFlight_.empty()) return;
  // The oldest text leaves the queue even on failure, otherwise the next answer would be matched
  // to the wrong save.
  const std::string written = std::move(savesInFlight_.front());
  savesInFlight_.pop_front();
  if (!success) return;
  ++savesWritten_;
  if (cloudData != nullptr) cloudData->SnapshotWritten(written);
}

void CloudManagerMonom::OnNewBestScore(int32_t /*score*/) { Save(); }

void CloudManagerMonom::OnTransition(Transit transit) {
  if (transit.next == IDUI::M::S1Home && transit.state == Transit::State::S8_NextWillBeShown &&
      (transit.current == IDUI::M::S4Lose || transit.current == IDUI::M::S7Gacha)) {
    Save();
  }
}

void CloudManagerMonom::Save() {
  if (!cloudSaver->IsInited() || !loadAnswered_ || cloudData == nullptr) return;
  // The exact text sent is queued, so SnapshotWritten later receives what was written, not the
  // state at answer time.
  savesInFlight_.push_back(cloudData->GetJsonData());
  cloudSaver->Save(savesInFlight_.back());
}
