#include "app/scene/services_scene.h"

#include "app/scene/scene_parts.h"
#include "app/scene/ui_widgets.h"
#include "characters/selection/char_ui_view.h"
#include "shell/inject/context_boot_roots.h"
#include "host/capture/frame_capture.h"
#include "host/render/camera.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "host/scene/scene_object.h"
#include "platform/native/stand_in_overlay.h"
#include "platform/native/stand_in_overlay_view.h"
#include "registry/types/rils_interfaces.h"
#include "meta/timers/next_free_gift_timer_model.h"
#include "services/cloud/cloud_manager_monom.h"
#include "services/cloud/pg_cloud_data_monos.h"
#include "services/devtools/currency_god_powers.h"
#include "services/devtools/economy_fast_testing_monos.h"
#include "services/devtools/fast_testing_ui.h"
#include "services/devtools/gc_god_power.h"
#include "services/devtools/path_manager.h"
#include "services/devtools/plat_spawner.h"
#include "services/devtools/sogan_god_powers.h"
#include "services/devtools/testers.h"
#include "shell/pg_touch_manager_monom.h"
#include "services/notifications/local_notification_manager.h"
#include "services/notifications/notification_director.h"
#include "services/notifications/pg_notifications.h"
#include "services/notifications/push_service_manager.h"
#include "services/share/jscreenshot.h"
#include "services/share/screenshot_makerr.h"
#include "services/share/share_from_char_selection_screen.h"
#include "services/share/share_game_score_jcom.h"
#include "services/share/share_item_jcommand.h"
#include "services/social/give_review_request_handler.h"
#include "services/sogan/sogan_button_views.h"
#include "services/sogan/sogan_requests_manager.h"
#include "navigation/units/common_button_view.h"

