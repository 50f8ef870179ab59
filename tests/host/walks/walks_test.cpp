// Every walk of the host over objects, components or handlers meets a callback that
// destroys, at once, its own object, a sibling or its parent. The sanitizer build is what
// proves the walks never read freed memory; the journals prove each one still reaches
// whoever is left exactly once.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"
#include "host/schedule/routine_runner.h"
#include "host/schedule/scheduler.h"
#include "host/tween/tween_service.h"
#include "host/util/atomic_event.h"
#include "host/util/event.h"
#include "host/util/named_methods.h"

namespace host {
namespace {

using Journal = std::vector<std::string>;

enum class Hook { None, Start, Update, Disable, Destroy, Pause };

// A participant of a walk: notes its label in the journal when the walk reaches it, and,
// when it is the killer, does its deed on the first reach.
class Member : public Component, public NamedMethods {
 public:
  using RollKind = Member;

  Member(Journal& journal, std::string label, Hook hook) : journal_(journal), label_(std::move(label)), hook_(hook) {
    RegisterMethod<&Member::Reach>("Reach", this);
  }

  void Reach() {
    journal_.push_back(label_);
    // Moved out first: the deed may destroy this member.
    if (deed) std::exchange(deed, nullptr)();
  }

  std::function<void()> deed;
  Event<> event;
  AtomicEvent<> atomicEvent;

 protected:
  void OnStart() override { When(Hook::Start); }
  void OnUpdate() override { When(Hook::Update); }
  void OnDisable() override { When(Hook::Disable); }
  void OnDestroy() override { When(Hook::Destroy); }
  void OnApplicationPause(bool) override { When(Hook::Pause); }

 private:
  void When(Hook hook) {
    if (hook == hook_) Reach();
  }

  Journal& journal_;
  std::string label_;
  Hook hook_;
};

enum class Victim { Own, Sibling, Parent };

struct Case {
  Victim victim;
  Journal reached;  // in the order the walk reached them
};

const char* NameOf(Victim victim) {
  switch (victim) {
    case Victim::Own: return "own object";
    case Victim::Sibling: return "sibling";
    case Victim::Parent: return "parent";
  }
  return "";
}

// A parent with two children, "own" (the killer's object) and "sibling", each carrying one
// member labelled like its object; the killer is own's member.
struct Family {
  Family(Engine& engine, Journal& journal, Hook hook)
      : journal(journal),
        scene(engine.GetScene()),
        parentObject(scene.CreateObject("parent")),
        ownObject(scene.CreateObject("own", &parentObject)),
        siblingObject(scene.CreateObject("sibling", &parentObject)),
        parent(parentObject.AddComponent<Member>(journal, "parent", hook)),
        own(ownObject.AddComponent<Member>(journal, "own", hook)),
        sibling(siblingObject.AddComponent<Member>(journal, "sibling", hook)) {}

  void Arm(Victim victim) {
    SceneObject& target = victim == Victim::Own ? ownObject : victim == Victim::Sibling ? siblingObject : parentObject;
    own.deed = [&scene = scene, ref = Ref<SceneObject>(&target)] {
      if (SceneObject* object = ref.Get()) scene.DestroyImmediate(*object);
    };
    victimRef = &target;
  }
  void ExpectVictimGone() const { EXPECT_FALSE(victimRef.Alive()); }

  Journal& journal;
  Scene& scene;
  SceneObject& parentObject;
  SceneObject& ownObject;
  SceneObject& siblingObject;
  Member& parent;
  Member& own;
  Member& sibling;
  Ref<SceneObject> victimRef;
};

// Runs one walk for each victim on a fresh engine.
template <class Walk>
void ForEachVictim(Hook hook, const std::vector<Case>& cases, Walk walk) {
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.victim));
    Journal journal;  // outlives the engine, whose tear-down still reaches the members
    Engine engine;
    RoutineRunner routines(engine);
    Scheduler scheduler(engine);
    TweenService tweens(engine);
    Family family(engine, journal, hook);
    family.Arm(c.victim);
    walk(engine, family);
    EXPECT_EQ(journal, c.reached);
    family.ExpectVictimGone();
  }
}

// Walks in the family's order (parent, own, sibling): the parent was reached before the
// killer, the sibling after it.
const std::vector<Case> kInOrder = {
    {Victim::Own, {"parent", "own", "sibling"}},
    {Victim::Sibling, {"parent", "own"}},
    {Victim::Parent, {"parent", "own"}},
};

TEST(HostWalks, PerFrameUpdates) {
  ForEachVictim(Hook::Update, kInOrder, [](Engine& engine, Family&) { engine.StepFrame(); });
}

TEST(HostWalks, Starts) {
  ForEachVictim(Hook::Start, kInOrder, [](Engine& engine, Family&) { engine.StepFrame(); });
}

TEST(HostWalks, ApplicationPause) {
  ForEachVictim(Hook::Pause, kInOrder, [](Engine& engine, Family&) { engine.SetApplicationPaused(true); });
}

