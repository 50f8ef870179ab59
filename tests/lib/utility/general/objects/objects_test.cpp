/*
 * Checks the helpers for scene objects: component lookups, layers, child searches, cloning,
 * animation, colours, picking and timed calls. A test builds a small tree in the harness's scene
 * through Make, calls a helper and reads the tree back. Destroying, switching off and animating
 * run callbacks that can remove objects in the middle of a helper, so those tests hold host::Ref
 * handles and ask them before touching a plain reference. Timed calls and routines advance as the
 * test steps the harness.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "host/device/screen.h"
#include "host/log/log.h"
#include "host/render/box_collider.h"
#include "host/render/camera.h"
#include "host/render/clip_animator.h"
#include "host/render/mesh.h"
#include "host/render/sprite_renderer.h"
#include "lib/utility/general/objects/mono_timed_calls.h"
#include "lib/utility/general/objects/scene_object_extensions.h"
#include "tests/lib/utility/turned_box_taps.h"
#include "tests/support/headless_harness.h"

using namespace Kovra::Extensions;
namespace GE = Kovra::Extensions::General::GeneralExtensions;
namespace SOE = Kovra::Extensions::SceneObjectExtension;

namespace {

struct Marker : host::Component {};
struct Special : Marker {};
// A plain interface outside the component types. Greeting is both, so a search for Greeter has to
// find a component through a type that is not one itself.
struct Greeter {
  virtual ~Greeter() = default;
};
struct Greeting final : host::Component, Greeter {};

class SceneHelpers : public ::testing::Test {
 protected:
  host::Scene& Scene() { return harness.Scene(); }
  host::SceneObject& Make(const char* name, host::SceneObject* parent = nullptr) {
    return Scene().CreateObject(name, parent);
  }
  test_support::HeadlessHarness harness;
};

TEST_F(SceneHelpers, LookupsInParentsWithAndWithoutSelf) {
  auto& parent = Make("parent");
  auto& child = Make("child", &parent);
  auto& own = child.AddComponent<Special>();
  auto& above = parent.AddComponent<Marker>();
  // The search starts at the object itself, and a Special counts as a Marker, so own wins over
  // above. The next lookup skips the child and reaches the parent.
  EXPECT_EQ(SOE::GetComponentInParents<Marker>(child), &own);
  EXPECT_EQ(ExtensionMethods::GetComponentInParentDontCheckSelf<Marker>(child), &above);
  EXPECT_EQ(SceneObjectUtils::SearchInParent<Marker>(nullptr), nullptr);
  // The Special already there satisfies the request, so no second component is added.
  EXPECT_EQ(&ExtensionMethods::GetOrAddComponent<Marker>(child), &own);
  EXPECT_TRUE(GE::HasComponent<Marker>(own));
  auto& greeting = child.AddComponent<Greeting>();
  EXPECT_EQ(ExtensionMethods::GetComponentWithInterface<Greeter>(child), &greeting);
  EXPECT_EQ(MonoExtensions::GetInterfaceComponent<Greeter>(own), &greeting);
  EXPECT_EQ(ExtensionMethods::GetComponentsInChildrenRecursive<Marker>(parent).size(), 2u);
}

TEST_F(SceneHelpers, SafeComponentLogsTheMissingKind) {
  auto& object = Make("plain");
  host::LogCapture log;
  // A missing component is null plus a normal log line, which names the type without its
  // namespace.
  EXPECT_EQ(MonoExtensions::GetSafeComponent<host::BoxCollider>(object), nullptr);
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Expected to find component of type BoxCollider but found none"));
}

TEST_F(SceneHelpers, RootsAndLayers) {
  auto& root = Make("root");
  root.SetLayer(3);
  auto& middle = Make("middle", &root);
  middle.SetLayer(5);
  auto& leaf = Make("leaf", &middle);
  leaf.SetLayer(5);
  EXPECT_EQ(&SOE::GetRootParent(leaf), &root);
  // Climbing from leaf, middle is still on layer 5 and root is on 3, so the climb ends at middle.
  // Starting at middle gives middle itself.
  EXPECT_EQ(&SOE::GetRootParentWithLayer(leaf, 5), &middle);
  EXPECT_EQ(&SOE::GetRootParentWithLayer(middle, 5), &middle);
  // An empty result is nullopt, so the list must not be read without a check; layer 5 holds middle
  // and leaf.
  EXPECT_FALSE(SOE::FindSceneObjectsWithLayer(9).has_value());
  EXPECT_EQ(SOE::FindSceneObjectsWithLayer(5)->size(), 2u);
  EXPECT_EQ(SOE::FindSceneObjectWithLayer(5), &middle);
  EXPECT_FALSE(SOE::FindCollidersWithLayer(5).has_value());
  auto& collider = leaf.AddComponent<host::BoxCollider>();
  EXPECT_EQ(SOE::FindCollidersWithLayer(5)->front(), &collider);
  EXPECT_EQ(SOE::FindColliderWithLayer(5), nullptr);  // the first object on the layer has none
  ExtensionMethods::SetLayerRecursive(root, 7);
  EXPECT_EQ(leaf.Layer(), 7);
  // Flags go down from middle to leaf and leave root above it at 0.
  SOE::SetHideFlagsRecusive(middle, 3u);
  EXPECT_EQ(leaf.HideFlags(), 3u);
  EXPECT_EQ(root.HideFlags(), 0u);
  // Any ancestor counts as a parent, here two levels up, but an object is not its own.
  EXPECT_TRUE(GE::IsParentOf(root.GetTransform(), leaf.GetTransform()));
  EXPECT_FALSE(GE::IsParentOf(root.GetTransform(), root.GetTransform()));
}

TEST_F(SceneHelpers, FindChildVariants) {
  auto& top = Make("top");
  auto& child = Make("child", &top);
  auto& grandchild = Make("deep", &child);
  Make("Door", &top);
  auto& probe = top.AddComponent<Marker>();
  // True searches below the direct children and false stops at them. A path such as "child/deep"
  // reaches the grandchild without the flag.
  EXPECT_EQ(MonoExtensions::FindChild(probe, "deep", true), &grandchild);
  EXPECT_EQ(MonoExtensions::FindChild(probe, "deep", false), nullptr);
  EXPECT_EQ(MonoExtensions::FindChild(probe, "child/deep"), &grandchild);
  EXPECT_EQ(SOE::FindChild(probe, "child"), nullptr);  // direct children are not looked at
  EXPECT_EQ(SOE::FindChild(probe, "deep"), &grandchild.GetTransform());
  EXPECT_EQ(SOE::FindChild(probe, "top"), &top.GetTransform());
  grandchild.SetActive(false);
  EXPECT_EQ(SOE::FindChild(top, "deep"), &grandchild.GetTransform());
  // The object is called "Door", so this match ignores case.
  EXPECT_NE(SceneObjectExtensions::FindChildByName(top, "door"), nullptr);
}

TEST_F(SceneHelpers, ChildrenAreMadeAndDestroyed) {
  auto& parent = Make("parent");
  parent.GetTransform().SetPosition({5, 0, 0});
  host::Transform& added = GE::AddChild(parent.GetTransform(), "new");
  EXPECT_EQ(added.Position(), (host::Vec3{5, 0, 0}));
  Make("b", &parent);
  Make("c", &parent);
  SceneObjectExtensions::SetActiveInChildren(parent, false);
  // Child 1 is b, after the child added above. Switching off affects the children and leaves the
  // parent on.
  EXPECT_FALSE(parent.Child(1).ActiveSelf());
  EXPECT_TRUE(parent.ActiveSelf());
  GE::DestroyChildrenImmediate(parent.GetTransform());
  EXPECT_EQ(parent.ChildCount(), 0u);
}

// Destroys a chosen object at once when it is switched off or destroyed itself.
struct Striker : host::Component {
  // A Ref gives null once its object is gone, so a strike after the target has gone does nothing.
  host::Ref<host::SceneObject> target;
  void Strike() {
    if (host::SceneObject* object = target.Get()) object->GetScene().DestroyImmediate(*object);
  }
  void OnDisable() override { Strike(); }
  void OnDestroy() override { Strike(); }
};

// A parent with three children, the first of which strikes the victim: itself ("own"),
// the child after it ("sibling") or the parent.
struct Family {
  // These plain references dangle once their objects are destroyed, so parentRef and siblingRef
  // have to be asked first.
  host::SceneObject& parent;
  host::SceneObject& sibling;
  host::SceneObject& last;
  host::Ref<host::SceneObject> parentRef;
  host::Ref<host::SceneObject> siblingRef;
};

class ChildWalks : public SceneHelpers {
 protected:
  Family MakeFamily(std::string_view victim) {
    auto& parent = Make("parent");
    auto& own = Make("own", &parent);
    auto& sibling = Make("sibling", &parent);
    auto& last = Make("last", &parent);
    // own is the first child, so the strike lands while its siblings are still waiting for their
    // turn. A victim other than "own" or "sibling" means the parent.
    own.AddComponent<Striker>().target = victim == "own" ? &own : victim == "sibling" ? &sibling : &parent;
    return {parent, sibling, last, &parent, &sibling};
  }
  static constexpr const char* kVictims[] = {"own", "sibling", "parent"};
};

TEST_F(ChildWalks, DestroyingChildrenSurvivesAChildThatTakesItsSiblingOrParentOrItself) {
  for (const char* victim : kVictims) {
    SCOPED_TRACE(victim);
    Family family = MakeFamily(victim);
    GE::DestroyChildrenImmediate(family.parent.GetTransform());
    EXPECT_FALSE(family.siblingRef.Alive());
    // With "parent" as the victim the parent is gone too, and its child count must not be read.
    if (family.parentRef) {
      EXPECT_EQ(family.parent.ChildCount(), 0u);
      Scene().DestroyImmediate(family.parent);
    }
  }
}

TEST_F(ChildWalks, SwitchingChildrenOffSurvivesAChildThatTakesItselfItsSiblingOrItsParent) {
  for (const char* victim : kVictims) {
    SCOPED_TRACE(victim);
    Family family = MakeFamily(victim);
    SceneObjectExtensions::SetActiveInChildren(family.parent, false);
    if (!family.parentRef) continue;
    // If own goes at index 0, sibling moves from 1 to 0, and a walk by index that went on to 1
    // would leave it switched on.
    EXPECT_FALSE(family.siblingRef && family.sibling.ActiveSelf());
    // The child after the one that went is not skipped.
    EXPECT_FALSE(family.last.ActiveSelf());
    Scene().DestroyImmediate(family.parent);
  }
}

TEST_F(SceneHelpers, ClonesAreRootCopiesWhereTheTemplatePlacesThem) {
  // The function runs on each copy, so its components and local position come from here. For a
  // root copy the local position is the world position.
  const host::ObjectTemplate coin{"Coin", [](host::SceneObject& copy) {
                                    copy.AddComponent<Marker>();
                                    copy.GetTransform().SetLocalPosition({1, 2, 3});
                                  }};
  const size_t roots = Scene().RootCount();
  host::SceneObject& one = MonoExtensions::Clone(coin);
  EXPECT_EQ(one.Name(), "Coin(Clone)");
  EXPECT_TRUE(one.IsRoot());
  EXPECT_NE(one.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(one.GetTransform().Position(), (host::Vec3{1, 2, 3}));

  const std::vector<host::SceneObject*> three = MonoExtensions::Clone(coin, 3);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_NE(three[0], three[1]);
  EXPECT_NE(three[1], three[2]);
  for (host::SceneObject* copy : three) EXPECT_NE(copy->GetComponent<Marker>(), nullptr);
  EXPECT_TRUE(MonoExtensions::Clone(coin, 0).empty());
  EXPECT_TRUE(MonoExtensions::Clone(coin, -2).empty());
  // One single copy and three from the counted call; counts of 0 and -2 add nothing.
  EXPECT_EQ(Scene().RootCount(), roots + 4);
}

TEST_F(SceneHelpers, TemplatesAreCopiedUnderAParentKeepingTheirWorldPlacement) {
  auto& parent = Make("parent");
  // The offset and scale make a local placement show: (1, 2, 3) taken as local would end at world
  // (12, 4, 6).
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  const host::ObjectTemplate coin{"Coin", [](host::SceneObject& copy) { copy.AddComponent<Marker>(); }};
  const host::Quat turned = host::Quat::Euler(0, 90, 0);
  struct Case {
    host::SceneObject& copy;
    host::Vec3 position;
    host::Quat rotation;
    const char* name;
  };
  // The helpers differ in the name they leave: the given one, the bare template name, or the name
  // with "(Clone)". Without a given place the copy lands on the parent, at (10, 0, 0).
  const Case cases[] = {
      {ExtensionMethods::InstantiateAndParent(coin, {1, 2, 3}, turned, parent.GetTransform(), "gold"), {1, 2, 3},
       turned, "gold"},
      {ExtensionMethods::InstantiateChild(parent.GetTransform(), coin), {10, 0, 0}, host::Quat::Identity(), "Coin"},
      {SceneObjectExtensions::InstantiateAsChild(parent, coin, {4, 0, 0}, turned), {4, 0, 0}, turned, "Coin(Clone)"},
      {SceneObjectExtensions::InstantiateAsChild(parent, coin), {10, 0, 0}, host::Quat::Identity(), "Coin(Clone)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.copy.Parent(), &parent) << c.name;
    EXPECT_EQ(c.copy.Name(), c.name);
    EXPECT_NE(c.copy.GetComponent<Marker>(), nullptr) << c.name;
    const host::Vec3 at = c.copy.GetTransform().Position();
    EXPECT_NEAR((at - c.position).Magnitude(), 0.0f, 1e-4f) << c.name;
    EXPECT_NEAR(host::Quat::Angle(c.copy.GetTransform().Rotation(), c.rotation), 0.0f, 0.05f) << c.name;
  }
  EXPECT_EQ(parent.ChildCount(), 4u);
}

TEST_F(SceneHelpers, AnimationsJumpToTheirEndThenPlayOrStop) {
  auto& root = Make("root");
  auto& body = Make("body", &root);
  auto& animator = body.AddComponent<host::ClipAnimator>();
  auto open = std::make_shared<host::AnimationClip>("Open", 1.0f);
  open->LocalMove("", {0, 0, 0}, {0, 5, 0}, 0.0f, 1.0f);
  auto spin = std::make_shared<host::AnimationClip>("Spin", 2.0f);
  spin->LocalMove("", {0, 0, 0}, {3, 0, 0}, 0.0f, 2.0f);
  animator.AddState("Open", open).AddState("Spin", spin);

  // Open ends at (0, 5, 0) and Spin, applied after it, sets the whole position to (3, 0, 0).
  SOE::ResetAnimation(root);  // found on an active descendant
  EXPECT_EQ(animator.CurrentState(), "");
  // Both clips were applied at their ends, the later state last.
  EXPECT_NEAR(body.GetTransform().LocalPosition().x, 3.0f, 1e-5f);

  SOE::PlayAnimation(root, "Open");
  EXPECT_EQ(animator.CurrentState(), "Open");
  EXPECT_NEAR(body.GetTransform().LocalPosition().y, 0.0f, 1e-5f);
  SOE::PlayAnimation(root, "Spin", nullptr);  // no animator given: nothing happens
  EXPECT_EQ(animator.CurrentState(), "Open");
}

// Destroys its object when the animator tells it the clip ended.
struct EndStriker : host::Component, host::AnimationEventReceiver {
  void OnAnimationEvent(std::string_view) override { Object().GetScene().DestroyImmediate(Object()); }
};

TEST_F(SceneHelpers, AnAnimationThatDestroysItsObjectEndsTheHelperThere) {
  struct Case {
    const char* name;
    bool byTrack;  // else by the end event that stopping delivers
    bool play;
  };
  for (const Case c : {Case{"track, play", true, true}, Case{"track, reset", true, false},
                       Case{"end event, play", false, true}, Case{"end event, reset", false, false}}) {
    SCOPED_TRACE(c.name);
    auto& body = Make("body");
    auto& animator = body.AddComponent<host::ClipAnimator>();
    auto clip = std::make_shared<host::AnimationClip>("Fall", 1.0f);
    if (c.byTrack) {
      // The helper's jump to the clip's end calls this with progress 1, so the object and its
      // animator go while the helper is still working with them.
      clip->AddTrack({"", 0.0f, 1.0f, {}, [](host::SceneObject& target, float progress) {
                        if (progress >= 1.0f) target.GetScene().DestroyImmediate(target);
                      }});
    } else {
      clip->AddEndEvent("Fallen");
      body.AddComponent<EndStriker>();
    }
    animator.AddState("Fall", clip);  // entered at once, so stopping owes its end events
    const host::Ref<host::SceneObject> bodyRef(&body);
    if (c.play) {
      SOE::PlayAnimation(body, "Fall", &animator);
    } else {
      SOE::ResetAnimation(body, &animator);
    }
    EXPECT_FALSE(bodyRef.Alive());
  }
}

TEST_F(SceneHelpers, AlphaAndColourWithUndo) {
  auto& root = Make("root");
  auto& meshObject = Make("mesh", &root);
  auto& mesh = meshObject.AddComponent<host::MeshRenderer>(host::Mesh::Quad({1, 1}));
  mesh.SetColor({1, 0, 0, 1});
  auto& spriteObject = Make("sprite", &root);
  auto& sprite = spriteObject.AddComponent<host::SpriteRenderer>();
  sprite.SetColor({0, 1, 0, 1});
  auto undoAlpha = ExtensionMethods::SetAlphaRecursive(root, 0.5f);
  EXPECT_EQ(mesh.GetColor(), (host::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(sprite.GetColor().a, 1.0f);  // no "_Color" property
  Scene().DestroyImmediate(meshObject);
  undoAlpha();  // skips the destroyed renderer
  // Nothing was changed, so the returned function is empty, and a caller has to test it before
  // calling.
  EXPECT_FALSE(ExtensionMethods::SetAlphaRecursive(spriteObject, 0.2f));
  // Unlike the alpha helper, this one does reach the sprite.
  auto undoColor = ExtensionMethods::SetColorRecursive(root, host::Color::Blue());
  EXPECT_EQ(sprite.GetColor(), host::Color::Blue());
  undoColor();
  EXPECT_EQ(sprite.GetColor(), (host::Color{0, 1, 0, 1}));
}

TEST_F(SceneHelpers, SharedMaterialsComeOnceEachInNameOrder) {
  const auto a = std::make_shared<host::Material>("a");
  const auto b = std::make_shared<host::Material>("b");
  const auto otherB = std::make_shared<host::Material>("b");  // same name, another material
  const auto c = std::make_shared<host::Material>("c");
  auto& first = Make("first").AddComponent<host::SpriteRenderer>();
  first.SetSharedMaterials({c, b, nullptr, a});
  auto& second = Make("second").AddComponent<host::MeshRenderer>();
  second.SetSharedMaterials({a, otherB, c});
  auto& bare = Make("bare").AddComponent<host::MeshRenderer>();

  // Duplicates are told apart by material and not by name, so b and otherB both stay, in the order
  // they were met. Null renderers, null slots and renderers without materials are skipped.
  EXPECT_EQ(MaterialExtensions::GetSortedListOfSharedMaterials({&first, nullptr, &bare, &second}),
            (std::vector<host::MaterialPtr>{a, b, otherB, c}));
  // Swapping the renderers meets otherB first, so equal names swap too.
  EXPECT_EQ(MaterialExtensions::GetSortedListOfSharedMaterials({&second, &first}),
            (std::vector<host::MaterialPtr>{a, otherB, b, c}));
  EXPECT_TRUE(MaterialExtensions::GetSortedListOfSharedMaterials({&bare, nullptr}).empty());
}

TEST_F(SceneHelpers, Handedness) {
  auto& object = Make("mirror");
  EXPECT_FALSE(SOE::ChangesHandedness(object.GetTransform()));
  object.GetTransform().SetLocalScale({-1, 1, 1});
  EXPECT_TRUE(SOE::ChangesHandedness(object.GetTransform()));
  // A zero axis gives a scale product of 0, which is expected to count just as a negative one
  // does.
  object.GetTransform().SetLocalScale({0, 1, 1});
  EXPECT_TRUE(SOE::ChangesHandedness(object.GetTransform()));
}

TEST_F(SceneHelpers, PickObjectHitsTheNearestCollider) {
  // With this size (540, 960) is the exact centre of the screen, so the ray runs down the axis
  // through both boxes.
  host::Screen::SetSize(1080, 1920);
  auto& cameraObject = Make("Main Camera");
  cameraObject.SetTag(host::Camera::kMainCameraTag);
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  cameraObject.AddComponent<host::Camera>();
  auto& far = Make("far");
  far.GetTransform().SetPosition({0, 0, 5});
  far.AddComponent<host::BoxCollider>();
  auto& near = Make("near");
  near.AddComponent<host::BoxCollider>();
  EXPECT_EQ(SceneObjectExtensions::PickObject({540, 960}), &near);
  EXPECT_EQ(SceneObjectExtensions::PickObject({10, 10}), nullptr);
  // The "Ignore Raycast" layer is not among the default layers; the ray goes on to far.
  near.SetLayer(2);
  EXPECT_EQ(SceneObjectExtensions::PickObject({540, 960}), &far);
}

TEST_F(SceneHelpers, PickObjectTestsATurnedBoxByItsShape) {
  auto& cameraObject = Make("Main Camera");
  cameraObject.SetTag(host::Camera::kMainCameraTag);
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  const auto& camera = cameraObject.AddComponent<host::Camera>();
  auto& box = Make("box");
  box.GetTransform().SetRotation(test_support::TurnedBoxRotation());
  box.AddComponent<host::BoxCollider>();
  for (const test_support::TurnedBoxTap& tap : test_support::kTurnedBoxTaps) {
    // The taps are given in world units on the z = 0 plane; sending them through the camera keeps
    // them right for whatever screen size is set.
    const host::Vec3 screen = camera.WorldToScreenPoint({tap.world.x, tap.world.y, 0});
    EXPECT_EQ(SceneObjectExtensions::PickObject({screen.x, screen.y}), tap.hits ? &box : nullptr)
        << tap.world.x << ", " << tap.world.y;
  }
}

struct Ticker : host::Component {
  int calls = 0;
  virtual void Tick() { ++calls; }
};

TEST_F(SceneHelpers, TimedCallsByMethod) {
  auto& ticker = Make("ticker").AddComponent<Ticker>();
  // The method given as template argument also identifies the call, so IsInvoking and CancelInvoke
  // name the same one.
  MonoExtensions::Invoke<&Ticker::Tick>(ticker, 0.5f);
  EXPECT_TRUE(MonoExtensions::IsInvoking<&Ticker::Tick>(ticker));
  harness.StepSeconds(0.6f);
  EXPECT_EQ(ticker.calls, 1);
  EXPECT_FALSE(MonoExtensions::IsInvoking<&Ticker::Tick>(ticker));
  // Calls fall at 0.1, 0.3 and 0.5 s, so three fit into 0.55 s; the next would come at 0.7.
  MonoExtensions::InvokeRepeating<&Ticker::Tick>(ticker, 0.1f, 0.2f);
  harness.StepSeconds(0.55f);
  EXPECT_EQ(ticker.calls, 1 + 3);
  MonoExtensions::CancelInvoke<&Ticker::Tick>(ticker);
  harness.StepSeconds(1.0f);
  EXPECT_EQ(ticker.calls, 4);
  // Whatever delay is drawn between 0.1 and 0.2 s, it has passed after 0.3 s, and the call comes
  // once.
  MonoExtensions::InvokeRandom<&Ticker::Tick>(ticker, 0.1f, 0.2f);
  harness.StepSeconds(0.3f);
  EXPECT_EQ(ticker.calls, 5);
}

// Counts its resumptions without end. The coroutine keeps n as a reference, so the caller's
// variable must outlive the routine.
Kovra::Utils::X5355::Enumerator Count(int& n) {
  for (;;) {
    ++n;
    co_yield nullptr;
  }
}

TEST_F(SceneHelpers, TansyRoutineOnTheHostRunner) {
  auto& owner = Make("owner").AddComponent<Marker>();
  int steps = 0;
  // Starting runs the routine to its first yield at once, so steps is 1 before a frame passes;
  // three frames then make it 4.
  const auto handle = MonoExtensions::StartTansyRoutine(owner, Kovra::Utils::X5355::MakeRoutine(Count(steps)));
  EXPECT_EQ(steps, 1);
  harness.Step(3);
  EXPECT_EQ(steps, 4);
  // The routine ends with its owner. The frames after Destroy let the removal take effect before
  // the handle is asked.
  Scene().Destroy(owner);
  harness.Step(2);
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