namespace app::scene {

namespace {

// Each button is made by the shared panel helper and gets its behaviour from the view component
// added to the same object. Without the panel, or without its "Visu" child, none of the three is
// made.
void BuildLoseScreenButtons(host::Scene& scene) {
  host::SceneObject* panel = scene.FindObjectByName("LoseScreenInf", true);
  host::SceneObject* visu = panel != nullptr ? panel->FindChild("Visu") : nullptr;
  if (visu == nullptr) return;
  MakeLosePanelButton(scene, *visu, "LeaderboardButton", kLoseRanks, "LoseScreen/Leaderboard")
      .Object()
      .AddComponent<LeaderBoardButtonView>();
  MakeLosePanelButton(scene, *visu, "AchievementsButton", kLoseTrophies, "LoseScreen/Achievements")
      .Object()
      .AddComponent<AchievsButtonView>();
  MakeLosePanelButton(scene, *visu, "ShareScoreButton", kLoseShare, "LoseScreen/ShareScore")
      .Object()
      .AddComponent<ShareGameScoreButtonView>();
}

// The gift timer may be null here and is handed on as it is. The static counts and the remembered
// permission are cleared before any handler exists, so nothing this scene schedules is lost from
// the counts.
void BuildNotifications(host::Scene& scene, INextFreeGiftTimerModel* giftTimer) {
  LocalNotificationManager::ResetCounts();
  NotificationDirector::ForgetPermission();
  // Dormant until its handlers and the push front sit below it: it collects them when
  // it is created.
  host::SceneObject& hub = MakeDormant(scene, "NotificationDirector");
  // Setting the model after adding the component is early enough, because nothing below the
  // dormant hub is created until it is woken.
  MakeObject(scene, "FreeGiftReadyNotification", &hub).AddComponent<FreeGiftReadyNotificationHandler>()
      .nextFreeGiftTimerModel = giftTimer;
  MakeObject(scene, "ComebackNotification", &hub).AddComponent<ComebackNotificationHandlerMonos>();
  MakeObject(scene, "DailyChainNotification", &hub).AddComponent<DailyChainNotificationHandler>();
  MakeObject(scene, "TestLocalNotifo", &hub).AddComponent<TestLocalNotifo>();
  MakeObject(scene, "PushServiceManager", &hub).AddComponent<PushServiceManager>();
  hub.AddComponent<NotificationDirector>();
  Wake(hub);
}

// A centred image that takes no touches. White is the default colour because it leaves a sprite's
// own colours unchanged as a tint.
host::UIImage& CardImage(host::Scene& scene, host::SceneObject& parent, const char* name, host::Vec2 size,
                         host::Color color = host::Color::White()) {
  host::SceneObject& object = MakeObject(scene, name, &parent);
  Rect(object, {0, 0}, size);
  auto& image = object.AddComponent<host::UIImage>();
  image.SetRaycastTarget(false);
  image.SetColor(color);
  return image;
}

// The character card: a canvas of its own in a switched-off area that only the screenshot
// camera draws, at a square picture's size. The character's parts take the look of the
// element shared; these are only their places.
void BuildCharacterCard(host::Scene& scene) {
  // The camera and the share components sit on the active holder, while everything to be drawn
  // sits in the dormant area below it. This function never wakes that area, so the card stays off
  // the screen until a picture is wanted.
  host::SceneObject& holder = MakeObject(scene, "ScreenshotCamera");
  auto& camera = holder.AddComponent<host::Camera>();
  camera.SetBackgroundColor({0.99f, 0.87f, 0.55f, 1});
  host::SceneObject& area = MakeDormant(scene, "CharacterCardArea", &holder);
  area.AddComponent<host::Canvas>();

  auto& card = holder.AddComponent<ShareFromCharSelectionScreen>();
  card.charName = &Label(scene, area, "", 150, {0, 640}, kTextColor);
  host::SceneObject& character = MakeObject(scene, "Character", &area);
  Rect(character, {0, -120}, {CharUIFactory::kBodySize.x, CharUIFactory::kBodySize.y});
  // The scale applies to all the parts below, whose sizes are given unscaled: the 260 by 60 bottom
  // comes out at 676 by 156. Change the scale, not the single sizes, to resize the character.
  character.GetTransform().SetLocalScale({2.6f, 2.6f, 1});
  card.charBottom = &CardImage(scene, character, "Bottom", {260, 60});
  card.charBody = &CardImage(scene, character, "Body", CharUIFactory::kBodySize);
  // The face hangs below the body, not beside it, so it moves along with the body.
  card.charFace = &CardImage(scene, card.charBody->Object(), "Face", {160, 94});
  host::SceneObject& hands = MakeObject(scene, "ClockHands", &character);
  Rect(hands, {0, 0}, {120, 120});
  const host::Color handColor{0.15f, 0.15f, 0.2f, 1};
  // Moves each hand off the middle by half its length, 22 of 44 upwards and 30 of 60 to the right.
  // With images placed by their centres, one end of each hand then rests on the dial's middle and
  // together they show three o'clock.
  Rect(CardImage(scene, hands, "Hour", {10, 44}, handColor).Object(), {0, 22}, {10, 44});
  Rect(CardImage(scene, hands, "Minute", {60, 8}, handColor).Object(), {30, 0}, {60, 8});
  card.clockHands = &hands;

  // Shares the holder with the camera and is given both the area and that camera, so the two must
  // be the pair built above: another camera would not be the one set up for the card.
  auto& screenshot = holder.AddComponent<JScreenshot>();
  screenshot.screenshotArea = &area;
  screenshot.screenshotCam = &camera;
}

// The phone's own screens as the stand-ins draw them, over everything on the canvas: the
// game services' sheet and the notice of an address being opened.
void BuildStandInOverlay(host::Scene& scene) {
  // A sheet left open by an earlier scene of the process is not this one's.
  platform::StandInOverlay::Shared().CloseSheet();
  // The shared sheet is closed before this lookup, so a scene without a canvas still starts with
  // no sheet left open.
  host::SceneObject* canvas = scene.FindObjectByName("Canvas", true);
  if (canvas == nullptr) return;
  host::SceneObject& overlay = MakeDormant(scene, "StandInOverlay", canvas);
  FullScreen(overlay);
  host::SceneObject& sheet = MakeObject(scene, "StandInSheet", &overlay);
  FullScreen(sheet);
  sheet.AddComponent<host::UIImage>().SetColor({0.02f, 0.02f, 0.05f, 0.94f});
  host::UIText& title = Label(scene, sheet, "", 90.0f, {0, 720});
  // The size is set through a rect the label must already have; the pointer is used without a
  // test.
  title.GetComponent<host::RectTransform>()->SetSize({900, 160});
  host::UIText& body = Label(scene, sheet, "", 56.0f, {0, 40});
  body.GetComponent<host::RectTransform>()->SetSize({900, 1100});
  body.SetBold(false);
  // Placed by their centres, the parts do not overlap: the title spans 640 to 800, the body -510
  // to 590 and this button -795 to -645. The notice further down spans -915 to -805, just below
  // the button, so it can show while the sheet is open without covering the way out.
  host::UIButton& close = MakePlainButton(scene, sheet, "StandInCloseButton", {0, -720}, {360, 150}, "Popups/Close");

  host::SceneObject& notice = MakeObject(scene, "StandInNotice", &overlay);
  Rect(notice, {0, -860}, {1000, 110});
  auto& strip = notice.AddComponent<host::UIImage>(
      host::Sprite::Shape("stand_in_notice", host::ShapeKind::RoundedRectangle, {1000, 110}, 55.0f));
  strip.SetColor({0.1f, 0.1f, 0.16f, 0.9f});
  // The strip itself takes no touches, so a passing notice does not block what lies under it.
  strip.SetRaycastTarget(false);
  host::UIText& noticeText = Label(scene, notice, "", 40.0f);
  noticeText.SetBold(false);

  // The view gets its references while the overlay is still dormant, so they are all set when
  // waking creates it.
  auto& view = overlay.AddComponent<platform::StandInOverlayView>();
  view.sheet = &sheet;
  view.title = &title;
  view.body = &body;
  view.closeButton = &close;
  view.notice = &notice;
  view.noticeText = &noticeText;
  Wake(overlay);
}

// The developer's tools, on the object only a development build wakes; the debug panel
// lists their switches and handlers under each tool's name. The cut-glow hider is left
// out: pointed at the game's own glow it would hide it for the whole run.
void BuildDeveloperTools(host::Scene& scene, host::SceneObject& devStuff) {
  MakeObject(scene, "CurrencyGodPowers", &devStuff).AddComponent<CurrencyGodPowers>();
  MakeObject(scene, "SoganGodPowers", &devStuff).AddComponent<SoganGodPowers>();
  MakeObject(scene, "GCGodPower", &devStuff).AddComponent<GCGodPower>();
  MakeObject(scene, "EconomyFastTestingMonos", &devStuff).AddComponent<EconomyFastTestingMonos>();
  host::SceneObject& testers = MakeObject(scene, "Testers", &devStuff);
  testers.AddComponent<PrizeManagerTester>();
  testers.AddComponent<OptimizationTester>();
  testers.AddComponent<CutTester>();
  testers.AddComponent<FastTest>();
  // Its sprite collection is in place before it is created.
  host::SceneObject& test = MakeDormant(scene, "Test", &devStuff);
  test.AddComponent<Test>().scd = {host::Sprite::Shape("dev_test", host::ShapeKind::Rectangle, {40, 40})};
  Wake(test);
  MakeObject(scene, "PathManager", &devStuff).AddComponent<PathManager>();
  auto& spawner = MakeObject(scene, "PlatSpawner", &devStuff).AddComponent<PlatSpawner>();
  // A name and a function that dresses the copy handed to it. The function captures nothing, so
  // the spawner may keep it after this builder has returned.
  spawner.platform = {"DevPlatform", [](host::SceneObject& copy) {
                        copy.AddComponent<host::SpriteRenderer>(
                            host::Sprite::Shape("dev_platform", host::ShapeKind::Rectangle, {100, 20}));
                      }};
  // Passed as a function, not as a value, so the tool reads the switch as it stands at each call
  // and not as it was when the scene was built.
  MakeObject(scene, "FastTestingUI", &devStuff).AddComponent<FastTestingUI>().touchIsOn = [] {
    return PGTouchManagerMonom::touchIsOn;
  };
}

}  // namespace

void BuildServices(host::Scene& scene) {
  // Held from the start, so that no finished game is missed.
  MakeObject(scene, "SoganRequestsManager").AddComponent<SoganRequestsManager>();

  host::SceneObject& cloud = MakeObject(scene, "CloudManager");
  // Looked up once and shared by the cloud data and the free-gift notification, so both work with
  // the same timer. Asking for a binding needs the binder, hence the test; without it both receive
  // null.
  INextFreeGiftTimerModel* giftTimer = GlobalContextBootRoot::InjectionBinder != nullptr
                                           ? GlobalContextBootRoot::GetBinding<INextFreeGiftTimerModel>()
                                           : nullptr;
  cloud.AddComponent<PGCloudDataMonos>().nextFreeGiftTimerModel = giftTimer;
  // Listening for the sign-in before it is asked for.
  cloud.AddComponent<CloudManagerMonom>();

  BuildNotifications(scene, giftTimer);

  auto& review = MakeObject(scene, "GiveReviewRequestHandler").AddComponent<GiveReviewRequestHandler>();
  // Without a binder the handler keeps the model field's initial value.
  if (GlobalContextBootRoot::InjectionBinder != nullptr) {
    review.rateGameRilsModel = GlobalContextBootRoot::GetBinding<IRateGameRILSModel>();
  }

  ShareItemJCommand::ResetCount();
  // Captures the previous scene asked for are not this one's to answer.
  host::FrameCapture::Shared().Abandon();
  host::SceneObject& photographer = MakeObject(scene, "GamePhotographer");
  photographer.AddComponent<ScreenshotMakerr>();
  photographer.AddComponent<GamePhotographer>();
  // These parts need the screens to exist already: the buttons look for the lose panel and the
  // overlay for the canvas, and each returns quietly when its object is not found.
  BuildLoseScreenButtons(scene);
  BuildCharacterCard(scene);
  BuildStandInOverlay(scene);

  if (host::SceneObject* devStuff = scene.FindObjectByName("OnlyDevStuff", true)) BuildDeveloperTools(scene, *devStuff);
}

// Without a cloud manager in the scene, the two cloud figures keep whatever the caller's summary
// held. The other three are overwritten from static counts, which building the services resets, so
// read them before another scene is built.
void ReadServicesSummary(GameSummary& summary) {
  if (CloudManagerMonom::isInScene()) {
    summary.cloudLoads = CloudManagerMonom::me()->LoadsMerged();
    summary.cloudSaves = CloudManagerMonom::me()->SavesWritten();
  }
  summary.notificationsScheduled = LocalNotificationManager::ScheduledCount();
  summary.notificationsCancelled = LocalNotificationManager::CancelledCount();
  summary.sharesWritten = ShareItemJCommand::SharesWritten();
}

}  // namespace app::scene
