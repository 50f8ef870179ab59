/*
 * Copies the wallet balance when navigation goes from home to the game, and publishes itself in
 * Keeper as the source of that number.
 */
#include "shell/pg_tracy_helper.h"

#include "characters/wallets/soft_currency_wallet_model.h"
#include "core/keeper/keeper.h"
#include "navigation/juliet.h"

namespace {

using StepListener = host::Delegate<void(Transit)>;

}  // namespace

void PGTracyHelper::OnCreate() {
  Morvane::Library::Keeper::Keeper::KeeperPush(this);
  // A second entry under the interface lets a reader ask for IGameStartCoins without knowing this
  // class.
  Morvane::Library::Keeper::Keeper::PushAs<IGameStartCoins>(this);
  Juliet::TransitionEvent().Add(StepListener::Bind<&PGTracyHelper::onTransUnit>(this));
}

void PGTracyHelper::OnDestroy() {
  Juliet::TransitionEvent().Remove(StepListener::Bind<&PGTracyHelper::onTransUnit>(this));
}

void PGTracyHelper::onTransUnit(Transit t) {
  // A game entered from another unit does not match, so the earlier balance stays.
  if (t.current == IDUI::M::S1Home && t.next == IDUI::M::S2GP && t.state == Transit::State::S5_InBetween) {
    SaveCoinsAtGPBegins();
  }
}

void PGTracyHelper::SaveCoinsAtGPBegins() { coinsAtGpInit = SoftCurrencyWalletModel::me()->GetBalance(); }
