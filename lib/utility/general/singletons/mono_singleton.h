#pragma once

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/ref.h"
#include "lib/utility/general/singletons/type_name.h"

namespace Kovra::Utils::X32556 {

// The simple scene singleton: the first instance created registers itself; Instance
// finds one in the scene on demand. The instance is held weakly, so a destroyed component
// reads as none instead of dangling.
template <class T>
class MonoSingleton : public host::Component {
 public:
  static T* Instance() {
    if (!m_Instance) {
      host::Engine* engine = host::Engine::TryCurrent();
      T* found = engine != nullptr ? engine->GetScene().FindFirstActive<T>() : nullptr;
      m_Instance = found;
      if (found == nullptr) {
        host::Log::Warning("cant find a sceneobject of instance " + FullTypeName<T>() + "!");
      } else {
        static_cast<MonoSingleton&>(*found).OnAwake();
      }
    }
    return m_Instance.Get();
  }

  static bool IsInstanceValid() { return static_cast<bool>(m_Instance); }

 protected:
  virtual void OnAwake() {}
  virtual void OnQuit() { m_Instance = nullptr; }
  virtual void DoOnDestroy() {}

  void OnCreate() override {
    if (m_Instance) return;
    m_Instance = static_cast<T*>(this);
    OnAwake();
  }
  void OnApplicationQuit() override { OnQuit(); }
  void OnDestroy() override {
    DoOnDestroy();
    if (m_Instance.Get() == static_cast<T*>(this)) m_Instance = nullptr;
  }

 private:
  static inline host::Ref<T> m_Instance;
};

class PoolMgr : public MonoSingleton<PoolMgr> {};

}  // namespace Kovra::Utils::X32556
