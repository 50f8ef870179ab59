/*
 * Runs a popup, its dimming and its outside-tap exit through a real scene and navigator, then
 * checks the answer and quit handlers, the stats texts and the stored language. In the popup tests
 * home lies at the bottom of the stack and the Quit popup is mostly added through Juliet, with
 * frames stepped until its punch is over. Results are read from the recorded transition steps, the
 * bridge's flag and the current unit. The prefs, the current language and the signal listeners are
 * shared beyond one test, so the tests that touch them set or restore them themselves.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "core/signals/jsignall.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/loc/localization.h"
#include "host/schedule/scheduler.h"
#include "host/store/prefs.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "registry/types/notification_permission_changed_signal.h"
#include "tests/ui/screen_fixture.h"
#include "ui/popups/language_preference.h"
#include "ui/popups/popup_events.h"
#include "ui/popups/stats_texts.h"
#include "navigation/units/blackground_unit.h"
#include "navigation/units/common_popup.h"
#include "navigation/units/invisible_popup_exit.h"

namespace {

using Morvane::Persistency::JData;

// A home screen with a popup over it, built as the scene builds them.
class PopupTest : public TweenedSceneNavigatorTest {
 protected:
  // Bound to the engine held by the base class, so it is built after that engine and destroyed
  // before it.
  host::Scheduler scheduler{engine};

  // Home is made the first unit before anything else is built, so every test starts with one unit
  // on the stack. The dimming and the exit area are complete before the popup that lays them under
  // itself.
  void SetUp() override {
    TweenedSceneNavigatorTest::SetUp();
    StartAtHome();
    host::Scene& scene = engine.GetScene();
    host::SceneObject& dimming = scene.CreateObject("Dimming");
    scene.CreateObject("Visu", &dimming);
    dimming.AddComponent<BlackgroundUnit>();
    host::SceneObject& exitArea = scene.CreateObject("Exit");
    host::SceneObject& exitVisu = scene.CreateObject("Visu", &exitArea);
    exitImage = &exitVisu.AddComponent<host::UIImage>();
    exitButton = &exitVisu.AddComponent<host::UIButton>();
    exit = &exitArea.AddComponent<InvisiblePopupExit>();

    host::SceneObject& popupObject = scene.CreateObject("Quit");
    // Kept inactive until its visu, bridge and id are in place, so that the activation at the end
    // of this method meets a finished popup.
    popupObject.SetActive(false);
    host::SceneObject& popupVisu = scene.CreateObject("Visu", &popupObject);
    bridge = &popupVisu.AddComponent<CountingBridge>();
    popup = &popupObject.AddComponent<CommonPopup>();
    popup->popupID = IDUI::Pop::Quit.Value();
    popup->hideWithInvisibleExitButton = true;
    popupObject.SetActive(true);
  }
  // Pairs each recorded step number with the transit's next unit. The numbers alone could not tell
  // the overlays apart, since both go through 70, 75, 76 and 79 while they are shown.
  std::vector<std::pair<int, IDUI>> StepsWithUnits() const {
    std::vector<std::pair<int, IDUI>> out;
    for (const Transit& t : steps) out.emplace_back(static_cast<int>(t.state), t.next);
    return out;
  }

  host::UIImage* exitImage = nullptr;
  host::UIButton* exitButton = nullptr;
  InvisiblePopupExit* exit = nullptr;
  CountingBridge* bridge = nullptr;
  CommonPopup* popup = nullptr;
};

// Adding the popup runs its own steps 90, 3 and 8 first, then the whole show of the dimming, then
// that of the exit area, all before AddUnit returns. What remains for later frames is the punch,
// and the popup's bridge stays off until it ends.
TEST_F(PopupTest, APopupDimsAndLaysTheExitBeforeItsPunchAndTakesInputAfterIt) {
  Juliet::AddUnit(IDUI::Pop::Quit);
  const IDUI dim = IDUI::Indies::Blackground;
  const IDUI ex = IDUI::Indies::InvisiblePopupExit;
  const IDUI quit = IDUI::Pop::Quit;
  EXPECT_EQ(StepsWithUnits(), (std::vector<std::pair<int, IDUI>>{{90, quit}, {3, quit}, {8, quit}, {70, dim},
                                                                  {75, dim}, {76, dim}, {79, dim}, {70, ex},
                                                                  {75, ex}, {76, ex}, {79, ex}}));
  EXPECT_FALSE(bridge->on) << "no input during the punch";
  EXPECT_TRUE(exitButton->Interactable());
  // Ten frames of 0.025 s make 0.25 s, enough for the punch to end and the bridge to be switched
  // on.
  for (int i = 0; i < 10; ++i) engine.StepFrame(0.025f);
  EXPECT_TRUE(bridge->on);
  EXPECT_EQ(Juliet::CurrentUnitID(), quit);

  // Cleared so that only the steps of the go back are compared. Between 1 and 2 the run 70, 71,
  // 72, 79 comes twice, once for each overlay; as only numbers are compared, the order of the two
  // overlays is left open.
  steps.clear();
  EXPECT_FALSE(Juliet::GoBack()) << "back at home, nothing more to go back to";
  EXPECT_EQ(StepNumbers(), (std::vector<int>{90, 1, 70, 71, 72, 79, 70, 71, 72, 79, 2, 99}))
      << "the popup hides inside the go back, overlays before the hidden step";
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home);
  EXPECT_FALSE(exitButton->Interactable());
}

// Calls Show and Hide on the popup itself, without the navigator, so the callbacks come from the
// popup alone. Hide first completes the unfinished show, callback included, and then calls its own
// callback before it returns: both counters stand at 1 without another frame.
TEST_F(PopupTest, AHideBeforeThePunchEndsCutsTheShowShortAndCallsEachCallbackOnce) {
  int shows = 0;
  int hides = 0;
  popup->Show([&shows] { ++shows; }, Animode::Default);
  engine.StepFrame(0.05f);
  ASSERT_EQ(shows, 0) << "still punching";
  popup->Hide(
      [&] {
        EXPECT_EQ(shows, 1) << "the show ends before the hide";
        ++hides;
      },
      Animode::Default);
  EXPECT_EQ(hides, 1);
  // Another 0.5 s of frames gives any leftover of the cut punch time to act. It must neither call
  // a callback again, nor switch the bridge on, nor scale the visu up.
  for (int i = 0; i < 20; ++i) engine.StepFrame(0.025f);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(bridge->on) << "a hidden popup takes no input";
  EXPECT_EQ(popup->Visu()->GetTransform().LocalScale(), host::Vec3::Zero()) << "nor comes back into sight";
}

// A tap on the exit goes back one unit, and at home, with a single unit on the stack, it leaves
// things as they are. A function handed over through Warmup takes the place of the next go back
// and is then used up.
TEST_F(PopupTest, TheInvisibleExitGoesBackUnlessAReplacementServesTheTap) {
  exit->onInvisibleExitButtonTapped();
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home) << "nothing to go back to: nothing happens";

  Juliet::AddUnit(IDUI::Pop::Quit);
  engine.StepFrames(20);
  int replaced = 0;
  // The capture has to exist before the null function is handed over, because the warning is
  // logged during that very call.
  host::LogCapture capture;
  Juliet::Warmup<std::function<void()>>(IDUI::Indies::InvisiblePopupExit, nullptr);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Invisible Popup Exit: action go back override is null."));
  Juliet::Warmup<std::function<void()>>(IDUI::Indies::InvisiblePopupExit, [&replaced] { ++replaced; });
  exit->onInvisibleExitButtonTapped();
  EXPECT_EQ(replaced, 1);
  // The popup is still in front, as the replacement ran instead of the go back and not in addition
  // to it.
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::Pop::Quit);

  exit->onInvisibleExitButtonTapped();
  EXPECT_EQ(replaced, 1) << "the replacement served one tap";
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home);
}

// Only the first of two quick answers counts: Yes sends Authorized, and the No after it sends
// nothing. The popup closes 0.2 s later, so it is still there after a frame of 0.15 s and gone
// after another 0.1 s, at 0.25 s.
TEST_F(PopupTest, APermissionAnswerIsSentOnceAndClosesThePopupAMomentLater) {
  auto& answers = engine.GetScene().CreateObject("Answers").AddComponent<PopupPermissionEvents>();
  std::vector<NotificationPermission> sent;
  static constexpr char tag = 0;
  const auto listener = Morvane::Library::JSignal::JSignall<NotificationPermissionChangedSignal>::Listener::FromCallable(
      this, &tag, [&sent](NotificationPermissionChangedSignal s) { sent.push_back(s.Permission); });
  // The listener writes into the local vector through a reference, so it has to be removed before
  // this test returns. An assertion that leaves the test early would skip the removal.
  Morvane::Library::JSignal::JSignall<NotificationPermissionChangedSignal>::AddListener(listener);
  Juliet::AddUnit(IDUI::Pop::Quit);
  engine.StepFrames(20);

  answers.OnYesButtonTapped();
  answers.OnNoButtonTapped();
  EXPECT_EQ(sent, std::vector<NotificationPermission>{NotificationPermission::Authorized});
  engine.StepFrame(0.15f);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::Pop::Quit);
  engine.StepFrame(0.1f);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home) << "closed once, 0.2 s after the answer";
  // Time enough for a second close, had the No tap started one; the stack must still hold home
  // alone.
  engine.StepFrame(0.3f);
  EXPECT_EQ(Juliet::NavigationDepth(), 1u);
  Morvane::Library::JSignal::JSignall<NotificationPermissionChangedSignal>::RemoveListener(listener);
}

TEST_F(PopupTest, AnAnswerTappedWhileThePopupOpensStillClosesIt) {
  auto& answers = engine.GetScene().CreateObject("Answers").AddComponent<PopupPermissionEvents>();
  Juliet::AddUnit(IDUI::Pop::Quit);
  // A frame of zero length lets no time pass for the punch, so the answer arrives while the
  // navigator is still busy. The close must not get lost because of that.
  engine.StepFrame(0.0f);
  ASSERT_TRUE(Juliet::IsMainBusy()) << "the popup is still opening";

  answers.OnNotNowButtonTapped();
  engine.StepFrames(40);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home);
  EXPECT_EQ(Juliet::NavigationDepth(), 1u);
}

// Both answers close the popup at once, without a further frame, but only Yes quits the engine. No
// is tried first, as the quit flag could not show the difference once it is set.
TEST_F(PopupTest, TheQuitPopupsYesClosesItAndQuits) {
  auto& quit = engine.GetScene().CreateObject("QuitEvents").AddComponent<PopupExitEvents>();
  Juliet::AddUnit(IDUI::Pop::Quit);
  engine.StepFrames(20);
  quit.OnNoButton();
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home);
  EXPECT_FALSE(engine.HasQuit());
  Juliet::AddUnit(IDUI::Pop::Quit);
  engine.StepFrames(20);
  quit.OnYesButton();
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S1Home);
  EXPECT_TRUE(engine.HasQuit());
}

TEST(StatsTexts, ShowTheHoursOfTheDayAndTwoDecimals) {
  const auto span = [](int64_t days, int64_t hours, int64_t minutes, int64_t seconds) {
    return System::TimeSpan(days * System::TimeSpan::TicksPerDay + hours * System::TimeSpan::TicksPerHour +
                            minutes * System::TimeSpan::TicksPerMinute + seconds * System::TimeSpan::TicksPerSecond);
  };
  // The hours are those left over after whole days: one day, one hour, three minutes and four
  // seconds give 01:03:04, not 25:03:04.
  EXPECT_EQ(StatsTexts::TimePlayed(span(1, 1, 3, 4)), "01:03:04") << "whole days of play are not shown";
  EXPECT_EQ(StatsTexts::TimePlayed(span(0, 23, 5, 9)), "23:05:09");
  EXPECT_EQ(StatsTexts::TimePlayed(span(5, 0, 0, 0)), "00:00:00");
  // A negative span prints as zeros without a sign.
  EXPECT_EQ(StatsTexts::TimePlayed(System::TimeSpan(-5)), "00:00:00");
  EXPECT_EQ(StatsTexts::Average(7.5f), "7.50");
  EXPECT_EQ(StatsTexts::Count(1200), "1200");
}

// A choice reaches the next start only through the prefs: Choose stores it, and
// ApplyStoredLanguage reads it back after the current language was changed. The localization is
// shared by the whole process, so the test ends by putting English back.
TEST(LanguagePreference, TheStoredChoiceIsAppliedAtStartUp) {
  host::Prefs prefs = host::Prefs::InMemory();
  JData::UsePrefs(prefs);
  host::Localization& localization = host::Localization::Shared();
  localization.SetCurrentLanguage("English");
  LanguagePreference::ApplyStoredLanguage();
  EXPECT_EQ(localization.CurrentLanguage(), "English") << "nothing stored: the current language stays";

  LanguagePreference::Choose("German");
  localization.SetCurrentLanguage("English");  // a restart starts from the device language
  LanguagePreference::ApplyStoredLanguage();
  EXPECT_EQ(localization.CurrentLanguage(), "German");
  EXPECT_EQ(LanguagePreference::IndexOf("Portuguese (Brazil)"), 5u);
  // An unknown name gives no value instead of some index, so a caller has to check the result
  // before using it.
  EXPECT_FALSE(LanguagePreference::IndexOf("Klingon").has_value());
  localization.SetCurrentLanguage("English");
}

TEST(LanguagePreference, AFirstStartSpeaksTheDevicesLanguageWhenTheGameHasIt) {
  host::Prefs prefs = host::Prefs::InMemory();
  JData::UsePrefs(prefs);
  host::Localization& localization = host::Localization::Shared();
  // Each row holds the device's language and the one the game should then speak. A plain "Spanish"
  // finds the regional "Spanish (Spain)", but "Span" is no match although the same name begins
  // with it: the whole language name has to agree. Languages the game lacks end in English.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Spanish", "Spanish (Spain)"}, {"Portuguese", "Portuguese (Brazil)"}, {"German", "German"},
      {"Polish", "Polish"},           {"Japanese", "English"},              {"Unknown", "English"},
      {"", "English"},                {"Span", "English"},
  };
  for (const auto& [device, game] : cases) {
    // Set anew in each round, so that no language found for the row before carries over.
    localization.SetCurrentLanguage("English");
    LanguagePreference::ApplyStartLanguage(device);
    EXPECT_EQ(localization.CurrentLanguage(), game) << device;
  }
  // ApplyStartLanguage changes the current language without writing the key, so a later start can
  // still follow a changed device language.
  EXPECT_FALSE(JData::Exists(PGKeys::xLanguage::ChosenLang)) << "only the player's choice is stored";

  LanguagePreference::Choose("Italian");
  localization.SetCurrentLanguage("English");
  LanguagePreference::ApplyStartLanguage("Russian");
  EXPECT_EQ(localization.CurrentLanguage(), "Italian") << "a choice outlives the device's language";
  localization.SetCurrentLanguage("English");
}

}  // namespace
