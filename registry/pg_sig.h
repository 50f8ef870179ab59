#pragma once

#include <cstdint>
#include <functional>

#include "registry/types/id_character.h"
#include "registry/types/coins_fountain_type.h"
#include "registry/types/show_currency_mode.h"
#include "core/signals/sig.h"
#include "foundation/time/date_time.h"
#include "registry/types/char_event.h"
#include "registry/types/cut_info.h"
#include "registry/types/game_over_type.h"
#include "registry/types/game_tap_event.h"
#include "registry/types/gp_session_ended_signal.h"
#include "registry/types/gp_state.h"
#include "registry/types/parking_info_to.h"
#include "registry/types/random_sound.h"
#include "registry/types/count_down_color.h"
#include "host/math/vec3.h"
#include "registry/types/free_gift_ui_area.h"
#include "registry/types/gacha_gift_triggered_anims.h"
#include "registry/types/id_rils.h"
#include "registry/types/id_timers.h"
#include "registry/types/screenshot_layer_state.h"
#include "registry/types/i_tuning_color_setter.h"
#include "registry/types/tutorial_state.h"

class CharUIView;

// Every signal of the game, declared once and reached by group and name:
// pgSIG::GP().GameLost. Each group makes its handles, in field order and with fresh ids,
// the first time it is reached or when start-up forces the registry, whichever comes
// first; the handles never change afterwards. A component that needs a signal in a field
// of its own keeps a copy of the handle, which names the same signal. The misspelt names
// are the ones the rest of the game uses.
class pgSIG {
 public:
  template <class... Args>
  using Sig = Morvane::Library::JSignal::Sig<Args...>;
  using Callback = std::function<void()>;

  // Requests raised by buttons.
  struct MixGroup {
    Sig<> GiveReviewRequest{true};
    Sig<int32_t> WatchVideoRequested{true};  // product id
    Sig<> GetGiftRequested{true};
    Sig<> GiftOpened{true};
    Sig<int32_t> TestSignal{true};
  };

  // User interface.
  struct UIGroup {
    Sig<> HomeFirstEnter{true};
    Sig<> BackButtonPressed{true};
    Sig<> ScrollToSelectedChar{true};
    Sig<Callback, CountDownColor> DoCountDownAnim{true};
    Sig<> ChooseRndImg4Gift{true};
    Sig<Callback> ShareFromCharSelectionScreen{true};
    Sig<CharUIView*, Callback> ShareUnlockedChar{true};
    Sig<> Effect3dUnpdated{true};
    Sig<> RilsShowed{true};
    Sig<> TriggerNextTutorialStep{true};
    Sig<TutorialState> ToggleOnTutorialUI{true};
    Sig<> ToggleOffTutorialUI{true};
    Sig<bool> TryChageTutorialState{true};         // tutorial active
    Sig<int32_t, int32_t> SetTutorialCount{true};  // current step from 1, number of steps
    Sig<GachaGiftTriggeredAnims> GachaGiftPlayAnim{true};
    Sig<int32_t, IdRILS> UpdateTextEarnedCoins{true};                       // coins, row
    Sig<IdRILS, int32_t, int32_t> UpdateTextEarnedCoinsWithAnimation{true};  // row, from, to
    Sig<bool, FreeGiftUIArea> ToggleFreeGiftUIArea{true};                   // show, area
    Sig<CoinsFountainType, host::Vec3, int32_t> ShowCoinsFountain{true};    // kind, where, coins
    Sig<ScreenshotLayerState> ScreenshotLayerStateChanged{true};
    Sig<ITuningColorSetter*> RegisterColorTuner{true};
    Sig<ITuningColorSetter*> RemoveColorTuner{true};
    Sig<> ToggleNotificationRequested{true};
  };

  // Coins and economy.
  struct PennoxGroup {
    // Where, coins, sorting-layer id, sorting order.
    Sig<host::Vec3, int32_t, int32_t, int32_t> ShowCoinsFountain_n_ChangeSortingLayer{true};
    Sig<> ForceNewCharNextBuy{true};
    Sig<int32_t> CoinsShowerChangeItsSortingLayer{true};  // sorting-layer id
    Sig<int32_t> PurchaseStit{true};                      // item id
    // Product id; told whether the video was watched.
    Sig<int32_t, std::function<void(bool)>> PurchaseProductByVideo{true};
    Sig<float> HardCurrencyQntUpdated{true};  // new balance
    Sig<> HardCurrencyNotEnought{true};
    Sig<float> SoftCurrencyQntUpdated{true};  // new balance
    Sig<> SoftCurrencyNotEnought{true};
    Sig<float, ShowCurrencyMode> UpdateSoftCurrencyInView{true};
  };

  // The game in play.
  struct GPGroup {
    Sig<> GameToBeStarted{true};
    Sig<> GamePaused{true};
    Sig<> GameResumed{true};
    Sig<GameOverType> GameLost{true};
    Sig<IDCharacter> ChangeCharSkin{true};
    Sig<RandomSound> PlayRandomCharSound{true};
    Sig<> PlayCharAnimPuff{true};
    Sig<GPState> ChangeGPComponentState{true};
    Sig<RandomSound> PlayRandomSound{true};
    Sig<int32_t> CurrentScoreChanged{true};
    Sig<> BestScoreExceededInThisGame{true};
    Sig<int32_t> BestScoreUpdated{true};
    Sig<int32_t> NewBestScoreMadeByP{true};
    Sig<IDTimers, System::TimeSpan> TimerStateChanged{true};  // whole seconds left
    Sig<IDTimers> TimerElapsed{true};
    Sig<GpSessionEndedSignal> GpSessionEnded{true};
    Sig<::GameTapEvent> GameTapEvent{true};
  };

  // The character.
  struct CharGroup {
    Sig<IDCharacter> ChatBought{true};
    Sig<IDCharacter> CharSelected{true};
    Sig<> PlayWithSelectedChar{true};
    Sig<CutInfo> CharCutted{true};  // a copy: the cutter may reuse its own record
    Sig<ParkingInfoTO> CharParked{true};
    Sig<> CharEnteredInHome{true};
    Sig<CharEvent> CharEventHappened{true};
    Sig<> PauseCharMovement{true};
    Sig<> ResumeCharMovement{true};
    Sig<> CharBeganGrowing{true};
    Sig<> CharWasGrowed{true};
    Sig<> LoadCharSkinInScene{true};
    Sig<> NewCharSetted{true};
    Sig<> OnParkNowInput{true};
    Sig<> ScrollToSelectedChar{true};
    Sig<> NewSkinWorldColorAvailable{true};
    Sig<> NewCharOpened{true};
    Sig<> NewCharPrinted{true};
    Sig<> UpdateLockedCharsInSelectionScreen{true};
  };

  // The lose-screen offer rows.
  struct RilsGroup {
    Sig<IdRILS> ShowRils{true};
    Sig<IdRILS> HideRils{true};
  };

  struct QuestsGroup {
    Sig<int32_t> QuestAchieved{true};  // quest id
  };

  pgSIG() = delete;

  static const MixGroup& Mix();
  static const UIGroup& UI();
  static const PennoxGroup& Pennox();
  static const GPGroup& GP();
  static const CharGroup& Char();
  static const RilsGroup& Rils();
  static const QuestsGroup& Quests();

  // Forces every group, in the order Mix, UI, Pennox, GP, Char, Rils, Quests; a group
  // already made is left as it is.
  static void StaticInit();
};
