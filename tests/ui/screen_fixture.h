#pragma once

#include <cstdint>

#include "host/engine/engine.h"
#include "host/scene/component.h"
#include "host/tween/tween_service.h"
#include "tests/navigation/navigation_fixture.h"
#include "tests/ui/signal_listeners.h"
#include "navigation/units/i_bridge.h"

// A bridge that tells whether its unit has switched its input on.
template <class Interface>
class RecordingBridge : public host::Component, public Interface {
 public:
  void EnableMe() override { on = true; }
  void DisableMe() override { on = false; }
  bool on = false;
};

// A bridge any unit above it switches.
class CountingBridge : public RecordingBridge<IBridge> {
 public:
  explicit CountingBridge(bool startsOn = false) { on = startsOn; }
};

// A bridge only the unit of its owner id switches; it starts on.
class OwnedBridge : public RecordingBridge<IBridgeOwned> {
 public:
  explicit OwnedBridge(int32_t owner) : _owner(owner) { on = true; }
  int32_t GetUnitOwner() const override { return _owner; }

 private:
  int32_t _owner;
};

// The navigator over a real scene, where a test builds its screens and popups the way the
// scene builds them. Listeners go and the scene is torn down before the navigator is
// reset, so no unit calls into a navigator that has forgotten it.
class SceneNavigatorTest : public NavigatorTest, protected SignalListeners {
 protected:
  void TearDown() override {
    RemoveListeners();
    engine.GetScene().Clear();
    NavigatorTest::TearDown();
  }

  // A fake home screen as the first unit, as a game starts.
  void StartAtHome() {
    MakeUnit(IDUI::M::S1Home);
    Juliet::SetInitialUnit(IDUI::M::S1Home);
  }

  // Frames of `frameSeconds` until `seconds` have gone by.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += frameSeconds) engine.StepFrame(frameSeconds);
  }

  host::Engine engine;
  float frameSeconds = host::EngineOptions{}.frameSeconds;
};

// The same with tweens running, for the units whose shows and hides are tweened.
class TweenedSceneNavigatorTest : public SceneNavigatorTest {
 protected:
  host::TweenService tweens{engine};
};
