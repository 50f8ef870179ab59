/*
 * Loads the stored models one after another and starts the timers last. A missing dependency
 * throws and ends the step there, leaving the earlier loads in place.
 */
#include "shell/startup/pg_models_initer.h"

#include <stdexcept>

#include "characters/skins/character_skin_model.h"
#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/hard_currency_wallet_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "shell/startup/pg_timers_initers.h"
#include "gameplay/score/score_model.h"
#include "host/scene/scene_object.h"
#include "navigation/models/tutorial_model.h"

namespace {

template <StoredModel Model>
void LoadModel() {
  Model::me()->Load();
}

}  // namespace

void PGModelsIniter::Initialize() {
  LoadModel<SoftCurrencyWalletModel>();
  LoadModel<HardCurrencyWalletModel>();
  LoadModel<ScoreModel>();
  LoadModel<CharacterSkinModel>();
  LoadModel<UnlockCharsModel>();
  LoadModel<TutorialModel>();
  // Inject must have run before this step; with a null here the six models above are loaded but
  // the timers are not started.
  if (rateGameRILSModel == nullptr) throw std::runtime_error("the rate-the-game row model was not injected");
  rateGameRILSModel->Load();
  // The timers component has no StartupStep, so the root's search by step does not find it.
  PGTimersIniters* timers = GetComponentInChildren<PGTimersIniters>();
  if (timers == nullptr) throw std::runtime_error("no timers initialiser below " + Name());
  timers->Initialize();
}