// The killer's own object is torn down at once; its destroy hook strikes again. What the
// walk reaches is whatever was destroyed, each once.
TEST(HostWalks, TearDownHooks) {
  ForEachVictim(Hook::Destroy,
                {{Victim::Own, {"own"}},
                 {Victim::Sibling, {"own", "sibling"}},
                 {Victim::Parent, {"own", "parent", "sibling"}}},
                [](Engine& engine, Family& family) { engine.GetScene().DestroyImmediate(family.ownObject); });
}

// The same at the end of the frame, where the deferred destructions are carried out.
TEST(HostWalks, DeferredTearDownHooks) {
  ForEachVictim(Hook::Destroy,
                {{Victim::Own, {"own"}},
                 {Victim::Sibling, {"own", "sibling"}},
                 {Victim::Parent, {"own", "parent", "sibling"}}},
                [](Engine& engine, Family& family) {
                  engine.GetScene().Destroy(family.ownObject);
                  engine.StepFrame();
                });
}

// Switching the parent off walks its subtree's disable hooks; every member is disabled
// once, whether by the switch or by its destruction.
TEST(HostWalks, SwitchingASubtreeOff) {
  ForEachVictim(Hook::Disable,
                {{Victim::Own, {"parent", "own", "sibling"}},
                 {Victim::Sibling, {"parent", "own", "sibling"}},
                 {Victim::Parent, {"parent", "own", "sibling"}}},
                [](Engine&, Family& family) { family.parentObject.SetActive(false); });
}

// The raised event belongs to the parent's member, so destroying the parent destroys the
// event in the middle of its own raise.
TEST(HostWalks, RaisingAnEvent) {
  ForEachVictim(Hook::None, kInOrder, [](Engine&, Family& family) {
    for (Member* member : {&family.parent, &family.own, &family.sibling}) {
      family.parent.event.Add(Event<>::Handler::Bind<&Member::Reach>(member));
    }
    family.parent.event.Raise();
  });
}

TEST(HostWalks, RaisingAnAtomicEvent) {
  ForEachVictim(Hook::None, kInOrder, [](Engine&, Family& family) {
    for (Member* member : {&family.parent, &family.own, &family.sibling}) {
      family.parent.atomicEvent.Add(AtomicEvent<>::Handler::Bind<&Member::Reach>(member));
    }
    family.parent.atomicEvent.Raise();
  });
}

Routine ReachEachFrame(Member& member) {
  for (;;) {
    co_await NextFrame{};
    member.Reach();
  }
}

TEST(HostWalks, SteppingRoutines) {
  ForEachVictim(Hook::None, kInOrder, [](Engine& engine, Family& family) {
    for (Member* member : {&family.parent, &family.own, &family.sibling}) {
      RoutineRunner::Of(engine).StartRoutine(member, ReachEachFrame(*member));
    }
    engine.StepFrame();
  });
}

TEST(HostWalks, DelayedCalls) {
  ForEachVictim(Hook::None, kInOrder, [](Engine& engine, Family& family) {
    for (Member* member : {&family.parent, &family.own, &family.sibling}) {
      Scheduler::Of(engine).After(0.0f, [member] { member->Reach(); }, member);
    }
    engine.StepFrame();
  });
}

TEST(HostWalks, Tweens) {
  ForEachVictim(Hook::None, kInOrder, [](Engine& engine, Family& family) {
    for (Member* member : {&family.parent, &family.own, &family.sibling}) {
      TweenService::Of(engine).Value(0.0f, 1.0f, 1.0f, [member](float) { member->Reach(); }, member);
    }
    engine.StepFrame();
  });
}

// Walks over the components of the killer's own object: a second member there comes after
// the killer.
const std::vector<Case> kOnOwnObject = {
    {Victim::Own, {"own"}},
    {Victim::Sibling, {"own", "own, later"}},
    {Victim::Parent, {"own"}},
};

TEST(HostWalks, ComponentsOfOneObject) {
  ForEachVictim(Hook::None, kOnOwnObject, [](Engine&, Family& family) {
    family.ownObject.AddComponent<Member>(family.journal, "own, later", Hook::None);
    family.ownObject.ForEachComponent<Member>([](Member& member) { member.Reach(); });
  });
}

TEST(HostWalks, Messages) {
  ForEachVictim(Hook::None, kOnOwnObject, [](Engine&, Family& family) {
    family.ownObject.AddComponent<Member>(family.journal, "own, later", Hook::None);
    SendMessage(family.ownObject, "Reach");
  });
}

// The roll holds the members in the order they were enrolled, which is the family's.
TEST(HostWalks, Rolls) {
  ForEachVictim(Hook::None, kInOrder, [](Engine& engine, Family&) {
    engine.GetScene().ForEachEnrolled<Member>([](Member& member) { member.Reach(); });
  });
}

}  // namespace
}  // namespace host
