/*
 * Builds the options screen, the dimming, the tap-outside catcher and four popups under one
 * canvas, and two buttons for the home screen. A builder gets a root object, hangs labels and
 * buttons on its visual child or panel, adds the unit and event components and points their fields
 * at those buttons. It calls Wake only after that, so the components start with their references
 * filled in. Taps reach the game either through OnClick, which binds a method of a component on
 * the button's own object, or through an events component that holds references to the buttons.
 * BuildOptionsAndPopups runs the builders in an order that matters, because later children of the
 * canvas draw over earlier ones.
 */
#include "app/scene/ui_popups_scene.h"

#include <array>
#include <string>
#include <vector>

#include "app/scene/scene_parts.h"
#include "app/scene/ui_widgets.h"
#include "foundation/constants/game_constants.h"
#include "host/render/sprite.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"
#include "host/util/delegate.h"
#include "platform/native/url_opener.h"
#include "navigation/anim/general_waved_screen_anim.h"
#include "ui/popups/shared_label_size.h"
#include "ui/background/ui_director.h"
#include "ui/backkey/pause_checker.h"
#include "navigation/idui.h"
#include "ui/popups/popup_buttons.h"
#include "ui/popups/popup_events.h"
#include "ui/popups/popup_language_events.h"
#include "ui/popups/stats_popup_unit.h"
#include "ui/screens/options_screen.h"
#include "ui/screens/options_widgets.h"
#include "ui/screens/screen_events.h"
#include "ui/tutorial/tutorial_views.h"
#include "navigation/units/blackground_unit.h"
#include "navigation/units/bridges.h"
#include "navigation/units/common_button_view.h"
#include "navigation/units/common_popup.h"
#include "navigation/units/invisible_popup_exit.h"
#include "navigation/units/popup_director.h"

