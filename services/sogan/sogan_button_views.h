#pragma once

#include "core/singletons/mono_strange.h"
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
  host::UIButton* dButton = nullptr;
  CommonButtonView* cbv = nullptr;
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
  CommonButtonView* cbv = nullptr;
};
