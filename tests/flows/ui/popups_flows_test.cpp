#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/signals/jsignall.h"
#include "foundation/constants/game_constants.h"
#include "foundation/sound/sound_managers.h"
#include "foundation/store/pg_keys.h"
#include "gameplay/stats/statistics_director.h"
#include "host/scene/scene.h"
#include "host/ui/ui_image.h"
#include "meta/rils/views/rils_row_views.h"
#include "platform/native/url_opener.h"
#include "registry/types/notification_permission_changed_signal.h"
#include "tests/flows/ui/ui_flows.h"
#include "ui/popups/stats_popup_unit.h"
#include "ui/screens/options_widgets.h"

namespace {

using Morvane::Library::SoundSystem::Sounder;
using Morvane::Library::SoundSystem::VolumeState;
using ui_flows::UiFlows;

constexpr const char* kEnterOptionsSound = "enter_option_and_selection$211";
constexpr const char* kLeaveOptionsSound = "option_and_selection_exit$212";

// The options screen, the popups and the automatic pause as a player meets them.
class PopupFlows : public UiFlows {
 protected:
  // On the home screen with nothing running and its buttons live, the daily popup that
  // a return home may bring closed first.
  void BackHome() {
    ASSERT_TRUE(flows::Home::WaitFree(*this));
    ASSERT_TRUE(WaitForButton("OptionsButton", 5.0f));
    EXPECT_EQ(Juliet::NavigationDepth(), 1u);
  }
  void OpenOptions() {
    ASSERT_TRUE(Press("OptionsButton"));
    ASSERT_TRUE(WaitForUnit(IDUI::M::S5Options));
    ASSERT_TRUE(WaitForButton("OptionsBackButton", 2.0f)) << "live once the rows have waved in";
  }
  // A popup is in front, over the unit below, and its button is live after its pop-in.
  void WaitForPopup(IDUI popup, const char* button) {
    ASSERT_TRUE(WaitForUnit(popup));
    ASSERT_TRUE(WaitForButton(button, 2.0f));
    EXPECT_TRUE(Dimmed()) << "the screen behind a popup is dimmed";
  }
  bool Dimmed() {
    const host::SceneObject* dimming = Scene().FindObjectByName("Blackground");
    return dimming != nullptr && dimming->Child(0).GetTransform().LocalScale().x > 0.5f;
  }
  // The state a sound switch shows: its "on" icon or its "off" icon, exactly one of them.
  std::string SwitchShows(const char* name) {
    const host::SceneObject* object = Scene().FindObjectByName(name);
    const auto* icons = object != nullptr ? object->GetComponent<ToggleIconButtonView>() : nullptr;
    if (icons == nullptr || !icons->IconA || !icons->IconB) return "missing";
    if (icons->IconA->ActiveSelf() == icons->IconB->ActiveSelf()) return "both or neither";
    return icons->IconA->ActiveSelf() ? "on" : "off";
  }
  // The colour of the face of a language button.
  host::Color LanguageFace(const char* button) {
    const host::SceneObject* object = Scene().FindObjectByName(button);
    return object->Child(0).GetComponent<host::UIImage>()->GetColor();
  }
  std::string VersionLine() {
    const auto* view = Scene().FindFirstActive<VersionView>();
    return view != nullptr ? view->GetComponent<host::UIText>()->Text() : "";
  }
  std::string Stat(host::Ref<host::UIText> StatsPopupUnit::*field) {
    const auto* popup = Scene().FindFirstActive<StatsPopupUnit_V2>();
    return popup != nullptr && popup->*field != nullptr ? (popup->*field)->Text() : "missing";
  }
  int RowsShown() {
    int shown = 0;
    for (const RILSCommonView* row : Scene().FindAllActive<RILSCommonView>()) {
      if (row->Object().Child(0).ActiveSelf()) ++shown;
    }
    return shown;
  }
  // The retry clears the loss's offer rows once home is shown, so the next loss starts
  // from none.
  void PlayAndLoseThenRetry() {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(LoseByMissing());
    EXPECT_GT(RowsShown(), 0);
    ASSERT_TRUE(Press("RetryButton"));
    ASSERT_NO_FATAL_FAILURE(BackHome());
    EXPECT_EQ(RowsShown(), 0);
  }
};

// Back on home asks whether to quit; back on every screen and popup the home screen leads
// to goes back one step; "No" leaves home usable and "Yes" closes the popup and quits.
TEST_F(PopupFlows, TheBackKeyGoesBackFromEveryScreenAndPopupAndAsksBeforeQuitting) {
  ReturningPlayer();
  ASSERT_NO_FATAL_FAILURE(ReachHome());

  PressBack();
  ASSERT_NO_FATAL_FAILURE(WaitForPopup(IDUI::Pop::Quit, "QuitNoButton"));
  EXPECT_EQ(Juliet::NavigationDepth(), 2u);
  EXPECT_FALSE(ButtonLive("PlayInvisibleButton")) << "home takes no taps under the popup";
  PressBack();
  ASSERT_NO_FATAL_FAILURE(BackHome());
  EXPECT_FALSE(Dimmed());
  EXPECT_FALSE(ButtonLive("QuitNoButton"));
  EXPECT_FALSE(Engine().HasQuit());

  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  EXPECT_FALSE(ButtonLive("OptionsButton")) << "home's buttons are off behind the options";
  PressBack();
  ASSERT_NO_FATAL_FAILURE(BackHome());

  ASSERT_TRUE(Press("StatsButton"));
  ASSERT_NO_FATAL_FAILURE(WaitForPopup(IDUI::Pop::Stats_V2, "StatsCloseButton"));
  PressBack();
  ASSERT_NO_FATAL_FAILURE(BackHome());

  // A popup over the options screen: back closes it and the options come back to life.
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  ASSERT_TRUE(Press("LanguageButton"));
  ASSERT_NO_FATAL_FAILURE(WaitForPopup(IDUI::Pop::Langs, "LanguageCloseButton"));
  EXPECT_FALSE(ButtonLive("OptionsBackButton"));
  PressBack();
  ASSERT_TRUE(WaitForUnit(IDUI::M::S5Options));
  EXPECT_TRUE(ButtonLive("OptionsBackButton"));
  EXPECT_FALSE(Dimmed());
  PressBack();
  ASSERT_NO_FATAL_FAILURE(BackHome());
  const int backsBeforeButtons = Signals().backs;

  PressBack();
  ASSERT_NO_FATAL_FAILURE(WaitForPopup(IDUI::Pop::Quit, "QuitNoButton"));
  ASSERT_TRUE(Press("QuitNoButton"));
  ASSERT_NO_FATAL_FAILURE(BackHome());
  EXPECT_FALSE(Engine().HasQuit());
  ASSERT_TRUE(WaitForButton("PlayInvisibleButton", 2.0f)) << "home is usable after \"No\"";

  PressBack();
  ASSERT_NO_FATAL_FAILURE(WaitForPopup(IDUI::Pop::Quit, "QuitYesButton"));
  ASSERT_TRUE(Press("QuitYesButton"));
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home) << "the popup closes before the game quits";
  EXPECT_TRUE(Engine().HasQuit());
  EXPECT_EQ(Signals().backs - backsBeforeButtons, 2);
  EXPECT_EQ(Signals().starts, 0);
}

