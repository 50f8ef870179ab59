/*
 * Builds the free-gift screen by code: the animated gift box, the buttons shown before opening,
 * the coin display shown after it, and a lower panel for moving on. BuildFreeGift does the
 * assembly and needs a canvas already in the scene, while BuildPayments independently adds the
 * transaction and video request components. Objects are linked by raw pointers and button
 * delegates, so a widget has to exist before the view that refers to it is filled in. Dormant
 * objects get their views and references first and are woken afterwards.
 */
#include "app/scene/gift_scene.h"

#include <memory>

#include "app/scene/meta_scene.h"
#include "app/scene/scene_parts.h"
#include "app/scene/ui_widgets.h"
#include "characters/coins/coins_views.h"
#include "host/log/log.h"
#include "host/render/animation_clip.h"
#include "host/render/clip_animator.h"
#include "host/render/sprite.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"
#include "host/util/delegate.h"
#include "meta/gifts/free_gift_screen_events.h"
#include "meta/gifts/free_gift_screen_unit.h"
#include "meta/gifts/free_gift_ui_area_view.h"
#include "meta/gifts/gacha_gift_views.h"
#include "meta/gifts/get_gift_handler_monos.h"
#include "meta/products/stit_transacter.h"
#include "meta/products/video_transacter.h"
#include "meta/products/watch_video_request_handler.h"
#include "navigation/units/common_button_view.h"

