#include "app/scene/scene_parts.h"
#include "app/scene/ui_popups_scene.h"
#include "app/scene/ui_widgets.h"
#include "characters/skins/character_skin_model.h"
#include "shell/inject/context_boot_roots.h"
#include "shell/pg_back_button_manager.h"
#include "shell/pg_touch_manager_monom.h"
#include "gameplay/camera/camera_director.h"
#include "gameplay/hud/best_score_view.h"
#include "gameplay/hud/count_down_anim_view.h"
#include "gameplay/hud/score_view.h"
#include "host/render/animation_clip.h"
#include "host/render/clip_animator.h"
#include "host/render/sorting_layers.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_renderer.h"
#include "host/ui/canvas.h"
#include "host/ui/input_dispatcher.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "meta/rils/rils_graphic_manager_view.h"
#include "registry/types/rils_interfaces.h"
#include "ui/background/ingame_alerts_director.h"
#include "ui/background/screen_background_view.h"
#include "ui/backkey/back_button_press_notifier.h"
#include "ui/colors/color_tune_views.h"
#include "ui/colors/color_tuning_manager.h"
#include "ui/colors/skin_world_color_setters.h"
#include "ui/colors/tuning_color_setters.h"
#include "navigation/transition_stall_detector.h"
#include "ui/popups/language_preference.h"
#include "ui/popups/shared_label_size.h"
#include "ui/screens/gp_screen_unit.h"
#include "ui/screens/home_screen_unit.h"
#include "ui/screens/lose_screen_inf_unit.h"
#include "ui/screens/lose_screen_unit.h"
#include "ui/screens/pause_screen_unit.h"
#include "ui/screens/screen_events.h"
#include "navigation/units/bridges.h"
#include "navigation/units/common_button_view.h"

