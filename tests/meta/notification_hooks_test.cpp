#include <gtest/gtest.h>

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
  static bool RemindShown(const DailyChainPopupUnit& unit) {
    return unit.OkAndRemindPH->ActiveSelf() && !unit.OnlyOkPH->ActiveSelf();
  }
};

TEST_F(DailyPopupButtonsTest, TheRemindButtonShowsOnlyWhileTheAnswerIsNotNow) {
  FakeHub& hub = engine.GetScene().CreateObject("Hub").AddComponent<FakeHub>();
  DailyChainPopupUnit& popup = Popup();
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

}  // namespace
