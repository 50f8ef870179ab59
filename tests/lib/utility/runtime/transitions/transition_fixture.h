/*
 * Gives transition tests a clock they move by hand and a record of the events raised. The fixture
 * registers the factory template in its constructor, and Tick then drives whatever listens to the
 * factory's default clock. EventLog appends the events of several transitions to one list, so
 * their order relative to each other can be compared. Watch must come before Begin, because events
 * raised inside Begin are missed otherwise.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "lib/utility/runtime/components/object_templates.h"
#include "lib/utility/runtime/transitions/tween_factory.h"

namespace Kovra::Utils::X7782::Trans {

// A clock the test ticks by hand.
class ManualClock : public Utils::G7782::TweenClock {};

// Records the events of transitions as "name:Event" in order.
struct EventLog {
  std::vector<std::string> entries;

  // The handlers capture this log by pointer, so it must stay in place and outlive the last event
  // of the watched transition.
  void Watch(Transition& transition, const std::string& name) {
    static constexpr char kBegan = 0, kInterrupted = 0, kFinished = 0;
    transition.Began().Add(Transition::Handler::FromCallable(
        &transition, &kBegan, [this, name](Transition&, const Transition::TransitionEventArgs&) {
          entries.push_back(name + ":Began");
        }));
    transition.Interrupted().Add(Transition::Handler::FromCallable(
        &transition, &kInterrupted, [this, name](Transition&, const Transition::TransitionEventArgs&) {
          entries.push_back(name + ":Interrupted");
        }));
    transition.Finished().Add(Transition::Handler::FromCallable(
        &transition, &kFinished, [this, name](Transition&, const Transition::TransitionEventArgs&) {
          entries.push_back(name + ":Finished");
        }));
  }
};

// An engine with a tween factory made from its template: a hand-ticked default clock
// named "Manual", a frame clock named "Frame", and linear easers named "Linear" and "Ease".
class TweenFactoryFixture : public ::testing::Test {
 protected:
  TweenFactoryFixture() {
    Utils::G7782::ObjectTemplates::Register("Prefabs/Singletons/TweenFactory", [](host::SceneObject& object) {
      auto& manual = object.AddComponent<ManualClock>();
      manual.SetName("Manual");
      host::SceneObject& child = object.GetScene().CreateObject("Clocks", &object);
      child.AddComponent<Utils::G7782::FrameTweenClock>().SetName("Frame");
      auto& linear = object.AddComponent<Utils::G7782::AnimationCurveTweenEaser>();
      linear.SetName("Linear");
      linear.SetAnimationCurve(host::AnimationCurve::Linear(0, 0, 1, 1));
      // This easer and the frame clock sit on a child object, so finding them by name means
      // looking below the factory's own object.
      auto& ease = child.AddComponent<Utils::G7782::AnimationCurveTweenEaser>();
      ease.SetName("Ease");
      ease.SetAnimationCurve(host::AnimationCurve::EaseInOut(0, 0, 1, 1));
      auto& factory = object.AddComponent<TweenFactory>();
      factory.SetDefaultTweenClock(&manual);
      factory.SetDefaultTweenEaser(&linear);
    });
  }
  ~TweenFactoryFixture() override { Utils::G7782::ObjectTemplates::Unregister("Prefabs/Singletons/TweenFactory"); }

  // The unchecked cast holds because the template above sets a ManualClock as the default clock.
  ManualClock& Clock() { return static_cast<ManualClock&>(*TweenFactory::DefaultTweenClock()); }
  // The seconds apply to each tick, not to the total: Tick(0.25f, 2) moves the clock by 0.5 before
  // time scaling.
  void Tick(float seconds, int times = 1) {
    for (int i = 0; i < times; ++i) Clock().OnTick(seconds);
  }
  host::Scene& Scene() { return engine.GetScene(); }

  host::Engine engine;
};

}  // namespace Kovra::Utils::X7782::Trans
