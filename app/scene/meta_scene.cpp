#include "app/scene/meta_scene.h"

#include <string>

#include "app/scene/gift_scene.h"
#include "app/scene/scene_parts.h"
#include "app/scene/ui_widgets.h"
#include "ui/popups/shared_label_size.h"
#include "platform/ads/desktop_rewarded_video_service.h"
#include "platform/ads/rewarded_video_overlay.h"
#include "characters/coins/coins_views.h"
#include "characters/coins/the_money_char_increase_rule.h"
#include "characters/skins/char_skin_loader.h"
#include "host/loc/localization.h"
#include "host/loc/localized_text.h"
#include "host/log/log.h"
#include "host/render/particle_system.h"
#include "host/render/sorting_layers.h"
#include "host/render/sprite.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "host/util/delegate.h"
#include "meta/ads/ads_director.h"
#include "meta/ads/auto_ads_manager.h"
#include "meta/remsett/remsett_director.h"
#include "meta/rils/rils_graphic_manager_view.h"
#include "meta/rils/views/rils_contents.h"
#include "meta/rils/views/rils_row_buttons.h"
#include "meta/rils/views/rils_row_views.h"
#include "meta/quests/quests_director.h"
#include "meta/timers/timer_text_updater_view.h"

namespace app::scene {
namespace {

const host::Color kFasciaColor{0.1f, 0.1f, 0.16f, 0.8f};
const host::Color kRowButtonColor{0.98f, 0.42f, 0.36f, 1};
constexpr host::Vec2 kRowButtonSize{280, 150};
// Narrower at the sides than other buttons' captions: the longest one-word captions
// ("Смотреть", "Bewerten") reach the legible floor in a row button without the button
// taking room from the row's text.
constexpr host::Vec2 kRowCaptionMargin{24, kCaptionMargin.y};

host::RectTransform& Rect(host::SceneObject& object, host::Vec2 size) {
  auto* rect = object.GetComponent<host::RectTransform>();
  if (rect == nullptr) rect = &object.AddComponent<host::RectTransform>();
  rect->SetSize(size);
  return *rect;
}

host::UIText& RowText(host::SceneObject& object, std::string text) {
  Rect(object, {880, 135});
  auto& label = object.AddComponent<host::UIText>(std::move(text));
  label.SetFontSize(52.0f);
  label.SetBold(true);
  label.SetColor(host::Color::White());
  return label;
}

// A row text in the current language.
host::UIText& RowTermText(host::SceneObject& object, const char* term) {
  host::UIText& label = RowText(object, host::Localization::Shared().Translate(term));
  object.AddComponent<host::LocalizedText>().SetTerm(term);
  return label;
}

// The row's button: a real button on an object of a stable name, its tap bound to the
// row's handler.
template <class Handler, auto Method>
void RowButton(host::Scene& scene, host::SceneObject& parent, const char* name, const char* caption) {
  host::SceneObject& object = MakeObject(scene, name, &parent);
  Rect(object, kRowButtonSize);
  object.AddComponent<host::UIImage>().SetColor(kRowButtonColor);
  host::UIText& label = RowTermText(MakeObject(scene, "Caption", &object), caption);
  label.GetComponent<host::RectTransform>()->SetSize(kRowButtonSize - kRowCaptionMargin * 2.0f);
  label.SetRaycastTarget(false);
  object.AddComponent<RilsUIOverFascia1ButtonView>();
  auto& handler = object.AddComponent<Handler>();
  object.AddComponent<host::UIButton>().OnClick().Add(host::Delegate<void()>::Bind<Method>(&handler));
}

// A text beside a button.
template <class Handler, auto Method>
host::SceneObject& TextAndButton(host::Scene& scene, host::SceneObject& parent, const char* text,
                                 const char* buttonName, const char* caption) {
  host::SceneObject& fascia1 = MakeObject(scene, "Fascia1", &parent);
  RowTermText(MakeObject(scene, "Text", &fascia1), text);
  fascia1.Child(0).AddComponent<RilsUIOverFascia1TextView>();
  RowButton<Handler, Method>(scene, fascia1, buttonName, caption);
  fascia1.AddComponent<RilsUIOverFascia1ManagerView>();
  return fascia1;
}

// One row: its visual root holds the fascia and the contents; the view goes on last, once
// its children are there to be found.
template <class RowView>
host::SceneObject& Row(host::Scene& scene, host::SceneObject& rows, const char* name,
                       void (*contents)(host::Scene&, host::SceneObject&)) {
  host::SceneObject& row = MakeObject(scene, name, &rows);
  Rect(row, {1080, 210});
  host::SceneObject& visu = MakeObject(scene, "Visu", &row);
  host::SceneObject& fascia = MakeObject(scene, "Fascia", &visu);
  Rect(fascia, {1080, 0});
  auto& stripe = fascia.AddComponent<host::UIImage>();
  stripe.SetColor(kFasciaColor);
  stripe.SetRaycastTarget(false);
  fascia.AddComponent<RilsFasciaUnderView>();
  contents(scene, visu);
  row.AddComponent<RowView>();
  return row;
}

template <class Handler, auto Method>
void VideoContents(host::Scene& scene, host::SceneObject& visu, const char* text, const char* buttonName) {
  host::SceneObject& over = MakeObject(scene, "OverFascia", &visu);
  TextAndButton<Handler, Method>(scene, over, text, buttonName, "LoseScreen/WatchButton");
  host::SceneObject& fascia2 = MakeObject(scene, "Fascia2", &over);
  host::SceneObject& earned = MakeObject(scene, "EarnedText", &fascia2);
  auto& updater = earned.AddComponent<EarnedCoinsTextUpdater>();
  updater.myTextField = &RowText(earned, "");
  earned.AddComponent<RilsUIOverFascia2TextView>();
  fascia2.AddComponent<RilsUIOverFascia2ManagerView>();
  fascia2.SetActive(false);
  over.AddComponent<WatchToGetMoneyUIOverFasciaView>();
}

void MoneyVideoContents(host::Scene& scene, host::SceneObject& visu) {
  VideoContents<WatchVideoButtonView, &WatchVideoButtonView::Request>(scene, visu, "LoseScreen/WatchVideo",
                                                                     "RilsWatchVideoButton");
}

void DoubleMoneyVideoContents(host::Scene& scene, host::SceneObject& visu) {
  VideoContents<DoubleCoinsWatchVideoButtonView, &DoubleCoinsWatchVideoButtonView::Request>(
      scene, visu, "Gift/DoubleCoins", "RilsDoubleCoinsButton");
}

template <class Handler, auto Method>
void ButtonContents(host::Scene& scene, host::SceneObject& visu, const char* text, const char* buttonName,
                    const char* caption) {
  host::SceneObject& over = MakeObject(scene, "OverFascia", &visu);
  TextAndButton<Handler, Method>(scene, over, text, buttonName, caption);
  over.AddComponent<RilsUIOverFasciaCommonView>();
}

void RateContents(host::Scene& scene, host::SceneObject& visu) {
  ButtonContents<GiveReviewButtonView, &GiveReviewButtonView::Request>(scene, visu, "LoseScreen/RateQuestion",
                                                                       "RilsRateButton", "LoseScreen/RateButton");
}

void GiftContents(host::Scene& scene, host::SceneObject& visu) {
  ButtonContents<GetGiftRILSButtonView, &GetGiftRILSButtonView::Tap>(scene, visu, "LoseScreen/GiftReady",
                                                                     "RilsGetGiftButton", "LoseScreen/GiftButton");
}

void PrizeContents(host::Scene& scene, host::SceneObject& visu) {
  ButtonContents<GetPrizeButtonView, &GetPrizeButtonView::Request>(scene, visu, "LoseScreen/PrizeText",
                                                                   "RilsGetPrizeButton", "LoseScreen/PrizeButton");
}

// Contents made of full-width texts only.
template <class... Parts>
void TextsContents(host::Scene& scene, host::SceneObject& visu, const char* textName) {
  host::SceneObject& over = MakeObject(scene, "OverFascia", &visu);
  host::SceneObject& texts = MakeObject(scene, "Texts", &over);
  host::SceneObject& text = MakeObject(scene, textName, &texts);
  RowText(text, "");
  (text.AddComponent<Parts>(), ...);
  texts.AddComponent<RilsUIOverFascia2ManagerView>();
  over.AddComponent<RilsUIOverFasciaCommonView>();
}

void NextGiftContents(host::Scene& scene, host::SceneObject& visu) {
  TextsContents<TimerTextUpdaterView, TimeToNextFreeGiftInfoAndTimerTextView, TimeToNextfreeGiftTimerTextView>(
      scene, visu, "TimerText");
  // The clock of the timer text's mark-up.
  if (auto* text = visu.FindChild("OverFascia")->FindChild("Texts")->FindChild("TimerText")->GetComponent<host::UIText>()) {
    text->SetInlinePicture("icons/clock");
  }
}

void CoinsToGoContents(host::Scene& scene, host::SceneObject& visu) {
  TextsContents<CoinsToGoUIOverFasciaTextView, RilsUIOverFascia2TextView>(scene, visu, "CoinsToGoText");
}

// Coins thrown up and falling back for a little over the fountain's two seconds: a burst,
// then a short stream. Nothing plays before the fountain is asked for.
host::ParticleSettings FountainSettings() {
  host::ParticleSettings coins;
  coins.duration = 1.2f;
  coins.looping = false;
  coins.playOnEnable = false;
  coins.rateOverTime = 24.0f;
  coins.bursts.push_back({0.0f, 12, 16});
  coins.startLifetime = host::MinMax(1.0f, 1.6f);
  coins.startSpeed = host::MinMax(7.0f, 11.0f);
  coins.startSize = host::MinMax(0.35f, 0.5f);
  coins.startColor = host::Color(1.0f, 0.8f, 0.1f, 1);
  coins.startColorAlt = host::Color(1.0f, 0.9f, 0.35f, 1);
  coins.gravityModifier = 1.4f;
  coins.coneAngle = 30.0f;
  coins.coneRadius = 0.4f;
  coins.colorAtDeath = host::Color(1, 1, 1, 0.6f);
  coins.maxParticles = 64;
  coins.sprite = host::Sprite::Shape("fountain_coin", host::ShapeKind::Circle, {60, 60});
  return coins;
}

void BuildEconomy(host::Scene& scene) {
  host::SceneObject& economy = MakeObject(scene, "Economy");
  MakeObject(scene, "RemsettDirector", &economy).AddComponent<RemsettDirector>();
  // The director looks up its ads manager on its own object when it is created.
  host::SceneObject& ads = MakeDormant(scene, "AdsDirector", &economy);
  ads.AddComponent<AutoAdsManager>();
  ads.AddComponent<AdsDirector>();
  Wake(ads);
  MakeObject(scene, "TheMoneyCharIncreaseRule", &economy).AddComponent<TheMoneyCharIncreaseRule>();

  if (host::SceneObject* character = scene.FindObjectByName("Char", true)) {
    character->AddComponent<CharSkinLoader>();
  } else {
    host::Log::Warning("No character in the scene: skins are not loaded");
  }

  // The fountain rides with the camera, so the senders' position (0, 0, 0) is the middle
  // of the screen wherever the road has taken the view; it bursts only when asked.
  host::SceneObject* camera = scene.FindObjectByName("Main Camera");
  host::SceneObject& fountain = MakeDormant(scene, "CoinsFountain", camera != nullptr ? camera : &economy);
  fountain.GetTransform().SetLocalPosition({0, 0, camera != nullptr ? 10.0f : 0.0f});
  host::SceneObject& particle = MakeObject(scene, "CoinsParticle", &fountain);
  auto& coins = particle.AddComponent<host::ParticleSystem>(FountainSettings());
  coins.SetSortingLayerId(host::SortingLayers::kPopupEffects);
  coins.SetSortingOrder(CoinsFountainView::RestSortingOrder + 1);
  fountain.AddComponent<CoinsFountainView>().particle = &particle;
  Wake(fountain);

  host::SceneObject* canvas = scene.FindObjectByName("Canvas", true);
  if (canvas == nullptr) {
    host::Log::Warning("No canvas in the scene: no coin counter");
    return;
  }
  host::SceneObject& counter = MakeObject(scene, "CoinsShower", canvas);
  auto& counterRect = Rect(counter, {360, 120});
  counterRect.SetAnchors({1, 1}, {1, 1});
  counterRect.SetAnchoredPosition({-220, -110});
  // A dark pill behind the white figure: the skies are pale.
  auto& pill = counter.AddComponent<host::UIImage>(
      host::Sprite::Shape("coins_pill", host::ShapeKind::RoundedRectangle, {360, 120}, 60.0f));
  pill.SetColor({0.1f, 0.1f, 0.16f, 0.55f});
  pill.SetRaycastTarget(false);
  RowText(MakeObject(scene, "CoinsText", &counter), "0").SetRaycastTarget(false);
  auto& view = counter.AddComponent<CoinsShowerView>();
  // Over every screen; on its usual layer under the dimming of the popups and the pause,
  // which dim it whole, and over the popups' dimming when lifted for the push gift.
  view.popupDimming = scene.FindObjectByName("Blackground", true);
  view.changeSortingLayer(view.SortingLayer());
}

}  // namespace

void BuildRilsRows(host::Scene& scene, host::SceneObject& manager) {
  host::SceneObject& rows = MakeObject(scene, "AllRils", &manager);
  Row<WatchToGetMoneyRILSView>(scene, rows, "RILS_A1_WatchToGetMoney", &MoneyVideoContents);
  Row<RateGameRILSView>(scene, rows, "RILS_A2_RateGame", &RateContents);
  Row<GetFreeGiftRILSView>(scene, rows, "RILS_B1_1_GetFreeGift", &GiftContents);
  Row<TimeToNextFreeGiftRILSView>(scene, rows, "RILS_B1_2_TimeToNextFreeGift", &NextGiftContents);
  Row<GetPrizeRILSView>(scene, rows, "RILS_C1_1_GetPrize", &PrizeContents);
  Row<CoinsToGoRILSView>(scene, rows, "RILS_C1_2_CoinsToGo", &CoinsToGoContents);
  // The buttons of the rows in sight, one above the other, show their captions at one size.
  rows.AddComponent<SharedLabelSize>();
  // The three slots sit between the result of the game (the loss feedback, over the
  // world) and the lower panel with Retry, so neither covers a row.
  auto& slots = manager.AddComponent<RilsYSetterView>();
  slots.Up = 120.0f;
  slots.Center = -100.0f;
  slots.Bottom = -320.0f;
}

host::SceneObject& BuildDoubleCoinsRow(host::Scene& scene, host::SceneObject& parent) {
  return Row<WatchToGetDoubleMoneyRILSView>(scene, parent, "RILS_O9_WatchToGetDoubleMoney", &DoubleMoneyVideoContents);
}

// The desktop video stand-in's panel, over everything else on the canvas.
static void BuildVideoOverlay(host::Scene& scene) {
  host::SceneObject* canvas = scene.FindObjectByName("Canvas", true);
  if (canvas == nullptr) return;
  host::SceneObject& overlay = MakeDormant(scene, "RewardedVideoOverlay", canvas);
  FullScreen(overlay);
  host::SceneObject& panel = MakeObject(scene, "Panel", &overlay);
  FullScreen(panel);
  panel.AddComponent<host::UIImage>().SetColor({0.02f, 0.02f, 0.05f, 0.94f});
  host::UIText& countdown = Label(scene, panel, "", 72.0f, {0, 120});
  // Room for the sentence over two lines and the count on a third.
  countdown.GetComponent<host::RectTransform>()->SetSize({1000, 320});
  host::UIButton& close = MakePlainButton(scene, panel, "RewardedVideoCloseButton", {350, 820}, {300, 120}, "Video/Close");
  auto& view = overlay.AddComponent<platform::RewardedVideoOverlayView>();
  view.service = &platform::DesktopRewardedVideoService::Shared();
  view.panel = &panel;
  view.countdown = &countdown;
  view.closeButton = &close;
  Wake(overlay);
}

void BuildMeta(host::Scene& scene) {
  BuildEconomy(scene);
  BuildPayments(scene);
  BuildFreeGift(scene);
  BuildDailyChain(scene);
  BuildPushGiftPopup(scene);
  host::SceneObject& quests = MakeObject(scene, "Quests");
  quests.AddComponent<QuestsDirector>();
  quests.AddComponent<QuestRewarder>();
  BuildVideoOverlay(scene);
  host::SceneObject* manager = scene.FindObjectByName("RilsGraphicManager", true);
  if (manager == nullptr) {
    host::Log::Warning("No offer-row manager on the lose screen: the rows are not built");
    return;
  }
  BuildRilsRows(scene, *manager);
}

}  // namespace app::scene
