#pragma once

#include <memory>

#include "host/inject/injection_binder.h"
#include "host/inject/signal_command_binder.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host::inject {

class ContextRoot;

// One injection context. Start runs its set-up in the fixed order: core set-up, the
// bindings, the injection of the views that registered before the bindings existed, and
// the launch. The first context made holds the bindings shared across contexts.
class Context {
 public:
  explicit Context(ContextRoot& root);
  virtual ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  void Start();

  InjectionBinder& injectionBinder() { return *injectionBinder_; }
  SignalCommandBinder& commandBinder() { return *commandBinder_; }
  ContextRoot& Root() const { return root_; }
  bool IsReady() const { return ready_; }

  // The context that holds the shared bindings, or null before any exists.
  static Context* First() { return first_; }

 protected:
  virtual void AddCore();
  virtual void MapBindings() {}
  virtual void PostBindings();
  virtual void Launch() {}

 private:
  ContextRoot& root_;
  std::unique_ptr<InjectionBinder> injectionBinder_;
  std::unique_ptr<SignalCommandBinder> commandBinder_;
  bool ready_ = false;

  static inline Context* first_ = nullptr;
};

// The scene component that owns a context; its subclass makes the context when created.
class ContextRoot : public Component {
 public:
  Context* GetContext() const { return context_.get(); }

 protected:
  void SetContext(std::unique_ptr<Context> context);
  void OnDestroy() override;

 private:
  std::unique_ptr<Context> context_;
};

// Base of the scene components that receive injected members. When created it registers
// with the context of the nearest root above it, or with the first context when none is
// above it; a view that registers before its context is ready is injected by that
// context's post-binding step. Subclasses that override OnCreate call this one first.
class View : public Component {
 public:
  virtual void Inject(InjectionBinder& /*binder*/) {}
  bool IsInjected() const { return injected_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class Context;

  Context* TargetContext() const;
  void InjectFrom(Context& context);

  bool injected_ = false;
};

}  // namespace host::inject
