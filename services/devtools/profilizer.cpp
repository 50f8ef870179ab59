/*
 * Runs a given action once and logs its time in milliseconds. Attach creates an object for the
 * component and Start arms it; the next OnUpdate profiles and destroys that object, or does so one
 * update later with autobreak. The reference Attach returns must therefore not be kept.
 */
#include "services/devtools/profilizer.h"

#include <chrono>
#include <utility>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"

Profilizer& Profilizer::Attach(std::string label, std::function<void()> code, bool autobreak) {
  auto& profilizer = host::Engine::Current().GetScene().CreateObject(ObjectName).AddComponent<Profilizer>();
  profilizer.Start(std::move(label), std::move(code), autobreak);
  return profilizer;
}

void Profilizer::Start(std::string label, std::function<void()> code, bool autobreak) {
  _label = std::move(label);
  _code = std::move(code);
  _autobreak = autobreak;
  _profilizeNow = true;
}

void Profilizer::OnUpdate() {
  if (breakPending_) {
    breakPending_ = false;
    host::Log::Info("Profilizer break after " + _label, ObjectName);
    Object().GetScene().Destroy(Object());
    return;
  }
  if (!std::exchange(_profilizeNow, false)) return;
  Profile();
  if (_autobreak) {
    breakPending_ = true;
  } else {
    Object().GetScene().Destroy(Object());
  }
}

void Profilizer::Profile() {
  // steady_clock never goes backwards, so a change of the system time cannot distort the result.
  const auto start = std::chrono::steady_clock::now();
  if (_code) _code();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  host::Log::Info(_label + ": " + std::to_string(took.count()) + " ms", ObjectName);
}
