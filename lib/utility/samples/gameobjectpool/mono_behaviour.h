#pragma once

#include <utility>
#include <vector>

#include "host/physics/contacts.h"
#include "host/render/box_collider_2d.h"
#include "host/render/gizmo_renderer.h"
#include "host/scene/component.h"
#include "host/schedule/routine.h"
#include "lib/utility/general/updates/routine_protocol.h"

namespace Kovra::Examples::x3278 {

// A component base whose hooks are all there and all empty, so a subclass overrides only
// what it needs: creation, start, update, enable, disable, late update and destruction
// come from the component, gizmo drawing and 2D trigger contacts from the host's mix-ins,
// and the two collision hooks are for code that reports 3D collisions.
class IMonoBehaviour : public host::Component, public host::GizmoDrawing, public host::TriggerReceiver2D {
 public:
  virtual void OnCollisionEnter() {}
  virtual void OnCollisionEnter(const host::Collision& /*collision*/) {}

 protected:
  IMonoBehaviour() = default;
};

// Starts and stops resumable tasks on something that runs them.
class ICoroutineRunner {
 public:
  virtual ~ICoroutineRunner() = default;
  virtual host::RoutineHandle StartCoroutine(Utils::X5355::RoutinePtr routine) = 0;
  virtual void StopCoroutine(host::RoutineHandle handle) = 0;
  // Stops every task started from this routine.
  virtual void StopCoroutine(const Utils::X5355::RoutinePtr& routine) = 0;
  virtual void StopAllCoroutines() = 0;
};

// Runs resumable tasks on itself through the host's routine runner, on an object that
// outlives scene loads. Its tasks end with it.
class PersistentTaskRunner : public IMonoBehaviour, public ICoroutineRunner {
 public:
  host::RoutineHandle StartCoroutine(Utils::X5355::RoutinePtr routine) override;
  // Only a task this runner started; another runner's handle is left running.
  void StopCoroutine(host::RoutineHandle handle) override;
  void StopCoroutine(const Utils::X5355::RoutinePtr& routine) override;
  void StopAllCoroutines() override;

 protected:
  void OnCreate() override;

 private:
  // Forgets the tasks that have ended.
  void Prune();

  std::vector<std::pair<Utils::X5355::RoutinePtr, host::RoutineHandle>> running_;
};

}  // namespace Kovra::Examples::x3278
