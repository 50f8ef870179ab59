/*
 * Checks how the daily popup picks one of its two button layouts from the permission a hub
 * reports, and what its row states do when a row or the popup is destroyed halfway through. A fake
 * hub registers itself under the hub interface and listens to the permission signal, so a tap on
 * the popup comes back as a changed permission. Tests that need the hub create it before they call
 * Warmup, which lays the popup out.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>

#include "core/keeper/keeper.h"
#include "core/signals/jsignall.h"
#include "registry/types/notification_hub.h"
#include "registry/types/notification_permission_changed_signal.h"
#include "host/scene/scene_object.h"
#include "meta/daily/daily_chain_popup_unit.h"
#include "tests/characters/economy_fixture.h"

namespace {

using PermissionSignal = Morvane::Library::JSignal::JSignall<NotificationPermissionChangedSignal>;

// A hub the test sets: it takes the permission answers as the real one does.
class FakeHub : public host::Component, public INotificationHub {
 public:
  NotificationPermission CurrentPermission() const override { return permission; }
  bool ShouldIAskPermission() const override { return false; }
  float AskPermissionPopupDelay() const override { return 1.3f; }
  void PushDataUsed() override { ++pushDataUsed; }
  void PushCoinsPaid() override {}
  void PushCoinsDone() override {}

  // Stores the answer in the field that CurrentPermission returns, so a later look at the hub sees
  // it; the counter tells one signal from several.
  void OnAnswer(NotificationPermissionChangedSignal signal) {
    permission = signal.Permission;
    ++answers;
  }

  NotificationPermission permission = NotificationPermission::NotNow;
  int answers = 0;
  int pushDataUsed = 0;

 protected:
  void OnCreate() override {
    Morvane::Library::Keeper::Keeper::PushAs<INotificationHub>(this);
    PermissionSignal::AddListener<&FakeHub::OnAnswer>(this);
  }
  void OnDestroy() override { PermissionSignal::RemoveListener<&FakeHub::OnAnswer>(this); }
};

class DailyPopupButtonsTest : public EconomyFixture {
 protected:
  DailyChainPopupUnit& Popup() {
    host::SceneObject& popup = engine.GetScene().CreateObject("DailyChainPopup");
    auto& unit = popup.AddComponent<DailyChainPopupUnit>();
    unit.OkAndRemindPH = &engine.GetScene().CreateObject("OkAndRemind", &popup);
    unit.OnlyOkPH = &engine.GetScene().CreateObject("OnlyOk", &popup);
    return unit;
  }
  // True only with the remind placeholder on and the plain one off; both on or both off give
  // false.
  static bool RemindShown(const DailyChainPopupUnit& unit) {
    return unit.OkAndRemindPH->ActiveSelf() && !unit.OnlyOkPH->ActiveSelf();
  }
};

TEST_F(DailyPopupButtonsTest, TheRemindButtonShowsOnlyWhileTheAnswerIsNotNow) {
  FakeHub& hub = engine.GetScene().CreateObject("Hub").AddComponent<FakeHub>();
  DailyChainPopupUnit& popup = Popup();
  // One popup is warmed up three times, so going from NotNow to Deny also proves that a new Warmup
  // undoes the earlier layout.
  for (NotificationPermission permission :
       {NotificationPermission::NotNow, NotificationPermission::Deny, NotificationPermission::Authorized}) {
    hub.permission = permission;
    popup.Warmup(2);
    EXPECT_EQ(RemindShown(popup), permission == NotificationPermission::NotNow) << static_cast<int>(permission);
  }
}

TEST_F(DailyPopupButtonsTest, RemindMeAuthorisesAndTheLayoutFollowsAfterAMoment) {
  FakeHub& hub = engine.GetScene().CreateObject("Hub").AddComponent<FakeHub>();
  DailyChainPopupUnit& popup = Popup();
  popup.Warmup(0);
  ASSERT_TRUE(RemindShown(popup));
  popup.OnRemindMeButtonTaped();
  EXPECT_EQ(hub.answers, 1);
  EXPECT_EQ(hub.permission, NotificationPermission::Authorized);
  // 0.3 s falls short of the 0.6 s delay and 0.3 + 0.4 = 0.7 s passes it; the hub has its answer
  // before either step.
  engine.StepSeconds(0.3f);
  EXPECT_TRUE(RemindShown(popup)) << "the layout changes 0.6 s after the tap";
  engine.StepSeconds(0.4f);
  EXPECT_FALSE(RemindShown(popup));
}

TEST_F(DailyPopupButtonsTest, WithoutAHubOneOkButtonShows) {
  DailyChainPopupUnit& popup = Popup();
  popup.Warmup(0);
  EXPECT_FALSE(RemindShown(popup));
}



// Switched on by a row's state: what it runs may destroy another row or the popup at once.
class SwitchOnDeed : public host::Component {
 public:
  std::function<void()> deed;

 protected:
  void OnEnable() override {
    // The member is emptied before the call, so one assignment runs once at most, and the function
    // runs from a temporary that stays alive even when it destroys this component.
    if (deed) std::exchange(deed, nullptr)();
  }
};

TEST_F(DailyPopupButtonsTest, ARowWhoseStateDestroysALaterRowOrThePopupEndsTheStatesThere) {
  for (const bool takesThePopup : {false, true}) {
    SCOPED_TRACE(takesThePopup ? "the popup destroyed" : "the next row destroyed");
    DailyChainPopupUnit& popup = Popup();
    host::Scene& scene = engine.GetScene();
    std::array<host::Ref<ChainRowView>, 5> rows;
    for (size_t r = 0; r < rows.size(); ++r) {
      rows[r] = &scene.CreateObject("Row", &popup.Object()).AddComponent<ChainRowView>();
      popup.ChainRows[r] = rows[r];
    }
    // The first row's secret placeholder starts off; its state switches it on.
    host::SceneObject& secret = scene.CreateObject("Secret", &rows[0]->Object());
    secret.AddComponent<SecretCharPH_Identifier>();
    secret.SetActive(false);
    host::SceneObject& victim = takesThePopup ? popup.Object() : rows[1]->Object();
    secret.AddComponent<SwitchOnDeed>().deed = [&scene, &victim] { scene.DestroyImmediate(victim); };
    // The popup reference dangles once the deed has destroyed the popup, so its fate is read
    // through this handle.
    const host::Ref<DailyChainPopupUnit> alive(&popup);

    popup.Warmup(3);

    // Gone in both passes: destroyed by itself in the first, and along with its parent popup in
    // the second.
    EXPECT_FALSE(rows[1]);
    EXPECT_EQ(static_cast<bool>(alive), !takesThePopup);
    if (!takesThePopup) {
      // Warmup got 3, so row 2 lies before it and is Taken, row 3 is TakenToday and row 4 is the
      // one after.
      EXPECT_EQ(rows[2]->CurrentState(), ChainRowState::Taken) << "the rows after the destroyed one still get theirs";
      EXPECT_EQ(rows[3]->CurrentState(), ChainRowState::TakenToday);
      EXPECT_EQ(rows[4]->CurrentState(), ChainRowState::DisabledTomorrow);
    }
  }
}

}  // namespace
