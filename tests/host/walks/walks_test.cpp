// Every walk of the host over objects, components or handlers meets a callback that
// destroys, at once, its own object, a sibling or its parent. The sanitizer build is what
// proves the walks never read freed memory; the journals prove each one still reaches
// whoever is left exactly once.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/inject/context.h"
#include "host/inject/signal.h"
#include "host/input/input.h"
#include "host/backend/draw_list.h"
#include "host/device/application.h"
#include "host/render/box_collider_2d.h"
#include "host/render/camera.h"
#include "host/render/clip_animator.h"
#include "host/render/draw_list_collector.h"
#include "host/render/gizmo_renderer.h"
#include "host/render/physics_2d.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"
#include "host/runtime/memory_reclaim.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"
#include "host/schedule/routine_runner.h"
#include "host/schedule/scheduler.h"
#include "host/tween/tween_service.h"
#include "host/ui/canvas.h"
#include "host/ui/input_dispatcher.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"
#include "host/util/atomic_event.h"
#include "host/util/event.h"
#include "host/util/named_methods.h"

namespace host {
namespace {

using Journal = std::vector<std::string>;

enum class Hook {
  None,
  Create,
  Start,
  Update,
  Enable,
  Disable,
  Destroy,
  Pause,
  PointerDown,
  PointerUp,
  PointerClick,
  BeginDrag,
  Drag,
  EndDrag,
  Gizmos,
  AnimationEvent,
  Trigger,
};

// A participant of a walk: notes its label in the journal when the walk reaches it, and,
// when it is the killer, does its deed on the first reach.
class Member : public Component,
               public NamedMethods,
               public UIPressHandler,
               public UIDragHandler,
               public GizmoDrawing,
               public AnimationEventReceiver,
               public TriggerReceiver2D {
 public:
  using RollKind = Member;

  Member(Journal& journal, std::string label, Hook hook, std::function<void()> deed = {})
      : deed(std::move(deed)), journal_(journal), label_(std::move(label)), hook_(hook) {
    RegisterMethod<&Member::Reach>("Reach", this);
  }

  void Reach() {
    journal_.push_back(label_);
    // Moved out first: the deed may destroy this member.
    if (deed) std::exchange(deed, nullptr)();
  }

  // A second method under the same name, reached after the first.
  void AlsoReach(std::string label) {
    RegisterMethod("Reach", [this, label = std::move(label)] { journal_.push_back(label); });
  }

  // A frame service that lives and dies with this member and reaches it when ticked.
  void TickWith(Engine& engine, FramePhase phase) { ticking_ = std::make_unique<Ticking>(engine, phase, *this); }

  // A memory reclaimer that reaches this member, taken off again when it goes.
  void ReclaimWith() { reclaimer_ = MemoryReclaim::Add([this] { Reach(); }); }
  ~Member() override {
    if (reclaimer_) MemoryReclaim::Remove(*reclaimer_);
  }

  const std::string& Label() const { return label_; }

  std::function<void()> deed;
  Event<> event;
  AtomicEvent<> atomicEvent;
  inject::Signal signal;

  void OnPointerDown(const PointerEvent&) override { When(Hook::PointerDown); }
  void OnPointerUp(const PointerEvent&) override { When(Hook::PointerUp); }
  void OnPointerClick(const PointerEvent&) override { When(Hook::PointerClick); }
  void OnBeginDrag(const PointerEvent&) override { When(Hook::BeginDrag); }
  void OnDrag(const PointerEvent&) override { When(Hook::Drag); }
  void OnEndDrag(const PointerEvent&) override { When(Hook::EndDrag); }
  void OnDrawGizmos() override { When(Hook::Gizmos); }
  void OnAnimationEvent(std::string_view) override { When(Hook::AnimationEvent); }
  void OnTriggerEnter2D(BoxCollider2D&) override { When(Hook::Trigger); }

 protected:
  void OnCreate() override { When(Hook::Create); }
  void OnStart() override { When(Hook::Start); }
  void OnUpdate() override { When(Hook::Update); }
  void OnEnable() override { When(Hook::Enable); }
  void OnDisable() override { When(Hook::Disable); }
  void OnDestroy() override { When(Hook::Destroy); }
  void OnApplicationPause(bool) override { When(Hook::Pause); }

 private:
  class Ticking : public FrameService {
   public:
    Ticking(Engine& engine, FramePhase phase, Member& member) : engine_(engine), member_(member) {
      engine_.AddService(phase, *this);
    }
    ~Ticking() override { engine_.RemoveService(*this); }
    void Tick(FramePhase) override { member_.Reach(); }

   private:
    Engine& engine_;
    Member& member_;
  };

  void When(Hook hook) {
    if (hook == hook_) Reach();
  }

  Journal& journal_;
  std::string label_;
  Hook hook_;
  std::unique_ptr<Ticking> ticking_;
  std::optional<int32_t> reclaimer_;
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

// Switching the parent back on walks its subtree's enable hooks. The members were
// switched off before their first frame, so the switch queues their starts again; one
// destroyed at once in its own enable hook is not left waiting for its start.
TEST(HostWalks, SwitchingASubtreeOn) {
  ForEachVictim(Hook::Enable, kInOrder, [](Engine& engine, Family& family) {
    family.parentObject.SetActive(false);
    engine.StepFrame();
    family.journal.clear();
    family.parentObject.SetActive(true);
    engine.StepFrame();
  });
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

// Called on the member itself, not through a message: its first method destroys it.
TEST(HostWalks, InvokingAMethodByName) {
  ForEachVictim(Hook::None, kOnOwnObject, [](Engine&, Family& family) {
    family.own.AlsoReach("own, later");
    family.own.InvokeMethod("Reach");
  });
}

// The added component's OnCreate does the killer's deed; the reference AddComponent gives
// back stays readable for the frame, and its handle tells whether it survived.
TEST(HostWalks, CreatingAComponent) {
  ForEachVictim(Hook::None, {{Victim::Own, {"own, added"}}, {Victim::Sibling, {"own, added"}}, {Victim::Parent, {"own, added"}}},
                [](Engine&, Family& family) {
                  const Ref<SceneObject> ownObject(&family.ownObject);
                  Member& added = family.ownObject.AddComponent<Member>(family.journal, "own, added", Hook::Create,
                                                                        std::exchange(family.own.deed, nullptr));
                  EXPECT_EQ(added.Label(), "own, added");
                  EXPECT_EQ(Ref<Member>(&added).Alive(), ownObject.Alive());
                });
}

// Each member owns a service of the same phase, ticked in the order they were added.
// Destroying a member takes its service off the engine at once.
TEST(HostWalks, TickingServices) {
  ForEachVictim(Hook::None, kInOrder, [](Engine& engine, Family& family) {
    for (Member* member : {&family.parent, &family.own, &family.sibling}) member->TickWith(engine, FramePhase::EndOfFrame);
    engine.StepFrame();
  });
}

// The signal belongs to the parent's member, like the raised event above.
TEST(HostWalks, DispatchingASignal) {
  ForEachVictim(Hook::None, kInOrder, [](Engine&, Family& family) {
    for (Member* member : {&family.parent, &family.own, &family.sibling}) {
      family.parent.signal.AddListener([ref = Ref<Member>(member)] {
        if (Member* reached = ref.Get()) reached->Reach();
        return true;
      });
    }
    family.parent.signal.Dispatch();
  });
}

// A view on each member's object, created before any context is ready, so that the
// context's start injects them all in one walk.
class Viewer : public inject::View {
 public:
  explicit Viewer(Member& member) : member_(member) {}
  void Inject(inject::InjectionBinder&) override { member_.Reach(); }

 private:
  Member& member_;
};

class StartingRoot : public inject::ContextRoot {
 protected:
  void OnCreate() override { SetContext(std::make_unique<inject::Context>(*this)); }
};

TEST(HostWalks, InjectingWaitingViews) {
  ForEachVictim(Hook::None, kInOrder, [](Engine& engine, Family& family) {
    for (Member* member : {&family.parent, &family.own, &family.sibling}) member->Object().AddComponent<Viewer>(*member);
    engine.GetScene().CreateObject("context").AddComponent<StartingRoot>();
  });
}

TEST(HostWalks, ReclaimingMemory) {
  ForEachVictim(Hook::None, kInOrder, [](Engine&, Family& family) {
    for (Member* member : {&family.parent, &family.own, &family.sibling}) member->ReclaimWith();
    MemoryReclaim::Request();
  });
}

TEST(HostWalks, DrawingGizmos) {
  ForEachVictim(Hook::Gizmos, kInOrder, [](Engine& engine, Family&) { GizmoPass::Run(engine.GetScene()); });
}

// The gizmo renderer draws first and runs the gizmo pass; each member's object has a
// sprite drawn after it, which the killer's deed may take away under the draw list.
TEST(HostWalks, CollectingTheDrawList) {
  ForEachVictim(Hook::Gizmos, kInOrder, [](Engine& engine, Family& family) {
    const bool development = Application::IsDevelopmentBuild();
    Application::SetDevelopmentBuild(true);
    Scene& scene = engine.GetScene();
    SceneObject& camera = scene.CreateObject("camera");
    camera.SetTag(Camera::kMainCameraTag);
    camera.AddComponent<Camera>();
    scene.CreateObject("gizmos").AddComponent<GizmoRenderer>().SetSortingOrder(-1);
    for (SceneObject* object : {&family.parentObject, &family.ownObject, &family.siblingObject}) {
      object->AddComponent<SpriteRenderer>(Sprite::Shape(object->Name(), ShapeKind::Rectangle, {10, 10}));
    }
    DrawListCollector collector;
    DrawList list;
    collector.Collect(scene, Screen::Size(), list);
    Application::SetDevelopmentBuild(development);
  });
}

// The family laid out on an overlay canvas, each with a touch image, so a finger on each
// reaches that object's member as its press and drag handler.
struct Board {
  Board(Engine& engine, Family& family) : input(engine), screen(Screen::Size()) {
    Screen::SetSize(1080, 1920);
    SceneObject& root = engine.GetScene().CreateObject("canvas");
    canvas = &root.AddComponent<Canvas>();
    root.AddComponent<InputDispatcher>();
    family.parentObject.SetParent(&root, false);
    Lay(family.parentObject, {0, 0}, {900, 900});
    Lay(family.ownObject, {-200, 0}, {200, 200});
    // Outside the parent's rectangle: once the sibling is gone, its finger meets nothing.
    Lay(family.siblingObject, {0, -700}, {200, 200});
  }
  ~Board() { Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y)); }

  static void Lay(SceneObject& object, Vec2 center, Vec2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    object.AddComponent<UIImage>();
  }

  // One finger on each, in the family's order.
  template <class Each>
  void Fingers(Each each) {
    const Vec2 points[] = {{0, 300}, {-200, 0}, {0, -700}};
    for (int finger = 0; finger < 3; ++finger) each(canvas->CanvasToScreen(points[finger]), finger);
  }

  Input input;
  Vec2 screen;
  Canvas* canvas = nullptr;
};

// Every press and drag handler the dispatcher calls, each in turn the killer: a button
// closing its own popup, its sibling or its parent.
TEST(HostWalks, PointerEvents) {
  for (Hook hook : {Hook::PointerDown, Hook::PointerUp, Hook::PointerClick, Hook::BeginDrag, Hook::Drag, Hook::EndDrag}) {
    SCOPED_TRACE(static_cast<int>(hook));
    const bool drags = hook == Hook::BeginDrag || hook == Hook::Drag || hook == Hook::EndDrag;
    ForEachVictim(hook, kInOrder, [drags](Engine& engine, Family& family) {
      Board board(engine, family);
      InputInjector& fingers = board.input.Injector();
      board.Fingers([&](Vec2 at, int finger) { fingers.TouchDown(at, finger); });
      engine.StepFrame();
      if (drags) {
        board.Fingers([&](Vec2 at, int finger) { fingers.TouchMove(at + Vec2{0, 50}, finger); });
        engine.StepFrame();
      }
      board.Fingers([&](Vec2 at, int finger) { fingers.TouchUp(at + Vec2{0, drags ? 50.0f : 0.0f}, finger); });
      engine.StepFrame();
    });
  }
}

// An animator on the killer's object plays a clip whose event comes at once.
void DeliverAnAnimationEvent(Engine& engine, Family& family) {
  auto clip = std::make_shared<AnimationClip>("Reach", 1.0f);
  clip->AddEvent(0.0f, "Reach");
  family.ownObject.AddComponent<ClipAnimator>().AddState("Reach", clip);
  family.ownObject.GetComponent<ClipAnimator>()->Play("Reach");
  engine.StepFrame();
}

// A trigger on the killer's object starts touching a box elsewhere.
void TouchATrigger(Engine& engine, Family& family) {
  Physics2D physics(engine);
  auto& trigger = family.ownObject.AddComponent<BoxCollider2D>();
  trigger.SetSize({1, 1});
  trigger.SetIsTrigger(true);
  engine.GetScene().CreateObject("box").AddComponent<BoxCollider2D>().SetSize({1, 1});
  engine.StepFrame();
}

TEST(HostWalks, AnimationEvents) {
  ForEachVictim(Hook::AnimationEvent, kOnOwnObject, [](Engine& engine, Family& family) {
    family.ownObject.AddComponent<Member>(family.journal, "own, later", Hook::AnimationEvent);
    DeliverAnAnimationEvent(engine, family);
  });
}

TEST(HostWalks, TriggerContacts) {
  ForEachVictim(Hook::Trigger, kOnOwnObject, [](Engine& engine, Family& family) {
    family.ownObject.AddComponent<Member>(family.journal, "own, later", Hook::Trigger);
    TouchATrigger(engine, family);
  });
}

// A receiver that destroys the one before it on its object: the one after it is still
// told.
TEST(HostWalks, ReceiversOfOneObjectLosingAnEarlierOne) {
  for (auto [hook, walk] : {std::pair{Hook::AnimationEvent, &DeliverAnAnimationEvent}, std::pair{Hook::Trigger, &TouchATrigger}}) {
    SCOPED_TRACE(static_cast<int>(hook));
    Journal journal;
    Engine engine;
    Family family(engine, journal, hook);
    family.ownObject.AddComponent<Member>(journal, "own, second", hook,
                                          [&] { engine.GetScene().DestroyImmediate(family.own); });
    family.ownObject.AddComponent<Member>(journal, "own, third", hook);
    walk(engine, family);
    EXPECT_EQ(journal, (Journal{"own", "own, second", "own, third"}));
  }
}

}  // namespace
}  // namespace host