// The options screen's two switches act on the sound players at once, are on disk at once
// and come back, in the players and on the switches, after a restart of the process.
TEST_F(PopupFlows, TheSoundSwitchesAreStoredAndRestoredAcrossARestart) {
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  EXPECT_EQ(PlaysOf(kEnterOptionsSound), 1);
  EXPECT_EQ(SwitchShows("SoundToggle"), "on");
  EXPECT_EQ(SwitchShows("MusicToggle"), "on");
  ASSERT_TRUE(Press("SoundToggle"));
  ASSERT_TRUE(Press("MusicToggle"));
  EXPECT_EQ(Sounder::Fx().GetVolumeState(), VolumeState::Off);
  EXPECT_EQ(Sounder::Bgm().GetVolumeState(), VolumeState::Off);
  EXPECT_EQ(SwitchShows("SoundToggle"), "off");
  EXPECT_EQ(SwitchShows("MusicToggle"), "off");
  EXPECT_EQ(StoredInt(PGKeys::FxVolumeState), 0) << "committed at the tap";
  EXPECT_EQ(StoredInt(PGKeys::BgmVolumeState), 0);
  ASSERT_TRUE(Press("OptionsBackButton"));
  ASSERT_NO_FATAL_FAILURE(BackHome());
  Step(30);
  EXPECT_EQ(PlaysOf(kLeaveOptionsSound), 0) << "effects are off";

  Shutdown();
  // A new process: the players start switched on until the stored states are loaded.
  Sounder::Fx().SetVolumeState(VolumeState::On);
  Sounder::Bgm().SetVolumeState(VolumeState::On);
  Boot();
  EXPECT_EQ(Sounder::Fx().GetVolumeState(), VolumeState::Off);
  EXPECT_EQ(Sounder::Bgm().GetVolumeState(), VolumeState::Off);
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  EXPECT_EQ(SwitchShows("SoundToggle"), "off");
  EXPECT_EQ(SwitchShows("MusicToggle"), "off");
  EXPECT_EQ(PlaysOf(kEnterOptionsSound), 0) << "no effect plays while effects are off";

  ASSERT_TRUE(Press("SoundToggle"));
  EXPECT_EQ(Sounder::Fx().GetVolumeState(), VolumeState::On);
  EXPECT_EQ(SwitchShows("SoundToggle"), "on");
  EXPECT_EQ(StoredInt(PGKeys::FxVolumeState), 1);
  EXPECT_EQ(Sounder::Bgm().GetVolumeState(), VolumeState::Off) << "the music switch is its own";
  PressBack();
  ASSERT_TRUE(StepUntil([&] { return PlaysOf(kLeaveOptionsSound) == 1; }, 1.0f))
      << "leaving the options sounds once effects are on";
  ASSERT_NO_FATAL_FAILURE(BackHome());
}

