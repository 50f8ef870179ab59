#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/math/vec2.h"
#include "host/render/camera.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/schedule/routine.h"
#include "host/util/delegate.h"
#include "host/util/event.h"
#include "lib/extras/sorted/list_not_released.h"

namespace Framework::Core {

// A plain object that wants the frame loop's calls without being a scene component.
class ISystem {
 public:
  virtual ~ISystem() = default;
  virtual void Update() = 0;
  virtual void OnQuit() = 0;
  virtual void OnPause(bool status) = 0;
};

// Forwards the host's per-frame, pause, focus and quit calls to the registered systems and
// runs actions after a number of frames or seconds.
class SystemUpdaterComponent : public host::Component {
 public:
  using Action = host::Delegate<void()>;
  using PauseEvent = host::Event<bool>;

  static SystemUpdaterComponent* Instance() { return InstanceSlot().Get(); }

  void AddSystem(ISystem* system);
  bool RemoveSystem(ISystem* system);

  // Runs the action during the framesCountDelay-th frame from now (the next one for 1 or
  // less); asking again for the same action restarts its count.
  void CallDelayedFrames(int32_t framesCountDelay, const Action& action);
  // Runs the action in the frame in which secondsDelay of frame time have passed.
  void CallDelayed(float secondsDelay, const Action& action);

  // A listener is never registered twice through AddPauseListener.
  void AddPauseListener(const PauseEvent::Handler& listener);
  void RemovePauseListener(const PauseEvent::Handler& listener);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  struct Counter {
    bool inFrames = true;
    int32_t frames = 0;
    float seconds = 0;
  };
  struct Pending {
    Action action;
    Counter counter;
  };

  static host::Ref<SystemUpdaterComponent>& InstanceSlot();
  void SetPending(const Action& action, Counter counter);
  std::vector<Pending>::iterator FindPending(const Action& action);

  std::vector<ISystem*> systems_;
  ListNotReleased<Action> keys_;
  std::vector<Pending> pendingActions_;  // in the order the actions were first asked for
  PauseEvent onPauseEvent_;
};

// The static front of the component that Initialize made last.
class SystemUpdater {
 public:
  static constexpr const char* ObjectName = "SystemUpdater";

  // Adds a new component to mainObject, or to a new object named "SystemUpdater".
  static SystemUpdaterComponent& Initialize(host::SceneObject* mainObject = nullptr);
  static void AddSystem(ISystem* system);
  static bool RemoveSystem(ISystem* system);
  static host::RoutineHandle StartRoutine(host::Routine routine);
  static void StopRoutine(host::RoutineHandle routine);

 private:
  static SystemUpdaterComponent& Updater();
  static host::Ref<SystemUpdaterComponent>& Slot();
};

// Configuration data of the frame-loop hub; nothing here reads it.
struct SystemConfiguration {
  struct ObdBinding {
    std::string StorageClass;
    std::vector<std::string> Files;
  };

  host::Vec2 UIProjectScreenSize{1024, 760};
  std::vector<ObdBinding> ObdBindings;
  host::Ref<host::SceneObject> UIRoot;
  host::Ref<host::Camera> UICamera;
  host::Ref<host::Camera> UICamera3D;
  std::string UITemplateDirectory;
  std::string UIDefaultFont;
  std::vector<std::string> CompilerExcludedNamespaces;
  std::vector<std::string> CompilerExcludedAssemblies;
  std::string AssetServerUrl;
  host::Ref<host::SceneObject> MainSceneObject;
};

}  // namespace Framework::Core
