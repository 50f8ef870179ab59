#pragma once

#include "core/singletons/mono_strange.h"
#include "host/scene/ref.h"
#include "host/schedule/scheduler.h"

class CommonButtonView;
namespace host {
class UIButton;
}

// The lose screen's leaderboard button: a tap opens the services' leaderboard a moment
// later, and the button takes no second tap until then.
class LeaderBoardButtonView : public MonoStrange {
 public:
  static constexpr float del4Request = 0.15f;

  void Request();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  host::Ref<host::UIButton> dButton;
  host::Ref<CommonButtonView> cbv;
  host::ScheduledCall pending_;
};

// Opens the services' achievements screen at once.
class AchievsButtonView : public MonoStrange {
 public:
  void Request();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  host::Ref<CommonButtonView> cbv;
};