// The statistics popup is filled afresh at each opening and closes with its button or a
// tap beside it, never with a tap on it.
TEST_F(PopupFlows, TheStatisticsPopupShowsFreshFiguresAndClosesByButtonOrATapBeside) {
  ReturningPlayer();
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  ASSERT_NO_FATAL_FAILURE(PlayAndLoseThenRetry());
  ASSERT_TRUE(Press("StatsButton"));
  ASSERT_NO_FATAL_FAILURE(WaitForPopup(IDUI::Pop::Stats_V2, "StatsCloseButton"));
  EXPECT_EQ(Stat(&StatsPopupUnit::GamesPlayedAllTime), "1");
  EXPECT_EQ(Stat(&StatsPopupUnit::GamesPlayedToday), "1");
  EXPECT_EQ(Stat(&StatsPopupUnit::TimePlayedAllTime).size(), 8u) << "hh:mm:ss";
  ASSERT_TRUE(Press("StatsCloseButton"));
  ASSERT_NO_FATAL_FAILURE(BackHome());

  ASSERT_NO_FATAL_FAILURE(PlayAndLoseThenRetry());
  ASSERT_TRUE(Press("StatsButton"));
  ASSERT_NO_FATAL_FAILURE(WaitForPopup(IDUI::Pop::Stats_V2, "StatsCloseButton"));
  EXPECT_EQ(Stat(&StatsPopupUnit::GamesPlayedAllTime), "2");
  EXPECT_EQ(Stat(&StatsPopupUnit::HighScoreAllTime), std::to_string(StatisticsDirector::me()->HighScoreAllTime()));

  Tap({540, 1500});  // on the panel, under its title
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::Pop::Stats_V2);
  Tap({540, 1860});  // beside the panel
  ASSERT_NO_FATAL_FAILURE(BackHome());
  EXPECT_FALSE(Dimmed());
  EXPECT_EQ(Signals().starts, 2) << "the tap that closed the popup started no game";
}

