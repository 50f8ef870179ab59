/*
 * Runs the buttons that trade a visit to a social page for a character. A tap opens the network's
 * app address and sets a one-second timer, which looks at leftApp to decide whether to open the
 * web address too. OnApplicationPause keeps leftApp current and, on the first resume after a tap,
 * uses up clicked and schedules the unlock. The two button classes differ just in the Network
 * record they pass to the shared base.
 */
#include "services/social/follow_to_unlock_buttons.h"

#include "characters/catalogue/char_bij.h"
#include "characters/unlock/unlock_chars_model.h"
#include "registry/pg_sig.h"
#include "foundation/analytics/tracy.h"
#include "foundation/constants/game_constants.h"
#include "foundation/log/jlog.h"
#include "host/engine/engine.h"
#include "host/schedule/scheduler.h"
#include "host/store/store_hold.h"
#include "host/ui/ui_button.h"
#include "services/social/page_visit.h"
#include "navigation/units/button_tap_log.h"

namespace {

using App = GameConstants::App;

// The buttons keep a reference to this record, so it must outlive them, which its static storage
// ensures. The addresses are functions, called each time a page is opened.
const FollowToUnlockButtonView::Network kFacebook{
    &App::FACEBOOK_APP_CORVALIS_URL, &App::FACEBOOK_CORVALIS_URL, "CSelection:: Unlock char (Facebook like us)",
    "Should open facebook app.", "Couldn't open facebook app.. Opening browser.", "FB Like"};
const FollowToUnlockButtonView::Network kTwitter{
    &App::TWITTER_APP_CORVALIS_URL, &App::TWITTER_CORVALIS_URL, "CSelection:: Unlock char (Twitter follow us)",
    "Should open twitter app.", "Couldn't open twitter app.. Opening browser.", "Twitter follow"};

// Null when there is no engine or it has no scheduler; callers must check before using it.
host::Scheduler* CurrentScheduler() {
  host::Engine* engine = host::Engine::TryCurrent();
  return engine != nullptr ? host::Scheduler::TryOf(*engine) : nullptr;
}

}  // namespace

OnlyFacebookButtonView::OnlyFacebookButtonView() : FollowToUnlockButtonView(kFacebook) {}
OnlyTwitterButtonView::OnlyTwitterButtonView() : FollowToUnlockButtonView(kTwitter) {}

void FollowToUnlockButtonView::OnTap() {
  // Logged before the guard, so repeated taps are recorded too although they open nothing.
  ButtonTapLog::Log(network_.analyticsText);
  if (clicked) return;
  clicked = true;
  if (auto* button = GetComponent<host::UIButton>()) button->SetInteractable(false);
  OpenPage();
}

void FollowToUnlockButtonView::OpenPage() {
  JLog::SocialUNL([this] { return std::string(network_.firstLogLine); });
  PageVisit::Open(network_.appAddress());
  host::Scheduler* scheduler = CurrentScheduler();
  // Without a scheduler the app address is the sole attempt, with no web fallback.
  if (scheduler == nullptr) return;
  scheduler->After(
      1.0f,
      [this] {
        if (leftApp) {
          leftApp = false;
          return;
        }
        JLog::SocialUNL([this] { return std::string(network_.fallbackLogLine); });
        PageVisit::Open(network_.webAddress());
      },
      this);
}

void FollowToUnlockButtonView::OnApplicationPause(bool paused) {
  leftApp = paused;
  // Pauses, and resumes with no tap before them, stop here. For tap, pause, resume, the resume
  // clears clicked and schedules one unlock; a further pause and resume finds clicked false and
  // gives nothing.
  if (paused || !clicked) return;
  clicked = false;
  if (host::Scheduler* scheduler = CurrentScheduler()) scheduler->After(1.0f, [this] { Unlock(); }, this);
}

void FollowToUnlockButtonView::Unlock() {
  // The character and what its selection stores reach the disk together.
  host::StoreHold hold;
  // Unlocked before the signal fires, so its listeners already find the character unlocked. Both
  // calls must stay within the life of the hold above.
  UnlockCharsModel::me()->UnlockChar(_charToUnlock);
  pgSIG::Char().ChatBought.Fire(_charToUnlock);
  const std::string name = CharBij::GetCharGPNameEngTruncated(_charToUnlock);
  Morvane::Library::Tracy::Log("Char Unlocked", {"Name char unlocked", name, "Origin char unlocked",
                                                 std::string_view(network_.unlockOrigin)});
}