namespace app::scene {
namespace {

using Handler = host::Delegate<void()>;

constexpr host::Vec2 kBoxSize{440, 440};

// The box: hidden until it enters, closed and waiting, then shaken open; the entering and
// opening clips end with the events the box view turns into the ends of their walls.
void AddBoxAnimator(host::SceneObject& box) {
  const host::Vec3 zero = host::Vec3::Zero();
  const host::Vec3 one = host::Vec3::One();
  auto initial = std::make_shared<host::AnimationClip>("Initial", 0.1f, true);
  initial->LocalScale("Box", zero, zero, 0, 0.1f);
  auto enter = std::make_shared<host::AnimationClip>("Enter", 0.6f);
  // The two steps join at 0.45 s and finish at 0.6 s, the clip's length: the box overshoots to
  // 1.15 and settles at exactly one, the scale from which Closed starts.
  enter->LocalScale("Box", zero, {1.15f, 1.15f, 1}, 0, 0.45f).LocalScale("Box", {1.15f, 1.15f, 1}, one, 0.45f, 0.15f);
  enter->AddEndEvent("AnimEnterEndsNow");
  auto closed = std::make_shared<host::AnimationClip>("Closed", 1.2f, true);
  // A slow pulse that begins and ends at scale one, so neither a repeat nor the change from Enter
  // makes the box jump.
  closed->LocalScale("Box", one, {1.04f, 1.04f, 1}, 0, 0.6f).LocalScale("Box", {1.04f, 1.04f, 1}, one, 0.6f, 0.6f);
  auto open = std::make_shared<host::AnimationClip>("Open", 1.0f);
  // The steps are timed back to back. The shake swings to -10, 10, -10 and back to 0 by 0.65 s;
  // then the lid rises from 200 to 420 while the box grows to 1.3, and from 0.85 s the box shrinks
  // to nothing at 1.0 s. Changing one duration means shifting the later start times and the clip
  // length. The lid's starting height of 200 has to match the position BuildBox gives it.
  open->LocalRotateZ("Box", 0, -10, 0, 0.15f)
      .LocalRotateZ("Box", -10, 10, 0.15f, 0.2f)
      .LocalRotateZ("Box", 10, -10, 0.35f, 0.2f)
      .LocalRotateZ("Box", -10, 0, 0.55f, 0.1f)
      .LocalMove("Box/Lid", {0, 200, 0}, {0, 420, 0}, 0.65f, 0.2f)
      .LocalScale("Box", one, {1.3f, 1.3f, 1}, 0.65f, 0.2f)
      .LocalScale("Box", {1.3f, 1.3f, 1}, zero, 0.85f, 0.15f);
  open->AddEndEvent("AnimOpenEndsNow");
  auto opened = std::make_shared<host::AnimationClip>("Opened", 0.1f, true);
  // Holds the zero scale that Open ends on, so the emptied box stays out of sight.
  opened->LocalScale("Box", zero, zero, 0, 0.1f);
  // The animator sits on the GiftBox root, and the clip paths "Box" and "Box/Lid" name objects
  // beneath it. Renaming or reparenting those children in BuildBox means changing the paths here
  // too.
  auto& animator = box.AddComponent<host::ClipAnimator>();
  animator.AddState("Initial", initial)
      .AddState("Enter", enter)
      .AddState("Closed", closed)
      .AddState("Open", open)
      .AddState("Opened", opened);
  // The three triggered transitions name no source state; the two atEnd ones do, so Closed follows
  // only Enter and Opened follows only Open.
  animator.AddTransition({.to = "Enter", .trigger = "Enter"});
  animator.AddTransition({.to = "Open", .trigger = "Open"});
  animator.AddTransition({.to = "Initial", .trigger = "BackToInitial"});
  animator.AddTransition({.from = "Enter", .to = "Closed", .atEnd = true});
  animator.AddTransition({.from = "Open", .to = "Opened", .atEnd = true});
}

void BuildBox(host::Scene& scene, host::SceneObject& visu) {
  host::SceneObject& root = MakeObject(scene, "GiftBox", &visu);
  Rect(root, {0, 180}, kBoxSize);
  host::SceneObject& box = MakeObject(scene, "Box", &root);
  Rect(box, {0, 0}, kBoxSize);
  auto& body = box.AddComponent<host::UIImage>(
      host::Sprite::Shape("gift_box", host::ShapeKind::RoundedRectangle, kBoxSize, 36.0f));
  body.SetRaycastTarget(false);
  // Ribbon and lid are children of Box, so its scaling and shaking carry them along, and only the
  // lid needs a movement of its own.
  host::SceneObject& ribbon = MakeObject(scene, "Ribbon", &box);
  Rect(ribbon, {0, 0}, {90, kBoxSize.y});
  auto& band = ribbon.AddComponent<host::UIImage>();
  band.SetColor({1.0f, 0.86f, 0.3f, 1});
  band.SetRaycastTarget(false);
  host::SceneObject& lid = MakeObject(scene, "Lid", &box);
  Rect(lid, {0, 200}, {500, 110});
  auto& cover = lid.AddComponent<host::UIImage>(
      host::Sprite::Shape("gift_lid", host::ShapeKind::RoundedRectangle, {500, 110}, 28.0f));
  cover.SetColor({1.0f, 0.86f, 0.3f, 1});
  cover.SetRaycastTarget(false);
  AddBoxAnimator(root);
  root.AddComponent<GachaGiftView>();
  auto& pictures = root.AddComponent<GachaGiftRandomImgChooserView>();
  // The chooser works on the body image alone; ribbon and lid keep their fixed yellow.
  pictures.myTk2dSprite = &body;
  pictures.pictures = {{GachaGiftRandomImgChooserView::AtlasCodeImg2, {0.93f, 0.33f, 0.42f, 1}},
                       {GachaGiftRandomImgChooserView::AtlasCodeImg3, {0.33f, 0.62f, 0.93f, 1}},
                       {GachaGiftRandomImgChooserView::AtlasCodeImg4, {0.42f, 0.78f, 0.45f, 1}},
                       {GachaGiftRandomImgChooserView::AtlasCodeImg5, {0.7f, 0.45f, 0.9f, 1}}};
  // Starts the body in the first listed colour, the Img2 entry, so the list must not be empty.
  body.SetColor(pictures.pictures.front().second);
}

// The coins of the opened gift on a band across the screen.
void BuildEarnedCoins(host::Scene& scene, host::SceneObject& post) {
  host::SceneObject& earned = MakeDormant(scene, "GiftEarnedCoins", &post);
  Rect(earned, {0, 620}, {1080, 180});
  host::SceneObject& band = MakeObject(scene, "Band", &earned);
  Rect(band, {0, 0}, {1080, 180});
  auto& stripe = band.AddComponent<host::UIImage>();
  stripe.SetColor({0.1f, 0.1f, 0.16f, 0.8f});
  stripe.SetRaycastTarget(false);
  host::UIText& text = Label(scene, earned, "", 70.0f);
  // Sized to fit inside the 1080 by 180 band, with 80 units of width and 20 of height to spare.
  text.Object().GetComponent<host::RectTransform>()->SetSize({1000, 160});
  auto& view = earned.AddComponent<EarnedCoinsFromGiftView>();
  view.myTextField = &text;
  Wake(earned);
}

}  // namespace

void BuildPayments(host::Scene& scene) {
  host::SceneObject& payments = MakeObject(scene, "Payments");
  payments.AddComponent<VideoTransacter>();
  payments.AddComponent<StitTransacter>();
  payments.AddComponent<WatchVideoRequestHandler>();
}

void BuildFreeGift(host::Scene& scene) {
  host::SceneObject* canvas = scene.FindObjectByName("Canvas", true);
  // Checked before anything is created, so a scene without a canvas is left unchanged.
  if (canvas == nullptr) {
    host::Log::Warning("No canvas in the scene: no free-gift screen");
    return;
  }
  host::SceneObject& screen = ScreenRoot(scene, *canvas, "FreeGiftScreen");
  // The first child of the screen root holds the visible content, so ScreenRoot has to supply it.
  host::SceneObject& visu = screen.Child(0);
  BuildBox(scene, visu);

  host::SceneObject& area = MakeDormant(scene, "GiftArea", &visu);
  FullScreen(area);
  host::SceneObject& pre = MakeObject(scene, "PreOpen", &area);
  FullScreen(pre);
  CommonButtonView& invisible = MakeInvisibleButton(scene, pre, "GiftInvisibleButton");
  CommonButtonView& open = MakeButton(scene, pre, "GetGiftButton", {0, -280}, {460, 170}, "Gift/Open");
  CommonButtonView& back = MakeButton(scene, pre, "GiftBackButton", {-360, 820}, {260, 130}, "Gift/Back");
  host::SceneObject& post = MakeObject(scene, "PostOpen", &area);
  FullScreen(post);
  BuildEarnedCoins(scene, post);
  BuildDoubleCoinsRow(scene, post);
  auto& areaView = area.AddComponent<FreeGiftUIAreaView>();
  // Two of these fields take transforms and the third takes the scene object itself; all are set
  // before the area is woken.
  areaView.PreOpenBackButton = &back.GetTransform();
  areaView.PreOpenGetGiftButton = &open.GetTransform();
  areaView.InvisibleBigButton = &invisible.Object();
  Wake(area);

  // One view serves both buttons through separate methods, so it can tell a press on the visible
  // button from one on the invisible button. The delegates keep its address, and it lives on the
  // PreOpen object that also holds the buttons.
  auto& buttons = pre.AddComponent<GetGiftsButtonView>();
  open.Object().GetComponent<host::UIButton>()->OnClick().Add(Handler::Bind<&GetGiftsButtonView::Request>(&buttons));
  invisible.Object().GetComponent<host::UIButton>()->OnClick().Add(
      Handler::Bind<&GetGiftsButtonView::RequestByInsivibleButton>(&buttons));

  auto& handler = MakeObject(scene, "GetGiftHandler", &screen).AddComponent<GetGiftHandlerMonos>();
  // The fountain is optional: if no such object is found, the handler's field keeps its default
  // and the screen is still built.
  if (host::SceneObject* fountain = scene.FindObjectByName("CoinsFountain", true)) {
    handler.fountain = fountain->GetComponent<CoinsFountainView>();
  }
  screen.AddComponent<FreeGiftScreenUnit>();
  Wake(screen);

  // The lower panel with Continue slides up once the gift has paid.
  host::SceneObject& panel = MakeDormant(scene, "FreeGiftScreenInf", canvas);
  Rect(panel, {0, -1200}, {1080, 400});
  host::SceneObject& panelVisu = MakeObject(scene, "Visu", &panel);
  FullScreen(panelVisu);
  Backdrop(panelVisu);
  CommonButtonView& next = MakeButton(scene, panelVisu, "GiftContinueButton", {0, 0}, {460, 170}, "Gift/Continue");
  panel.AddComponent<FreeGiftScreenUIInfUnit>();
  Wake(panel);

  // Its signal is the scene context's: it sits under that context's root.
  host::SceneObject* context = scene.FindObjectByName("SceneContext");
  host::SceneObject& events = MakeDormant(scene, "FreeGiftScreenEvents", context != nullptr ? context : &screen);
  auto& leave = events.AddComponent<FreeGiftScreenEvents>();
  // The two ways out come from different places: Back belongs to the PreOpen group, and Continue,
  // stored as PlayAgainButton, to the lower panel. Both must therefore be built before this step.
  leave.exitButton = &back;
  leave.PlayAgainButton = &next;
  Wake(events);
}

}  // namespace app::scene
