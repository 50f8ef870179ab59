#pragma once

#include "core/initers/i_initer.h"
#include "host/scene/component.h"

// The frame settings step. The engine already steps frames of 1/60 s without waiting for
// a display refresh, which is what this step asks for; it also sets up the operation
// waits by starting operation -1, which never ends and that nobody waits on. When the
// component starts it sizes the tween pool and the delayed-call scheduler.
class AppSettingsIniter : public host::Component, public IStartupStep {
 public:
  static constexpr int kTweenCapacity = 300;
  static constexpr int kSequenceCapacity = 50;
  static constexpr int kScheduledCallPool = 50;
  static constexpr int kScheduledCallsMadeAhead = 40;

  void Initialize() override;
  StartupStep Step() const override { return StartupStep::FrameSettings; }

 protected:
  void OnStart() override;
};
