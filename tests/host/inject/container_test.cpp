/*
 * Checks the injection container, from single bindings up to contexts in a scene. A binder makes a
 * singleton when it is first asked for, calls its Inject and then its Postor, and returns the same
 * instance from then on. Signals run their listeners, and the command binder turns a dispatch into
 * a new command that is injected before it executes. A context root creates a context, which sets
 * up its bindings in fixed steps and then injects the views it serves; a shared binder carries
 * cross-context bindings from one context to another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/engine/engine.h"
#include "host/inject/context.h"
#include "host/inject/injection_binder.h"
#include "host/inject/signal.h"
#include "host/scene/scene_object.h"

namespace {

using host::inject::BindingError;
using host::inject::InjectionBinder;

struct IClock {
  virtual ~IClock() = default;
};
struct Clock : IClock {
  static inline int made = 0;
  Clock() { ++made; }
};
struct IWatch {
  virtual ~IWatch() = default;
};
struct Watch : IWatch {
  // The nested request makes the clock if it does not exist yet, so asking for a watch is enough
  // to build both.
  void Inject(InjectionBinder& binder) {
    order.push_back("inject");
    clock = binder.GetInstance<IClock>();
  }
  // The clock is set by Inject, so a null pointer here means the binder called the two in the
  // wrong order.
  void Postor() { order.push_back(clock != nullptr ? "postor-after-inject" : "postor-early"); }
  IClock* clock = nullptr;
  std::vector<std::string> order;
};

TEST(InjectionBinderTest, SingletonIsMadeOnceInjectedThenPostConstructed) {
  InjectionBinder binder;
  binder.BindSingleton<IClock, Clock>();
  binder.BindSingleton<IWatch, Watch>();
  // The counter is static and other tests make clocks too, so it starts from zero. Resetting it
  // after the bindings also shows that binding makes nothing: the one clock counted below comes
  // from the first request.
  Clock::made = 0;
  auto* watch = static_cast<Watch*>(binder.GetInstance<IWatch>());
  EXPECT_EQ(watch, binder.GetInstance<IWatch>());
  EXPECT_EQ(watch->clock, binder.GetInstance<IClock>());
  EXPECT_EQ(watch->order, (std::vector<std::string>{"inject", "postor-after-inject"}));
  EXPECT_EQ(Clock::made, 1);
}

TEST(InjectionBinderTest, ContainerErrorsAreReported) {
  struct A;
  struct B;
  struct IA {
    virtual ~IA() = default;
  };
  struct IB {
    virtual ~IB() = default;
  };
  struct A : IA {
    void Inject(InjectionBinder& b) { b.GetInstance<IB>(); }
  };
  struct B : IB {
    void Inject(InjectionBinder& b) { b.GetInstance<IA>(); }
  };
  InjectionBinder binder;
  EXPECT_THROW(binder.GetInstance<IClock>(), BindingError) << "unbound";
  binder.BindSingleton<IClock, Clock>();
  EXPECT_THROW((binder.BindSingleton<IClock, Clock>()), BindingError) << "bound twice";
  binder.BindSingleton<IA, A>();
  binder.BindSingleton<IB, B>();
  // Making A asks for IB, and making B asks for IA again while A is still unfinished. The binder
  // has to notice this and throw, or the requests would recurse without end.
  EXPECT_THROW(binder.GetInstance<IA>(), BindingError) << "instances that need each other";
}

TEST(InjectionBinderTest, CrossContextBindingIsOneInstanceForEveryBinder) {
  InjectionBinder shared;
  InjectionBinder global(&shared);
  InjectionBinder scene(&shared);
  // The binding is made through one binder but stored in the shared one, so the scene binder finds
  // the same clock and the global one has nothing of its own to unbind.
  global.BindSingleton<IClock, Clock>(InjectionBinder::Scope::CrossContext);
  EXPECT_EQ(scene.GetInstance<IClock>(), global.GetInstance<IClock>());
  EXPECT_FALSE(global.Unbind<IClock>()) << "held by the shared binder, not the global one";
}

struct Ping : host::inject::Signal {};
struct PingCommand : host::inject::Command {
  // Static, so it outlives the binders made in the test loop and has to be cleared at the start of
  // a round.
  static inline std::vector<const PingCommand*> runs;
  void Inject(InjectionBinder& binder) { clock = binder.GetInstance<IClock>(); }
  void Execute() override {
    EXPECT_NE(clock, nullptr) << "injected before it runs";
    runs.push_back(this);
  }
  IClock* clock = nullptr;
};

TEST(SignalCommandBinderTest, EachDispatchRunsAFreshInjectedCommandOrOnlyTheFirstWhenOnce) {
  for (bool once : {false, true}) {
    SCOPED_TRACE(once ? "once" : "every dispatch");
    InjectionBinder binder;
    binder.BindSingleton<IClock, Clock>();
    host::inject::SignalCommandBinder commands(binder);
    // With once set, the first dispatch uses the binding up, so two dispatches give one run
    // instead of two.
    commands.Bind<Ping, PingCommand>(once);
    PingCommand::runs.clear();
    binder.GetInstance<Ping>()->Dispatch();
    binder.GetInstance<Ping>()->Dispatch();
    EXPECT_EQ(PingCommand::runs.size(), once ? 1u : 2u);
  }
}

// A listener bound during a dispatch waits for the next one and is kept, whether the
// listener that bound it stays or asks to be dropped.
TEST(SignalTest, AListenerBoundDuringADispatchRunsFromTheNextOne) {
  for (bool binderStays : {true, false}) {
    SCOPED_TRACE(binderStays ? "binder stays" : "binder dropped");
    host::inject::Signal signal;
    std::vector<std::string> runs;
    signal.AddListener([&] {
      runs.push_back("binder");
      signal.AddListener([&] {
        runs.push_back("bound");
        return true;
      });
      // The return value tells the signal whether to keep the listener: true keeps it, false drops
      // it after this run.
      return binderStays;
    });
    signal.Dispatch();
    EXPECT_EQ(runs, (std::vector<std::string>{"binder"}));
    runs.clear();
    signal.Dispatch();
    // A binder that stays binds one more listener during this second dispatch. That one has to
    // wait in its turn, so "bound" appears once and not twice.
    EXPECT_EQ(runs, binderStays ? (std::vector<std::string>{"binder", "bound"}) : (std::vector<std::string>{"bound"}));
  }
}

class TestContext : public host::inject::Context {
 public:
  using Context::Context;
  // Not owned, and null when a test does not watch the steps.
  std::vector<std::string>* steps = nullptr;

 protected:
  void AddCore() override {
    Context::AddCore();
    if (steps) steps->push_back("core");
  }
  void MapBindings() override {
    // The cross-context scope is what lets a second context, which binds no clock itself, still
    // inject one.
    injectionBinder().BindSingleton<IClock, Clock>(InjectionBinder::Scope::CrossContext);
    if (steps) steps->push_back("bindings");
  }
  void PostBindings() override {
    Context::PostBindings();
    if (steps) steps->push_back("post-bindings");
  }
  void Launch() override {
    if (steps) steps->push_back("launch");
  }
};

class TestRoot : public host::inject::ContextRoot {
 public:
  void Create(std::vector<std::string>* steps = nullptr) {
    auto context = std::make_unique<TestContext>(*this);
    // Has to be set before SetContext, which runs the creation steps; set afterwards, it would
    // miss them.
    context->steps = steps;
    SetContext(std::move(context));
  }
};

class ClockView : public host::inject::View {
 public:
  void Inject(InjectionBinder& binder) override { clock = binder.GetInstance<IClock>(); }
  IClock* clock = nullptr;
};

TEST(ContextTest, CreationRunsItsStepsInOrderAndInjectsViewsThatCameEarlier) {
  host::Engine engine;
  host::Scene& scene = engine.GetScene();
  // The view is not a child of the root object. With no root above it, it stays without a clock
  // until a context exists that can serve it.
  ClockView& early = scene.CreateObject("early").AddComponent<ClockView>();
  EXPECT_EQ(early.clock, nullptr);

  std::vector<std::string> steps;
  scene.CreateObject("root").AddComponent<TestRoot>().Create(&steps);
  EXPECT_EQ(steps, (std::vector<std::string>{"core", "bindings", "post-bindings", "launch"}));
  EXPECT_NE(early.clock, nullptr);

  ClockView& late = scene.CreateObject("late").AddComponent<ClockView>();
  EXPECT_EQ(late.clock, early.clock) << "injected at once, with the same instance";
}

// A root whose context binds nothing, so a clock in a view below it can only come from the shared
// binding.
struct SceneRoot : host::inject::ContextRoot {
  void Create() {
    struct Empty : host::inject::Context {
      using Context::Context;
    };
    SetContext(std::make_unique<Empty>(*this));
  }
};

TEST(ContextTest, ViewRegistersWithTheNearestRootAboveIt) {
  host::Engine engine;
  host::Scene& scene = engine.GetScene();
  scene.CreateObject("global").AddComponent<TestRoot>().Create();
  host::SceneObject& sceneRootObject = scene.CreateObject("scene");
  SceneRoot& sceneRoot = sceneRootObject.AddComponent<SceneRoot>();
  // The global context is already complete and has a clock, yet the view does not turn to it: the
  // root above it decides, even while that root has no context.
  ClockView& below = scene.CreateObject("below", &sceneRootObject).AddComponent<ClockView>();
  EXPECT_FALSE(below.IsInjected()) << "waits for the context of the root above it";
  sceneRoot.Create();
  EXPECT_TRUE(below.IsInjected());
  EXPECT_NE(below.clock, nullptr) << "the shared binding reaches the second context";
}

}  // namespace