// A language is in force as soon as it is chosen, the popup stays open on it, and the
// choice holds after a restart.
TEST_F(PopupFlows, AChosenLanguageIsInForceAtOnceAndAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  const std::string version = host::Application::Version();
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  EXPECT_EQ(VersionLine(), "Version " + version);
  ASSERT_TRUE(Press("LanguageButton"));
  ASSERT_NO_FATAL_FAILURE(WaitForPopup(IDUI::Pop::Langs, "SpanishButton"));
  const host::Color selected = LanguageFace("EnglishButton");
  const host::Color unselected = LanguageFace("SpanishButton");
  EXPECT_NE(selected, unselected) << "the current language is marked";

  ASSERT_TRUE(Press("SpanishButton"));
  EXPECT_EQ(host::Localization::Shared().CurrentLanguage(), "Spanish (Spain)");
  EXPECT_EQ(VersionLine(), "Versión " + version);
  EXPECT_EQ(LanguageFace("SpanishButton"), selected);
  EXPECT_EQ(LanguageFace("EnglishButton"), unselected);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::Pop::Langs) << "the popup stays open";
  ASSERT_TRUE(Press("LanguageCloseButton"));
  ASSERT_TRUE(WaitForUnit(IDUI::M::S5Options));

  Engine().Quit();  // the run ends; the store is written out
  Restart();
  EXPECT_EQ(host::Localization::Shared().CurrentLanguage(), "Spanish (Spain)");
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  EXPECT_EQ(VersionLine(), "Versión " + version);
  ASSERT_TRUE(Press("LanguageButton"));
  ASSERT_NO_FATAL_FAILURE(WaitForPopup(IDUI::Pop::Langs, "SpanishButton"));
  EXPECT_EQ(LanguageFace("SpanishButton"), selected);
  EXPECT_EQ(LanguageFace("EnglishButton"), unselected);
}

// The credits buttons open the developer's page from the settings.
TEST_F(PopupFlows, TheCreditsButtonsOpenTheDevelopersPage) {
  platform::RecordingUrlOpener opener;
  platform::UseUrlOpener(&opener);
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  const bool pressed = Press("CreditsButton") && Press("DeveloperPageButton");
  platform::UseUrlOpener(nullptr);
  ASSERT_TRUE(pressed);
  const std::string page = GameConstants::App::CREDITS_URL();
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(opener.requested, (std::vector<std::string>{page, page}));
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S5Options);
}

// The notification question, added the way the free-gift screen adds it: the first answer
// is sent once, a second tap is ignored, and the popup closes a moment later.
TEST_F(PopupFlows, ThePermissionPopupSendsTheFirstAnswerOnceAndCloses) {
  using Permissions = Morvane::Library::JSignal::JSignall<NotificationPermissionChangedSignal>;
  std::vector<NotificationPermission> answers;
  static constexpr char tag = 0;
  const auto listener = Permissions::Listener::FromCallable(
      this, &tag, [&answers](NotificationPermissionChangedSignal s) { answers.push_back(s.Permission); });
  Permissions::AddListener(listener);
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  Juliet::AddUnit(IDUI::Pop::AskForNotific);
  ASSERT_NO_FATAL_FAILURE(WaitForPopup(IDUI::Pop::AskForNotific, "NotifNotNowButton"));
  ASSERT_TRUE(Press("NotifNotNowButton"));
  Press("NotifYesButton");
  EXPECT_EQ(answers, std::vector<NotificationPermission>{NotificationPermission::NotNow});
  ASSERT_NO_FATAL_FAILURE(BackHome());
  EXPECT_EQ(answers.size(), 1u);
  Permissions::RemoveListener(listener);
}