namespace app::scene {
namespace {

using Handler = host::Delegate<void()>;

const host::Color kDimColor{0, 0, 0, 0.7f};
// The unselected pair is used twice: to paint a new language button and as the unselected colours
// handed to PopupLanguageEvents. Keeping one pair of constants makes a button look the same before
// and after the popup repaints it.
const host::Color kLanguageUp{0.55f, 0.55f, 0.62f, 1};
const host::Color kLanguageBottom{0.36f, 0.36f, 0.43f, 1};
const host::Color kLanguageSelectedUp{0.98f, 0.42f, 0.36f, 1};
const host::Color kLanguageSelectedBottom{0.7f, 0.24f, 0.2f, 1};
constexpr host::Vec2 kPopupButtonSize{300, 140};

// The delegate is given the handler's address, so the handler must live as long as the button can
// be tapped. Callers here pass a component of the button's own object.
template <class C, auto Method>
void OnClick(host::UIButton& button, C& handler) {
  button.OnClick().Add(Handler::Bind<Method>(&handler));
}

// ---- Options screen --------------------------------------------------------------------

// One of the two sound switches: icon A ("on") or icon B ("off") shows the stored state.
template <auto Toggle>
host::SceneObject& SoundSwitch(host::Scene& scene, host::SceneObject& visu, const char* name, float y, MusicType type,
                               const char* onText, const char* offText) {
  // No caption is passed, because the two labels below take its place and only one of them is to
  // show at a time.
  host::UIButton& button = MakePlainButton(scene, visu, name, {0, y}, {600, 150}, nullptr);
  host::SceneObject& object = button.Object();
  host::SceneObject& on = TermLabel(scene, object, onText, 60.0f).Object();
  host::SceneObject& off = TermLabel(scene, object, offText, 60.0f).Object();
  off.SetActive(false);
  auto& icons = object.AddComponent<ToggleIconButtonView>();
  icons.IconA = &on;
  icons.IconB = &off;
  auto& sound = object.AddComponent<ToggleSoundButtonView>();
  // Must agree with the Toggle argument of the template: the FX switch pairs MusicType::FX with
  // ToggleFXState, the music switch MusicType::BGM with ToggleBGMState. Nothing in the types
  // checks the pairing.
  sound.musicType = type;
  OnClick<ToggleSoundButtonView, Toggle>(button, sound);
  return object;
}

void BuildOptionsScreen(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& options = ScreenRoot(scene, canvas, "OptionsScreen");
  host::SceneObject& visu = options.Child(0);
  Backdrop(visu);
  std::vector<WaveAnimComp> rows;
  // Records an element's transform with its place in the wave. Elements given the same index form
  // one step, so a new row needs an index that fits its height on the screen.
  auto row = [&rows](host::SceneObject& element, int32_t index) { rows.emplace_back(&element.GetTransform(), index); };

  row(TermLabel(scene, visu, "OptionsScreen/Title", 110.0f, {0, 700}).Object(), 0);
  // The full-width rows are 150 high and 180 apart (420, 240, 60), which leaves 30 between
  // neighbours.
  row(SoundSwitch<&ToggleSoundButtonView::ToggleFXState>(scene, visu, "SoundToggle", 420, MusicType::FX, "OptionsScreen/SoundOn",
                                                         "OptionsScreen/SoundOff"),
      1);
  row(SoundSwitch<&ToggleSoundButtonView::ToggleBGMState>(scene, visu, "MusicToggle", 240, MusicType::BGM, "OptionsScreen/MusicOn",
                                                          "OptionsScreen/MusicOff"),
      2);
  host::UIButton& language = MakePlainButton(scene, visu, "LanguageButton", {0, 60}, {600, 150}, "OptionsScreen/Language");
  OnClick<ChangeLanguageButton, &ChangeLanguageButton::Handle>(language,
                                                               language.Object().AddComponent<ChangeLanguageButton>());
  row(language.Object(), 3);

  // Both open the developer's page; only the first one's tap is logged.
  host::UIButton& credits = MakePlainButton(scene, visu, "CreditsButton", {-160, -130}, {290, 130}, "OptionsScreen/Credits");
  auto& creditsView = credits.Object().AddComponent<CreditsButtonView>();
  creditsView.DeveloperPageUrl = GameConstants::App::CREDITS_URL();
  OnClick<CreditsButtonView, &CreditsButtonView::OnTap>(credits, creditsView);
  host::UIButton& developer = MakePlainButton(scene, visu, "DeveloperPageButton", {160, -130}, {290, 130}, "OptionsScreen/Studio");
  // CreaditsButtonView and CreditsButtonView are two separate types whose names differ by one
  // letter. Each has its own page address, so both have to be set.
  auto& developerView = developer.Object().AddComponent<CreaditsButtonView>();
  developerView.DeveloperPageUrl = GameConstants::App::CREDITS_URL();
  OnClick<CreaditsButtonView, &CreaditsButtonView::OnTap>(developer, developerView);
  // The pair shares step 4 because it stands on one line: at x -160 and 160 with a width of 290,
  // the buttons span -305 to -15 and 15 to 305.
  row(credits.Object(), 4);
  row(developer.Object(), 4);

  host::UIText& version = Label(scene, visu, "", 44.0f, {0, -330});
  version.SetBold(false);
  // Written now from the current language, rewritten at every change of language.
  version.Object().AddComponent<VersionView>().changeTextOnChangeLanguage();
  row(version.Object(), 5);

  host::UIButton& replay = MakePlainButton(scene, visu, "TutorialReplayButton", {0, -460}, {600, 130}, "OptionsScreen/Tutorial");
  OnClick<ActivateTutorialButton, &ActivateTutorialButton::Handle>(
      replay, replay.Object().AddComponent<ActivateTutorialButton>());
  row(replay.Object(), 5);

  CommonButtonView& back = MakeButton(scene, visu, "OptionsBackButton", {0, -650}, {420, 170}, "OptionsScreen/Back");
  row(back.Object(), 6);

  // Its buttons, Credits and Studio side by side, show their captions at one size.
  visu.AddComponent<SharedLabelSize>();
  // The list is moved out here, so each row has to be recorded above this line; one added later
  // would not join the wave.
  options.AddComponent<OptionsScreenAnimScript>().comps = std::move(rows);
  options.AddComponent<OptionsScreenUnit>();
  Wake(options);

  // The parent is already awake by now, so this child is made dormant to keep it from starting
  // before BackButton is set.
  host::SceneObject& events = MakeDormant(scene, "OptionsScreenEvents", &options);
  events.AddComponent<OptionsScreenEvents>().BackButton = &back;
  Wake(events);
}

// ---- Overlays --------------------------------------------------------------------------

// The dimming is a canvas picture: it goes over the screens built before it and under
// everything after it, which is where the popups and the pause panel are drawn. While it
// is out it takes every touch that lands on it, so nothing it dims answers a finger.
void BuildBlackground(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& dimming = ScreenRoot(scene, canvas, "Blackground");
  // The picture goes on the visual child while the unit sits on the root, the same split the
  // screens use.
  auto& shade = dimming.Child(0).AddComponent<host::UIImage>();
  shade.SetColor(kDimColor);
  dimming.AddComponent<BlackgroundUnit>();
  Wake(dimming);
}

// Catches the taps beside a popup that closes on them; it takes none while it is out.
void BuildInvisiblePopupExit(host::Scene& scene, host::SceneObject& canvas) {
  // Built after the dimming and before the popups, it lies over the first and under the others: a
  // tap on a popup's own button meets that button first, and only a tap beside it falls through to
  // here.
  host::SceneObject& exit = MakeDormant(scene, "InvisiblePopupExit", &canvas);
  FullScreen(exit);
  host::SceneObject& area = MakeObject(scene, "InvisibleExitButton", &exit);
  FullScreen(area);
  // Fully transparent, the image draws nothing but still gives the button an area that can be
  // touched.
  area.AddComponent<host::UIImage>().SetColor(host::Color(0, 0, 0, 0));
  area.AddComponent<host::UIButton>();
  exit.AddComponent<InvisiblePopupExit>();
  Wake(exit);
}

// ---- Popups ----------------------------------------------------------------------------

template <class Unit = CommonPopup>
Unit& AddPopupUnit(host::SceneObject& popup, IDUI id, bool closesOnTapBeside) {
  // Unit has to offer the same three fields as CommonPopup, which is why the statistics popup can
  // pass its own type. The two popups that ask a question pass false for closesOnTapBeside, so a
  // stray tap does not count as an answer; statistics and languages pass true.
  auto& unit = popup.AddComponent<Unit>();
  unit.popupID = id.Value();
  unit.showHideMode = CommonPopup::ShowHideMode::Scale01;
  unit.hideWithInvisibleExitButton = closesOnTapBeside;
  return unit;
}

// Asks before the game closes: the back key on the home screen opens it.
void BuildQuitPopup(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& popup = ScreenRoot(scene, canvas, "QuitPopup");
  host::SceneObject& panel = PopupPanel(scene, popup, {820, 560});
  // The title in the panel's upper half, clear of its edges and rounded corners.
  TermLabel(scene, panel, "Popups/QuitQuestion", 68.0f, {0, 120}).GetComponent<host::RectTransform>()->SetSize({700, 220});
  // With centres at -180 and 180 and a width of 300, the buttons leave 60 between them and 80 to
  // each side of the 820 wide panel.
  host::UIButton& no = MakePlainButton(scene, panel, "QuitNoButton", {-180, -120}, kPopupButtonSize, "Popups/No");
  host::UIButton& yes = MakePlainButton(scene, panel, "QuitYesButton", {180, -120}, kPopupButtonSize, "Popups/Yes");
  AddPopupUnit(popup, IDUI::Pop::Quit, false);
  auto& events = popup.AddComponent<PopupExitEvents>();
  events.NoButton = &no;
  events.YesButton = &yes;
  Wake(popup);
}

void BuildStatsPopup(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& popup = ScreenRoot(scene, canvas, "StatsPopup");
  host::SceneObject& panel = PopupPanel(scene, popup, {940, 1360});
  TermLabel(scene, panel, "Popups/StatsTitle", 80.0f, {0, 580});
  // Centres of the two figure columns, shared by the headings and the rows so that they stay
  // aligned.
  constexpr float kToday = 60;
  constexpr float kAllTime = 320;
  TermLabel(scene, panel, "Popups/Today", 42.0f, {kToday, 460});
  TermLabel(scene, panel, "Popups/AllTime", 42.0f, {kAllTime, 460});
  // Added before the table below, which takes the addresses of this unit's fields.
  auto& unit = AddPopupUnit<StatsPopupUnit_V2>(popup, IDUI::Pop::Stats_V2, true);
  // One line of the table: a caption term and the two unit fields that will refer to its figures.
  // The pointers let the loop fill the unit directly, so a new statistic needs a field pair, an
  // entry and a larger array size.
  struct StatsRow {
    const char* name;
    host::Ref<host::UIText>* today;
    host::Ref<host::UIText>* allTime;
  };
  const std::array<StatsRow, 7> statsRows{{
      {"Popups/BestScore", &unit.HighscoreToday, &unit.HighScoreAllTime},
      {"Popups/GamesPlayed", &unit.GamesPlayedToday, &unit.GamesPlayedAllTime},
      {"Popups/AverageScore", &unit.AverageScoreToday, &unit.AverageScoreAllTime},
      {"Popups/TimePlayed", &unit.TimePlayedToday, &unit.TimePlayedAllTime},
      {"Popups/PerfectParks", &unit.PerfectTapsToday, &unit.PerfectTapsAllTime},
      {"Popups/Cuts", &unit.ShrinksToday, &unit.ShrinksAllTime},
      {"Popups/Growths", &unit.GrowthsToday, &unit.GrowthsAllTime},
  }};
  // Seven rows, 115 apart, run from 340 down to -350. The close button's top edge is at -485, so
  // one more row at -465 would almost touch it.
  float y = 340;
  for (const StatsRow& statsRow : statsRows) {
    TermLabel(scene, panel, statsRow.name, 44.0f, {-260, y});
    *statsRow.today = &Label(scene, panel, "0", 40.0f, {kToday, y});
    *statsRow.allTime = &Label(scene, panel, "0", 40.0f, {kAllTime, y});
    y -= 115;
  }
  host::UIButton& close = MakePlainButton(scene, panel, "StatsCloseButton", {0, -560}, {360, 150}, "Popups/Close");
  // This view sits on the button itself, so the unit gets no reference to the close button, unlike
  // the popups whose events component holds one.
  close.Object().AddComponent<StatsPanelExitButtonView>();
  Wake(popup);
}

// A language button: its first two children carry the colours that mark the current
// language, the face (up) and the strip under it (bottom).
host::UIButton& LanguageButton(host::Scene& scene, host::SceneObject& panel, const char* name, host::Vec2 position,
                               const char* caption) {
  constexpr host::Vec2 size{400, 150};
  host::SceneObject& object = MakeObject(scene, name, &panel);
  Rect(object, position, size);
  // An invisible picture over the whole button takes the touch, since the face below is set not
  // to.
  object.AddComponent<host::UIImage>().SetColor(host::Color(0, 0, 0, 0));
  // "Up" has to be made first and "Bottom" second, because the colours are found by child
  // position. An object inserted before them would be recoloured in their place.
  host::SceneObject& up = MakeObject(scene, "Up", &object);
  FullScreen(up);
  auto& face = up.AddComponent<host::UIImage>();
  face.SetColor(kLanguageUp);
  face.SetRaycastTarget(false);
  host::SceneObject& bottom = MakeObject(scene, "Bottom", &object);
  auto& strip = Rect(bottom, {0, 0}, {size.x, 18});
  // The anchors now span the parent's bottom edge, so the width follows the button and only the
  // height of 18 is fixed. The offset of 9 is half that height, which, with a centred pivot, rests
  // the strip on the edge instead of halfway below it.
  strip.SetAnchors({0, 0}, {1, 0});
  strip.SetSizeDelta({0, 18});
  strip.SetAnchoredPosition({0, 9});
  auto& shade = bottom.AddComponent<host::UIImage>();
  shade.SetColor(kLanguageBottom);
  // The caption comes third, which keeps the first two child positions for the colours and draws
  // the text over the face.
  TermLabel(scene, object, caption, 54.0f);
  auto& button = object.AddComponent<host::UIButton>();
  object.AddComponent<BridgeButton>();
  return button;
}

void BuildLanguagePopup(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& popup = ScreenRoot(scene, canvas, "LanguagePopup");
  host::SceneObject& panel = PopupPanel(scene, popup, {940, 1300});
  TermLabel(scene, panel, "Popups/LanguageTitle", 80.0f, {0, 540});
  AddPopupUnit(popup, IDUI::Pop::Langs, true);
  // Has to exist before the table of choices, whose entries point into its fields.
  auto& events = popup.AddComponent<PopupLanguageEvents>();
  struct Choice {
    const char* name;
    const char* term;
    host::Ref<host::UIButton>* field;
  };
  // In the popup's table order, two a row.
  const std::array<Choice, 8> choices{{
      {"EnglishButton", "Languages/English", &events.EnglishButton},
      {"ItalianoButton", "Languages/Italian", &events.ItalianoButton},
      {"GermanButton", "Languages/German", &events.GermanButton},
      {"FrenchButton", "Languages/French", &events.FrenchButton},
      {"SpanishButton", "Languages/Spanish", &events.SpanishButton},
      {"PortugueseButton", "Languages/Portuguese", &events.PortugueseButton},
      {"RussianButton", "Languages/Russian", &events.RussianButton},
      {"PolishButton", "Languages/Polish", &events.PolishButton},
  }};
  for (size_t i = 0; i < choices.size(); ++i) {
    // Even entries go left and odd ones right, and the integer division gives the row: entry 5
    // lands at x 220 and y 340 - 185 * 2 = -30. The eighth entry ends the grid at y -215; a ninth
    // would be centred at -400 and run into the close button, whose top is at -445.
    const host::Vec2 position{i % 2 == 0 ? -220.0f : 220.0f, 340.0f - 185.0f * static_cast<float>(i / 2)};
    *choices[i].field = &LanguageButton(scene, panel, choices[i].name, position, choices[i].term);
  }
  events.ExitButton = &MakePlainButton(scene, panel, "LanguageCloseButton", {0, -520}, {360, 150}, "Popups/Close");
  // The events component gets both colour pairs, up and bottom, so it can mark one button and
  // return another to its plain look.
  events.SelectedUp = kLanguageSelectedUp;
  events.SelectedBottom = kLanguageSelectedBottom;
  events.UnselectedUp = kLanguageUp;
  events.UnselectedBottom = kLanguageBottom;
  Wake(popup);
}

// Opened by the free-gift screen once a gift has been opened, when the player has not
// answered yet; each answer closes it.
void BuildPermissionPopup(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& popup = ScreenRoot(scene, canvas, "NotificationPermissionPopup");
  host::SceneObject& panel = PopupPanel(scene, popup, {900, 700});
  host::UIText& question = TermLabel(scene, panel, "Popups/NotificationQuestion", 54.0f, {0, 130});
  // A size delta is relative to the anchors: on a label stretched over the 900 by 700 panel this
  // gives a box of 780 by 400. Centred at y 130 it ends at -70, which is 40 above the tops of the
  // buttons.
  question.GetComponent<host::RectTransform>()->SetSizeDelta({-120, -300});
  constexpr host::Vec2 size{250, 140};
  // Three buttons of 250 with centres 280 apart leave gaps of 30, and the outer edges at 405 stay
  // inside the panel's half width of 450.
  CommonButtonView& no = MakeButton(scene, panel, "NotifNoButton", {-280, -180}, size, "Popups/No");
  CommonButtonView& notNow = MakeButton(scene, panel, "NotifNotNowButton", {0, -180}, size, "Popups/Later");
  CommonButtonView& yes = MakeButton(scene, panel, "NotifYesButton", {280, -180}, size, "Popups/Yes");
  AddPopupUnit(popup, IDUI::Pop::AskForNotific, false);
  // Holds the three answers as separate references, so "not now" can be told apart from a plain
  // no.
  auto& events = popup.AddComponent<PopupPermissionEvents>();
  events.NoButton = &no;
  events.NotNowButton = &notNow;
  events.YesButton = &yes;
  Wake(popup);
}

}  // namespace

CommonButtonView& BuildHomeMenuButtons(host::Scene& scene, host::SceneObject& homeVisu) {
  // After the tap-anywhere Play in the hierarchy, so a tap on them is theirs; along the
  // bottom edge, under the blinking "Tap to play".
  host::UIButton& stats = MakePlainButton(scene, homeVisu, "StatsButton", {-270, -840}, {380, 130}, "Home/Statistics");
  // Statistics answers its own tap through the view on its object, so only the Options button has
  // to go back to the caller.
  OnClick<StatsButtonView, &StatsButtonView::Request>(stats, stats.Object().AddComponent<StatsButtonView>());
  return MakeButton(scene, homeVisu, "OptionsButton", {270, -840}, {380, 130}, "Home/Options");
}

void BuildOptionsAndPopups(host::Scene& scene, host::SceneObject& canvas) {
  // The settings the popups and the options wave read, in the scene at their defaults.
  MakeObject(scene, "PopupDirector").AddComponent<PopupDirector>();
  // These objects are made before the builders run, because each builder wakes what it made before
  // it returns, and a component could need the settings as soon as it starts.
  MakeObject(scene, "GeneralWavedScreenAnim").AddComponent<GeneralWavedScreenAnim>();
  MakeObject(scene, "UIDirector").AddComponent<UIDirector>();
  // UrlOpener() hands back something assignable that belongs to the class, not to one button, so
  // this one assignment sets how addresses are opened. The lambda captures nothing and creates its
  // platform opener at each call.
  CreditsButtonView::UrlOpener() = [](const std::string& url) { platform::UrlOpener().OpenUrl(url); };

  BuildOptionsScreen(scene, canvas);
  // From here on the order is also the layering: dimming, tap catcher, then popups. A popup built
  // above this line would be drawn under the dimming and lose its touches to it.
  BuildBlackground(scene, canvas);
  BuildInvisiblePopupExit(scene, canvas);
  BuildQuitPopup(scene, canvas);
  BuildStatsPopup(scene, canvas);
  BuildLanguagePopup(scene, canvas);
  BuildPermissionPopup(scene, canvas);

  // Stands in the scene by itself, not on the canvas, since it has nothing to draw.
  MakeObject(scene, "PauseChecker").AddComponent<PauseChecker>();
}

}  // namespace app::scene
