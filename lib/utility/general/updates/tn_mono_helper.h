#pragma once

#include "host/scene/ref.h"
#include "host/scene/scene_object.h"
#include "host/schedule/scheduler.h"
#include "host/util/atomic_event.h"
#include "lib/utility/general/updates/tansy_behaviour.h"

namespace Kovra::Utils::X5355 {

// One helper component that outlives scene changes and republishes the application's
// moments as events. Routines that must survive scene loads start on the component
// HelperSceneObject() returns.
class TNMonoHelper {
 public:
  static constexpr const char* HELPER_SCENEOBJECT_NAME = "Tansy Mono Helper";

  class TNMonoHelperConcrete : public TansyBehaviour {
   public:
    using PlainEvent = host::AtomicEvent<>;
    using PauseEvent = host::AtomicEvent<bool>;
    template <class E>
    using Face = TNYieldInstruction::PlainFace<E>;

    Face<PlainEvent> LevelWasLoaded() { return {levelWasLoaded_}; }
    Face<PauseEvent> ApplicationPause() { return {applicationPause_}; }
    Face<PlainEvent> ApplicationQuit() { return {applicationQuit_}; }
    Face<PlainEvent> OnUpdateFrame() { return {onUpdateFrame_}; }
    Face<PlainEvent> Destroyed() { return {destroyed_}; }
    Face<PlainEvent> EverySecond() { return {everySecond_}; }

    void OnEverySecond();
    // Called by whatever loads levels; the level index is not passed on.
    void OnLevelWasLoaded(int level);

   protected:
    TNYieldInstruction::AtomicFace<PlainEvent> levelWasLoaded() { return {levelWasLoaded_}; }
    TNYieldInstruction::AtomicFace<PauseEvent> applicationPause() { return {applicationPause_}; }
    TNYieldInstruction::AtomicFace<PlainEvent> applicationQuit() { return {applicationQuit_}; }
    TNYieldInstruction::AtomicFace<PlainEvent> onUpdateFrame() { return {onUpdateFrame_}; }
    TNYieldInstruction::AtomicFace<PlainEvent> destroyed() { return {destroyed_}; }
    TNYieldInstruction::AtomicFace<PlainEvent> everySecond() { return {everySecond_}; }

    void TansyUpdate() override;
    void TansyAwake() override;
    void TansyDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

   private:
    PlainEvent levelWasLoaded_;
    PauseEvent applicationPause_;
    PlainEvent applicationQuit_;
    PlainEvent onUpdateFrame_;
    PlainEvent destroyed_;
    PlainEvent everySecond_;
    host::ScheduledCall everySecondCall_;
  };

  // The helper component, made (with its object) when there is none or it was destroyed.
  static TNMonoHelperConcrete* HelperSceneObject();
  static void SetHelperSceneObject(TNMonoHelperConcrete* helper) { _helperSceneObject = helper; }
  static void SetupMonoHelper();
  // Adopts the given object as the helper's (not marked to survive scene loads).
  static void Setup(host::SceneObject* sceneObject);

 private:
  static inline host::Ref<host::SceneObject> _routineHelperSceneObject;
  static inline host::Ref<TNMonoHelperConcrete> _helperSceneObject;
};

using TNMonoHelperConcrete = TNMonoHelper::TNMonoHelperConcrete;

}  // namespace Kovra::Utils::X5355