namespace app::scene {
namespace {

// The home screen's in and out: the visual root grows in and shrinks away; the out's end
// completes the hide, the in's show completes when the character has arrived home.
void AddHomeAnimator(host::SceneObject& home) {
  auto shown = std::make_shared<host::AnimationClip>("Shown", 0.1f, true);
  shown->LocalScale("Visu", host::Vec3::One(), host::Vec3::One(), 0, 0.1f);
  auto in = std::make_shared<host::AnimationClip>("UI_In", 0.35f);
  in->LocalScale("Visu", host::Vec3::Zero(), host::Vec3::One(), 0, 0.35f);
  auto out = std::make_shared<host::AnimationClip>("UI_Out", 0.25f);
  out->LocalScale("Visu", host::Vec3::One(), host::Vec3::Zero(), 0, 0.25f).AddEndEvent("OnUnitHided");
  auto hided = std::make_shared<host::AnimationClip>("Hided", 0.1f, true);
  hided->LocalScale("Visu", host::Vec3::Zero(), host::Vec3::Zero(), 0, 0.1f);
  auto& animator = home.AddComponent<host::ClipAnimator>();
  animator.AddState("Shown", shown).AddState("UI_In", in).AddState("UI_Out", out).AddState("Hided", hided);
  animator.AddTransition({.from = "UI_In", .to = "Shown", .atEnd = true});
  animator.AddTransition({.from = "UI_Out", .to = "Hided", .atEnd = true});
}

void BuildHome(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& home = ScreenRoot(scene, canvas, "HomeScreen");
  host::SceneObject& visu = home.Child(0);
  CommonButtonView& anywhere = MakeInvisibleButton(scene, visu, "PlayInvisibleButton");
  TermLabel(scene, visu, "Home/Title", 150.0f, {0, 240}, kTextColor)
      .Object()
      .AddComponent<TextTuningColorSetterView>()
      .ColorCategory = ColorCategory::GenericText;
  CommonButtonView& play = MakeButton(scene, visu, "PlayButton", {0, -420}, {420, 170}, "Home/Play");
  CommonButtonView& options = BuildHomeMenuButtons(scene, visu);
  // Home's buttons, the character button among them, show their captions at one size.
  visu.AddComponent<SharedLabelSize>();
  AddHomeAnimator(home);
  home.AddComponent<HomeScreenUnit>().SetCameraForHome = [] { CameraDirector::me()->SetCameraForHome(); };
  Wake(home);

  // The character selection button joins the home screen with its screen.
  host::SceneObject& events = MakeDormant(scene, "HomeScreenEvents", &home);
  auto& handler = events.AddComponent<HomeScreenEvents>();
  handler.PlayGameButton = &anywhere;
  handler.PlayGameButtonHard = &play;
  handler.OptionButton = &options;
  Wake(events);
}

void BuildGameplayScreen(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& screen = ScreenRoot(scene, canvas, "GPScreen");
  screen.AddComponent<GPScreenUnit>();
  Wake(screen);
}

host::SceneObject& BuildPause(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& pause = ScreenRoot(scene, canvas, "PauseScreen");
  host::SceneObject& visu = pause.Child(0);
  Backdrop(visu);
  CommonButtonView& resume = MakeButton(scene, visu, "ResumeButton", {0, 0}, {460, 170}, "PauseScreen/Resume");
  // Shown at scale 1 only while paused; at scale 0 it neither draws nor takes touches.
  visu.GetTransform().SetLocalScale(host::Vec3::Zero());
  pause.AddComponent<PauseScreenUnit>().ResumeButton = &resume;
  Wake(pause);
  return pause;
}

void BuildLose(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& lose = ScreenRoot(scene, canvas, "LoseScreen");
  host::SceneObject& visu = lose.Child(0);
  MakeObject(scene, "RilsGraphicManager", &visu).AddComponent<RILSGraphicManagerView>();
  lose.AddComponent<LoseScreenUnit>();
  Wake(lose);

  // The lower panel slides itself in from below the screen with Retry on it.
  host::SceneObject& panel = MakeDormant(scene, "LoseScreenInf", &canvas);
  Rect(panel, {0, -1200}, {1080, 400});
  host::SceneObject& panelVisu = MakeObject(scene, "Visu", &panel);
  FullScreen(panelVisu);
  Backdrop(panelVisu);
  CommonButtonView& retry = MakeLosePanelButton(scene, panelVisu, "RetryButton", kLoseRetry, "LoseScreen/Retry");
  // Retry and the game services' buttons beside it show their captions at one size.
  panelVisu.AddComponent<SharedLabelSize>();
  panel.AddComponent<LoseScreenInfUnit>();
  Wake(panel);

  host::SceneObject& events = MakeDormant(scene, "LoseScreenEvents", &panel);
  auto& handler = events.AddComponent<LoseScreenEvents>();
  handler.RetryButton = &retry;
  // The rows stay as they were while the lose screen is away: the retry clears them once
  // home is shown, so the next loss starts without the last one's rows.
  handler.HideRilsShown = [] {
    if (GlobalContextBootRoot::InjectionBinder == nullptr) return;
    if (auto* rows = GlobalContextBootRoot::GetBinding<IRilsStateModel>()) rows->HideRilsShown();
  };
  Wake(events);
}

// The screen background spreads its colour over the play field on every screen but home
// and play; texts that must stay readable there are drawn on its layer, above it.
constexpr int32_t kOverBackgroundLayer = host::SortingLayers::kOverPlayer;
constexpr int kOverBackgroundOrder = 100;

host::TextRenderer& WorldText(host::SceneObject& object, float size, bool bold) {
  auto& text = object.AddComponent<host::TextRenderer>();
  text.SetSize(size);
  text.SetBold(bold);
  text.SetMaxWidth(kScreenTextWidth);
  text.SetColor(kTextColor);
  text.SetSortingLayerId(kOverBackgroundLayer);
  text.SetSortingOrder(kOverBackgroundOrder);
  return text;
}

// The score and best-score texts are world texts that ride with the camera; they stay
// over the lose screen's shade.
void BuildScoreTexts(host::Scene& scene) {
  host::SceneObject* camera = scene.FindObjectByName("Main Camera");
  host::SceneObject& score = MakeObject(scene, "ScoreText", camera);
  score.GetTransform().SetLocalPosition({0, 6.5f, 10});
  WorldText(score, 1.6f, true);
  score.AddComponent<WorldTextTuningColorSetterView>().ColorCategory = ColorCategory::ScoreText;
  score.AddComponent<ScoreView>();

  host::SceneObject& best = MakeObject(scene, "BestScoreText", camera);
  best.GetTransform().SetLocalPosition({0, 5.2f, 10});
  WorldText(best, 0.6f, false);
  best.AddComponent<WorldTextTuningColorSetterView>().ColorCategory = ColorCategory::ScoreText;
  best.AddComponent<BestScoreView>();
}

// The countdown after a pause, on the canvas after the pause's panel, so it stands bright
// over the dimming that covers the game; its first child carries the number.
void BuildCountdown(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& countdown = MakeObject(scene, "CountDown", &canvas);
  Rect(countdown, {0, 150}, {600, 400});
  Label(scene, countdown, "", 300.0f).Object().SetName("Number");
  countdown.AddComponent<CountDownAnimView>();
}

// The full-screen background rides with the camera. On home and play it lies far behind
// the world on the background layer, where the sky pieces cover it; for every other
// screen it comes up over the play field in that screen's colour. It is a plain square
// large enough for any window shape the camera may show.
// The palette: the manager reads the candidates of the tune views on its own object, and the
// scene's pick (candidate 0, the authored look) repaints every registered setter.
void BuildColorTuning(host::Scene& scene) {
  host::SceneObject& object = MakeDormant(scene, "ColorTuning");
  auto& buttons = object.AddComponent<ButtonCat1_ColorTuneView>();
  buttons.FirstUpperColors = {kButtonColor, host::Color(0.25f, 0.7f, 0.66f, 1), host::Color(0.96f, 0.7f, 0.25f, 1)};
  buttons.FirstBottomColors = {host::Color(0.7f, 0.24f, 0.2f, 1), host::Color(0.14f, 0.45f, 0.42f, 1),
                               host::Color(0.7f, 0.46f, 0.12f, 1)};
  // Candidate 0 of every category is the authored look of the scene.
  auto& texts = object.AddComponent<OtherTexts_ColorTuneView>();
  texts.GenericTextColors = {kTextColor, host::Color(0.1f, 0.3f, 0.32f, 1), host::Color(0.36f, 0.22f, 0.12f, 1)};
  texts.ScoreTextColors = texts.GenericTextColors;
  // The rings around a zone; the zone's own sprites follow the skin instead.
  object.AddComponent<Platforms_ColorTuneView>().PlatformContornoColors = {
      host::Color(0.42f, 0.5f, 0.74f, 1), host::Color(0.3f, 0.62f, 0.58f, 1), host::Color(0.8f, 0.56f, 0.3f, 1)};
  object.AddComponent<ColorTuningManager>();
  Wake(object);
}

void BuildScreenBackground(host::Scene& scene) {
  constexpr host::Vec2 kPixels{6000, 6000};
  host::SceneObject& object = MakeObject(scene, "ScreenBackground", scene.FindObjectByName("Main Camera"));
  object.AddComponent<host::SpriteRenderer>(
      host::Sprite::Shape("screen_background", host::ShapeKind::Rectangle, kPixels));
  // The launch shows home without any screen change: it starts in home's setting.
  object.AddComponent<ScreenBackgroundView>().SettingForHome();
}

}  // namespace

void BuildUi(host::Scene& scene, std::string_view deviceLanguage) {
  // The stores are open: the language first, so the texts built below read in it.
  LanguagePreference::ApplyStartLanguage(deviceLanguage);
  SkinWorldColorSetterBase::ColorsSource() = []() -> const ICharSkinWorldColors* {
    return CharacterSkinModel::isInScene() ? CharacterSkinModel::me()->Colors() : nullptr;
  };
  BuildColorTuning(scene);
  host::SceneObject& canvas = MakeObject(scene, "Canvas");
  canvas.AddComponent<host::Canvas>();
  auto& dispatcher = canvas.AddComponent<host::InputDispatcher>();
  // UI touches stay off until the character first arrives home and during screen changes.
  MakeObject(scene, "TouchManager").AddComponent<PGTouchManagerMonom>().eventSystem = &dispatcher;
  // Home first: its unit is the navigator's first screen.
  BuildHome(scene, canvas);
  BuildGameplayScreen(scene, canvas);
  host::SceneObject& pause = BuildPause(scene, canvas);
  BuildLose(scene, canvas);
  BuildOptionsAndPopups(scene, canvas);
  // The pause dims the game under its panel: it draws after the dimming.
  pause.SetSiblingIndex(canvas.ChildCount());
  BuildCountdown(scene, canvas);
  BuildScoreTexts(scene);
  BuildTutorial(scene, canvas);
  BuildScreenBackground(scene);
  // The alerts queued for the player's next arrivals home (the start-up popups, quest
  // rewards) wait here.
  MakeObject(scene, "IngameAlertsDirector").AddComponent<IngameAlertsDirector>();
  MakeObject(scene, "TransitionStallWatch").AddComponent<TransitionStallWatch>();
  host::SceneObject& backKey = MakeObject(scene, "BackKey");
  backKey.AddComponent<BackButtonPressNotifier>();
  backKey.AddComponent<PGBackButtonManager>();
}

}  // namespace app::scene
