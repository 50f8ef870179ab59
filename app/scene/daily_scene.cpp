/*
 * Builds two popups under the scene's existing canvas: the five-row daily chain and the push gift.
 * Both builders follow one path: find the canvas, lay out a popup panel, store pointers to the
 * finished widgets in the popup's unit, then wake the popup. The units and row views hold raw
 * pointers into the scene tree, so those objects must live as long as the popup does. The canvas
 * and the coin fountain are looked up by name, so they have to be built before these functions
 * run.
 */
#include <array>
#include <string>

#include "app/scene/gift_scene.h"
#include "app/scene/scene_parts.h"
#include "app/scene/ui_widgets.h"
#include "characters/coins/coins_views.h"
#include "host/log/log.h"
#include "host/render/sprite.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"
#include "meta/daily/daily_chain_controller.h"
#include "meta/daily/daily_chain_popup_unit.h"
#include "meta/gifts/popup_gift_notification.h"
#include "navigation/idui.h"
#include "navigation/units/common_button_view.h"

namespace app::scene {
namespace {

const host::Color kRowColor{0.24f, 0.24f, 0.34f, 1};
constexpr host::Vec2 kRowSize{860, 200};

// Builds one row, dormant until its view is fully wired. The index is zero-based and must be valid
// for the coin table; the printed day number is index + 1.
ChainRowView& BuildRow(host::Scene& scene, host::SceneObject& panel, int32_t index) {
  host::SceneObject& row = MakeDormant(scene, "DailyRow" + std::to_string(index + 1), &panel);
  // Rows step down by 210, their height of 200 plus a gap of 10: index 0 is centred at 380 and
  // index 4 at -460. The last row therefore ends at -560, above the buttons, whose tops are at
  // -590.
  Rect(row, {0, 380.0f - 210.0f * static_cast<float>(index)}, kRowSize);
  auto& back = row.AddComponent<host::UIImage>(
      host::Sprite::Shape("daily_row", host::ShapeKind::RoundedRectangle, kRowSize, 30.0f));
  back.SetColor(kRowColor);
  back.SetRaycastTarget(false);
  auto& view = row.AddComponent<ChainRowView>();
  view.DayTitle = &TermLabel(scene, row, "Daily/Day", 52.0f, {-330, 30});
  view.DayNumber = &Label(scene, row, std::to_string(index + 1), 70.0f, {-330, -40});
  // Both captions occupy the same spot, so showing them together would overprint them.
  view.TodayText = &TermLabel(scene, row, "Popups/Today", 40.0f, {250, 60});
  view.TomorrowText = &TermLabel(scene, row, "Daily/Tomorrow", 40.0f, {250, 60});
  host::SceneObject& coins = MakeObject(scene, "Coins", &row);
  Rect(coins, {40, -10}, {300, 120});
  host::SceneObject& coinObject = MakeObject(scene, "Coin", &coins);
  Rect(coinObject, {-90, 0}, {90, 90});
  auto& coin = coinObject.AddComponent<host::UIImage>(host::Sprite::Shape("daily_coin", host::ShapeKind::Circle, {90, 90}));
  coin.SetColor({1.0f, 0.8f, 0.1f, 1});
  coin.SetRaycastTarget(false);
  view.CoinsAmount = &Label(scene, coins, std::to_string(DailyChainController::ChainBudles[static_cast<size_t>(index)]),
                            64.0f, {50, 0});
  // The parent of both the coin and its amount, so moving or scaling this transform carries the
  // two together.
  view.CoinsPH = &coins.GetTransform();
  host::SceneObject& tick = MakeObject(scene, "Tick", &row);
  Rect(tick, {330, -30}, {80, 80});
  view.SpuntaSprite = &tick.AddComponent<host::UIImage>(host::Sprite::Shape("daily_tick", host::ShapeKind::Circle, {80, 80}));
  view.SpuntaSprite->SetRaycastTarget(false);
  // This row gets the figure in addition to its coins, which sit in nearly the same place.
  // NewCharLabel is assigned here only; other rows keep the view's default.
  if (index == DailyChainController::SecretCharRow) {
    host::SceneObject& secret = MakeObject(scene, "SecretChar", &row);
    // Above the label under it, so the label never crosses the figure.
    Rect(secret, {40, 12}, {300, 150});
    secret.AddComponent<SecretCharPH_Identifier>();
    host::SceneObject& watch = MakeObject(scene, "Watch", &secret);
    // With its centre at 12 and a radius of 65, the ring ends at -53, over the caption centred at
    // -80.
    Rect(watch, {0, 0}, {130, 130});
    auto& figure = watch.AddComponent<host::UIImage>(
        host::Sprite::Shape("daily_secret", host::ShapeKind::Ring, {130, 130}, 0.0f, 18.0f));
    figure.SetColor({0.9f, 0.9f, 1.0f, 1});
    figure.SetRaycastTarget(false);
    view.NewCharLabel = &TermLabel(scene, row, "Daily/Secret", 36.0f, {40, -80});
  }
  Wake(row);
  return view;
}

}  // namespace

void BuildDailyChain(host::Scene& scene) {
  // Created before the canvas check, so the controller exists even when the popup cannot be built.
  MakeObject(scene, "DailyChainController").AddComponent<DailyChainController>();
  host::SceneObject* canvas = scene.FindObjectByName("Canvas", true);
  if (canvas == nullptr) {
    host::Log::Warning("No canvas in the scene: no daily chain popup");
    return;
  }
  host::SceneObject& popup = ScreenRoot(scene, *canvas, "DailyChainPopup");
  host::SceneObject& panel = PopupPanel(scene, popup, {940, 1500});
  TermLabel(scene, panel, "Daily/Title", 80.0f, {0, 640});
  // The size, the loop bound below and the unit's ChainRows must agree; changing the row count
  // means changing them all.
  std::array<ChainRowView*, 5> rows{};
  for (int32_t i = 0; i < 5; ++i) rows[static_cast<size_t>(i)] = &BuildRow(scene, panel, i);

  // Two alternative button sets share the bottom strip. The single OK starts active and the pair
  // is switched off below, so they do not overlap at first.
  host::SceneObject& onlyOk = MakeObject(scene, "OnlyOk", &panel);
  FullScreen(onlyOk);
  CommonButtonView& big = MakeButton(scene, onlyOk, "DailyOkButton", {0, -655}, {420, 130}, "Gift/Ok");
  host::SceneObject& okAndRemind = MakeObject(scene, "OkAndRemind", &panel);
  FullScreen(okAndRemind);
  // The remind caption is the longer one in every language: it gets the room to stay on one line.
  CommonButtonView& small = MakeButton(scene, okAndRemind, "DailyOkSmallButton", {-290, -655}, {300, 130}, "Gift/Ok");
  // The small OK spans -440 to -140 and this one -80 to 440, which leaves a gap of 60 and equal
  // outer margins.
  CommonButtonView& remind =
      MakeButton(scene, okAndRemind, "DailyRemindButton", {180, -655}, {520, 130}, "Daily/RemindMe");
  okAndRemind.SetActive(false);

  auto& unit = popup.AddComponent<DailyChainPopupUnit>();
  unit.popupID = IDUI::Pop::DailyChain.Value();
  unit.showHideMode = CommonPopup::ShowHideMode::Scale01;
  for (size_t i = 0; i < rows.size(); ++i) unit.ChainRows[i] = rows[i];
  unit.OnlyOkPH = &onlyOk;
  unit.OkAndRemindPH = &okAndRemind;
  unit.OkButton_BIG = &big;
  unit.OkButton_SMALL = &small;
  unit.RemindMeButton = &remind;
  // The fountain is optional: if none is found, the unit's field keeps its default.
  if (host::SceneObject* fountain = scene.FindObjectByName("CoinsFountain", true)) {
    unit.fountain = fountain->GetComponent<CoinsFountainView>();
  }
  Wake(popup);
}

void BuildPushGiftPopup(host::Scene& scene) {
  host::SceneObject* canvas = scene.FindObjectByName("Canvas", true);
  if (canvas == nullptr) return;
  host::SceneObject& popup = ScreenRoot(scene, *canvas, "PushGiftPopup");
  host::SceneObject& panel = PopupPanel(scene, popup, {860, 760});
  // Room for a title on two lines and for the coin's pulse beside the amount.
  TermLabel(scene, panel, "Gift/PushTitle", 70.0f, {0, 270});
  host::SceneObject& coins = MakeObject(scene, "Coins", &panel);
  Rect(coins, {-130, 10}, {140, 140});
  coins.AddComponent<host::UIImage>(host::Sprite::Shape("push_gift_coin", host::ShapeKind::Circle, {140, 140}))
      .SetColor({1.0f, 0.8f, 0.1f, 1});
  host::UIText& amount = Label(scene, panel, "+0", 90.0f, {110, 10});
  CommonButtonView& ok = MakeButton(scene, panel, "PushGiftOkButton", {0, -250}, {360, 150}, "Gift/Ok");
  auto& unit = popup.AddComponent<PopupGiftNotificationUnit>();
  unit.popupID = IDUI::Pop::Gift7D.Value();
  unit.showHideMode = CommonPopup::ShowHideMode::Scale01;
  unit.coinsAmount = &amount;
  unit.CoinsPH = &coins.GetTransform();
  if (host::SceneObject* fountain = scene.FindObjectByName("CoinsFountain", true)) {
    unit.fountain = fountain->GetComponent<CoinsFountainView>();
  }
  Wake(popup);
  // Created dormant so that OkButton is set before the component wakes, and woken after the popup
  // so that the unit comes first.
  host::SceneObject& events = MakeDormant(scene, "PushGiftPopupEvents", &popup);
  events.AddComponent<PopupGiftNotificationEvents>().OkButton = &ok;
  Wake(events);
}

}  // namespace app::scene
