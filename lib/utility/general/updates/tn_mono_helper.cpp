/*
 * Turns scene and application callbacks into events on one helper component, and creates or adopts
 * the object that carries it. HelperSceneObject builds the pair on demand; the component's awake
 * step starts the every-second call, and its destroy step ends it.
 */
#include "lib/utility/general/updates/tn_mono_helper.h"

#include "host/engine/engine.h"
#include "host/log/log.h"

// Raising an event without listeners does nothing, so every raise below is null-safe.
namespace Kovra::Utils::X5355 {

void TNMonoHelper::TNMonoHelperConcrete::TansyAwake() {
  host::Scheduler* scheduler = host::Scheduler::TryOf(host::Engine::Current());
  if (scheduler == nullptr) {
    host::Log::Warning("No scheduler: the every-second event will not be raised", Object().Name());
    return;
  }
  host::RepeatOptions options;
  options.firstDelay = 0.1f;
  // The first call is due after 0.1, the next after 1.1, then 2.1.
  options.interval = 1.0f;
  everySecondCall_ = scheduler->Repeat(options, [this](int) { OnEverySecond(); }, this);
}

void TNMonoHelper::TNMonoHelperConcrete::OnEverySecond() { everySecond_.Raise(); }
void TNMonoHelper::TNMonoHelperConcrete::OnLevelWasLoaded(int /*level*/) { levelWasLoaded_.Raise(); }
void TNMonoHelper::TNMonoHelperConcrete::TansyUpdate() { onUpdateFrame_.Raise(); }
void TNMonoHelper::TNMonoHelperConcrete::OnApplicationPause(bool paused) { applicationPause_.Raise(paused); }
void TNMonoHelper::TNMonoHelperConcrete::OnApplicationQuit() { applicationQuit_.Raise(); }
void TNMonoHelper::TNMonoHelperConcrete::TansyDestroy() {
  // Ended before the last event goes out, because the repeated lambda holds a raw this.
  everySecondCall_.Kill();
  destroyed_.Raise();
}

TNMonoHelper::TNMonoHelperConcrete* TNMonoHelper::HelperSceneObject() {
  if (!_routineHelperSceneObject || _routineHelperSceneObject->IsBeingDestroyed()) SetupMonoHelper();
  return _helperSceneObject.Get();
}

void TNMonoHelper::SetupMonoHelper() {
  host::SceneObject& object = host::Engine::Current().GetScene().CreateObject(HELPER_SCENEOBJECT_NAME);
  object.MarkPersistent();
  _routineHelperSceneObject = &object;
  _helperSceneObject = &object.AddComponent<TNMonoHelperConcrete>();
}

// A null or dying object falls back to a new persistent one.
void TNMonoHelper::Setup(host::SceneObject* sceneObject) {
  if (sceneObject == nullptr || sceneObject->IsBeingDestroyed()) {
    SetupMonoHelper();
    return;
  }
  _routineHelperSceneObject = sceneObject;
  TNMonoHelperConcrete* helper = sceneObject->GetComponent<TNMonoHelperConcrete>();
  // A helper already on the object is reused, so its listeners stay attached and the object does
  // not get a second one.
  _helperSceneObject = helper != nullptr ? helper : &sceneObject->AddComponent<TNMonoHelperConcrete>();
}

}  // namespace Kovra::Utils::X5355