// Sending the application to the background pauses a game in play, and nothing else: not
// home, not the pause screen, not a game just lost; the next game is guarded again.
TEST_F(PopupFlows, GoingToTheBackgroundPausesOnlyAGameInPlay) {
  ReturningPlayer();
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  Engine().SetApplicationPaused(true);
  Engine().SetApplicationPaused(false);
  Step(5);
  EXPECT_EQ(Signals().pauses, 0);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home);

  ASSERT_NO_FATAL_FAILURE(StartGame());
  EXPECT_EQ(Signals().resumes, 0) << "the hidden pause panel took no part of the tap";
  Step(20);
  Engine().SetApplicationPaused(true);
  EXPECT_EQ(Signals().pauses, 1);
  ASSERT_TRUE(WaitForUnit(IDUI::M::S3Pause, 3.0f));
  EXPECT_TRUE(Walker()->IsPaused());
  Engine().SetApplicationPaused(false);
  Step(30);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S3Pause) << "coming back leaves the game paused";
  Engine().SetApplicationPaused(true);
  Engine().SetApplicationPaused(false);
  EXPECT_EQ(Signals().pauses, 1);
  ASSERT_TRUE(WaitForButton("ResumeButton", 3.0f));
  ASSERT_NO_FATAL_FAILURE(ResumeThroughCountdown([&] { ASSERT_TRUE(Press("ResumeButton")); }));

  ASSERT_TRUE(StepUntil([] { return !app::ReadGameSummary().lastGameEnd.empty(); }, 15.0f));
  ASSERT_EQ(Juliet::CurrentUnitID(), IDUI::M::S2GP) << "lost, the lose screen not shown yet";
  Engine().SetApplicationPaused(true);
  Engine().SetApplicationPaused(false);
  ASSERT_TRUE(WaitForButton("RetryButton", 15.0f));
  EXPECT_EQ(Signals().pauses, 1) << "a lost game is not paused";

  ASSERT_TRUE(Press("RetryButton"));
  ASSERT_NO_FATAL_FAILURE(StartGame());
  Engine().SetApplicationPaused(true);
  EXPECT_EQ(Signals().pauses, 2);
  ASSERT_TRUE(WaitForUnit(IDUI::M::S3Pause, 3.0f));
}

// A popup takes every touch beneath it, as its dimming says: a finger on a dimmed button
// never reaches the button, and closes the popup only where a tap beside it does.
TEST_F(PopupFlows, APopupTakesTheTapsOnTheDimmedButtonsBeneathIt) {
  struct Case {
    const char* popup;
    IDUI id;
    const char* button;
    bool closesOnTapBeside;
  };
  ReturningPlayer();
  for (const Case& c : {Case{"quit", IDUI::Pop::Quit, "QuitNoButton", false},
                        Case{"statistics", IDUI::Pop::Stats_V2, "StatsCloseButton", true}}) {
    SCOPED_TRACE(c.popup);
    ASSERT_NO_FATAL_FAILURE(ReachHome());
    if (c.id == IDUI::Pop::Quit) {
      PressBack();
    } else {
      ASSERT_TRUE(Press("StatsButton"));
    }
    ASSERT_NO_FATAL_FAILURE(WaitForPopup(c.id, c.button));
    const host::UIButton* beneath = host::UIButton::FindByName(Scene(), "CharSelButton");
    ASSERT_NE(beneath, nullptr);
    const std::optional<host::Vec2> point = host::InputDispatcher::ScreenPointOf(*beneath);
    ASSERT_TRUE(point.has_value());
    Tap(*point);
    Engine().StepSeconds(1.5f);
    EXPECT_NE(Juliet::CurrentUnitID(), IDUI::M::S6CharSel) << "the characters stay closed";
    if (!c.closesOnTapBeside) {
      EXPECT_EQ(Juliet::CurrentUnitID(), c.id) << "the popup is still in front";
      ASSERT_TRUE(Press(c.button));
    }
    Restart();
  }
}

}  // namespace
