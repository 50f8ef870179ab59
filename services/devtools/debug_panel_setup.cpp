/*
 * Fills the debug panel with the game's developer entries and then sets the panel up. Each entry
 * is a lambda that looks up its wallet, timer or director when it runs, not when it is registered,
 * so the panel can be filled before those objects exist.
 */
#include "services/devtools/debug_panel_setup.h"

#include <string>

#include "characters/unlock/unlock_chars_model.h"
#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "host/log/log.h"
#include "meta/daily/daily_chain_controller.h"
#include "meta/remsett/remsett_director.h"
#include "meta/timers/app_timer_counter_monom.h"
#include "platform/ads/rewarded_video_service.h"
#include "platform/debug_panel/debug_panel.h"
#include "services/devtools/currency_god_powers.h"
#include "services/notifications/notification_director.h"
#include "services/notifications/push_service_manager.h"

namespace {

using Morvane::Library::Keeper::Keeper;

void RegisterEntries(platform::DebugPanel& panel) {
  const std::string video = "Rewarded Video";
  panel.AddAction(video, "RideoAval", [] {
    host::Log::Info(std::string("Rewarded video available: ") +
                    (platform::RewardedVideoService().IsRewardedVideoAvailable() ? "true" : "false"));
  });
  panel.AddAction(video, "ShowRideo", [] { platform::RewardedVideoService().ShowRewardedVideo(); });

  const std::string god = "God Powers";
  // The value shown is the Coins field of the CurrencyGodPowers component, not the wallet itself,
  // and it reads 0 while no such component is registered.
  panel.AddValue(
      god, "CurrentCoins",
      [] {
        auto* powers = Keeper::Get<CurrencyGodPowers>();
        return platform::DebugValue(powers != nullptr ? powers->Coins : 0.0f);
      },
      [](const platform::DebugValue& value) {
        platform::DebugPanel::Instance().NotifyPropertyChanged("CurrentCoins");
        const float coins = std::get<float>(value);
        // coins is captured by value, so the callback does not need the setter's argument to be
        // alive still when it is called.
        Keeper::GetAsync<CurrencyGodPowers>([coins](CurrencyGodPowers* powers) {
          if (powers == nullptr) return;
          // Coins has to be assigned first, because UpdateCoinsQnt takes the new balance from it:
          // an edit to 250 stores 250 here, and the call then sets the wallet to 250.
          powers->Coins = coins;
          powers->UpdateCoinsQnt();
        });
      });
  panel.AddAction(god, "UnlockAllChars", [] {
    // The model changes before the signal fires, so a selection screen that reads the model in
    // response finds the new lock state.
    UnlockCharsModel::me()->GOD_UnlockAllChars();
    pgSIG::Char().UpdateLockedCharsInSelectionScreen.Fire();
  });
  panel.AddAction(god, "LockAllChars", [] {
    UnlockCharsModel::me()->GOD_ClearWonChars();
    pgSIG::Char().UpdateLockedCharsInSelectionScreen.Fire();
  });
  panel.AddAction(god, "GiveFreeGiftNow", [] {
    Keeper::GetAsync<AppTimerCounterMonom>([](AppTimerCounterMonom* timers) {
      if (timers != nullptr) timers->MakeTimerElapse(IDTimers::TimeToNextFreeGift);
    });
  });

  const std::string notification = "Notification";
  panel.AddAction(notification, "PushNotificationTest", [] {
    // The log line comes before the scene check, so it appears even when no manager is in the
    // scene and no test notification is requested.
    host::Log::Info("Test push notification executed.");
    if (PushServiceManager::isInScene()) PushServiceManager::me()->TestPushNotification();
  });
  panel.AddAction(notification, "LocalNotificationTest", [] {
    host::Log::Info("Test local notification executed.");
    if (NotificationDirector::isInScene()) NotificationDirector::me()->TestLocalNotifo();
  });

  panel.AddAction("Json Data", "PrintJsonDataCurrentlyUsed", [] {
    // With no director in the scene the entry prints nothing.
    if (RemsettDirector::isInScene()) host::Log::Info(RemsettDirector::me()->CurrentRemsett());
  });

  const std::string daily = "Daily Chain";
  panel.AddAction(
      daily, "ActivateDailyReward",
      [] {
        host::Log::Info("Daily reward activated");
        DailyChainController::me()->ForceNextDailyChainGift();
      },
      1);
  panel.AddAction(
      daily, "BreakDailyChain",
      [] {
        host::Log::Info("Daily chain Broken");
        DailyChainController::me()->ForceChainBreak();
      },
      2);
  panel.AddAction(daily, "ZZEmptyPlaceholder", [] {}, 3);
}

}  // namespace

// The build state step calls this only in a development build, and that decides: the
// host's own developer flag is about its drawing aids, not about the game's tools.
void DebugPanelSetup::SetUp() {
  platform::DebugPanel& panel = platform::DebugPanel::Instance();
  RegisterEntries(panel);
  panel.SetUp();
}

bool DebugPanelSetup::IsSetUp() { return platform::DebugPanel::Instance().IsSetUp(); }
