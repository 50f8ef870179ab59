/*
 * Compares what a scene reports about its components with an independent answer: types and
 * interfaces against dynamic_cast, the roll of a kind against a list of addresses, scene order
 * against the hierarchy. Each test builds its own Engine and works on that engine's scene, so
 * scene contents do not carry over. The roll and order tests change one scene step by step, so
 * each expectation depends on the steps above it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"

namespace host {
namespace {

// Side interfaces put their part of the object away from the component's start, the way
// receivers of contacts and animation events do.
class Speaks {
 public:
  virtual ~Speaks() = default;
  virtual std::string Say() const = 0;
};
class Listens {
 public:
  virtual ~Listens() = default;
  int heard = 0;
};

class Plain : public Component {};
class Talker : public Component, public Speaks {
 public:
  std::string Say() const override { return "talker"; }
};
// Listens comes before Speaks, so on common ABIs the Speaks part sits at another offset than in
// Talker. An offset learnt for one class would be wrong for the other.
class Both : public Component, public Listens, public Speaks {
 public:
  std::string Say() const override { return "both"; }
};
// Reaches Speaks only through Talker, which covers an interface inherited indirectly.
class LouderTalker : public Talker {
 public:
  std::string Say() const override { return "louder"; }
};

// A type the component does not have must give null from both sides, so misses are checked as well
// as hits.
template <class T>
void ExpectSameAsTheLanguage(Component& component) {
  // Asked twice: once to learn, once from what was learnt.
  for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(component.As<T>(), dynamic_cast<T*>(&component));
}

TEST(TypeLookupTest, AnswersAsTheLanguageDoesForEveryClassAndInterface) {
  Engine engine;
  SceneObject& object = engine.GetScene().CreateObject("o");
  // Braced initialisers run left to right, so indexes follow the order of adding. Both appears
  // twice, at 2 and 4, so that the second instance is asked about a class already seen.
  std::vector<Component*> components{&object.AddComponent<Plain>(), &object.AddComponent<Talker>(),
                                     &object.AddComponent<Both>(), &object.AddComponent<LouderTalker>(),
                                     &object.AddComponent<Both>()};
  for (Component* c : components) {
    ExpectSameAsTheLanguage<Component>(*c);
    ExpectSameAsTheLanguage<Plain>(*c);
    ExpectSameAsTheLanguage<Talker>(*c);
    ExpectSameAsTheLanguage<Speaks>(*c);
    ExpectSameAsTheLanguage<const Speaks>(*c);
    ExpectSameAsTheLanguage<Listens>(*c);
    ExpectSameAsTheLanguage<LouderTalker>(*c);
  }
  // The interface found through the cache is the object's own, not one at another offset.
  EXPECT_EQ(components[2]->As<Speaks>()->Say(), "both");
  EXPECT_EQ(components[3]->As<Speaks>()->Say(), "louder");
  // Writes through the interface and reads through the concrete class. The other Both must stay at
  // 0, which fails if a lookup hands back the first instance's pointer.
  components[4]->As<Listens>()->heard = 3;
  EXPECT_EQ(static_cast<Both*>(components[4])->heard, 3);
  EXPECT_EQ(static_cast<Both*>(components[2])->heard, 0);

  std::vector<Speaks*> speakers;
  object.GetComponents(speakers);
  // Talker, both Boths and LouderTalker speak, and Plain does not: 5 - 1 = 4.
  ASSERT_EQ(speakers.size(), 4u);
  EXPECT_EQ(speakers[0]->Say(), "talker");
  EXPECT_EQ(object.GetComponent<Listens>(), dynamic_cast<Listens*>(components[2]));
}

// Kept on the scene's roll of its kind while it is live, and so is every subclass.
class Rolled : public Component {
 public:
  using RollKind = Rolled;
};
// Inherits the RollKind alias, which still names Rolled, so its instances join that roll.
class RolledToo : public Rolled {};

// Sorts by address because the roll's own order is no part of what is tested.
std::vector<Rolled*> RollOf(const Scene& scene) {
  std::vector<Rolled*> rolled;
  scene.ForEachEnrolled<Rolled>([&](Rolled& r) { rolled.push_back(&r); });
  std::sort(rolled.begin(), rolled.end());
  return rolled;
}

TEST(TypeLookupTest, TheRollHoldsExactlyTheLiveComponentsOfItsKind) {
  Engine engine;
  Scene& scene = engine.GetScene();
  EXPECT_TRUE(RollOf(scene).empty()) << "a kind nobody enrolled has an empty roll";
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = scene.CreateObject("child", &parent);
  Rolled& a = parent.AddComponent<Rolled>();
  Rolled& b = child.AddComponent<RolledToo>();
  Rolled& c = child.AddComponent<Rolled>();
  auto sorted = [](std::vector<Rolled*> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(RollOf(scene), sorted({&a, &b, &c}));

  b.SetEnabled(false);
  EXPECT_EQ(RollOf(scene), sorted({&a, &c}));
  a.SetEnabled(false);  // out of the roll's middle, then back at its end
  EXPECT_EQ(RollOf(scene), sorted({&c}));
  a.SetEnabled(true);
  EXPECT_EQ(RollOf(scene), sorted({&a, &c}));
  // Takes out a on the parent and c on the child, while b is already out through its own switch.
  parent.SetActive(false);
  EXPECT_TRUE(RollOf(scene).empty());
  b.SetEnabled(true);  // on an inactive object: still not live
  EXPECT_TRUE(RollOf(scene).empty());
  // b was enabled while its object was inactive, so it returns together with a and c.
  parent.SetActive(true);
  EXPECT_EQ(RollOf(scene), sorted({&a, &b, &c}));

  scene.Destroy(c);
  EXPECT_EQ(RollOf(scene), sorted({&a, &b, &c})) << "on the roll until the end of the frame";
  engine.StepFrame();
  EXPECT_EQ(RollOf(scene), sorted({&a, &b}));
  // Takes b along with its object at once, with no frame step in between.
  scene.DestroyImmediate(child);
  EXPECT_EQ(RollOf(scene), sorted({&a}));
  scene.Clear();
  EXPECT_TRUE(RollOf(scene).empty());
}

TEST(TypeLookupTest, SceneOrderFollowsTheHierarchyThroughMovesAndAdditions) {
  Engine engine;
  Scene& scene = engine.GetScene();
  SceneObject& first = scene.CreateObject("first");
  SceneObject& second = scene.CreateObject("second");
  SceneObject& child = scene.CreateObject("child", &first);
  Component& onSecond = second.AddComponent<Rolled>();
  Component& onChild = child.AddComponent<Rolled>();
  Component& onFirst = first.AddComponent<Rolled>();
  Component& alsoOnFirst = first.AddComponent<Rolled>();
  // Strictly rising neighbours prove the whole list is ordered, and equal positions fail too.
  auto inOrder = [&](std::vector<const Component*> expected) {
    for (size_t i = 1; i < expected.size(); ++i) {
      if (scene.SceneOrderOf(*expected[i - 1]) >= scene.SceneOrderOf(*expected[i])) return false;
    }
    return true;
  };
  EXPECT_TRUE(inOrder({&onFirst, &alsoOnFirst, &onChild, &onSecond}));
  child.SetParent(&second);
  EXPECT_TRUE(inOrder({&onFirst, &alsoOnFirst, &onSecond, &onChild}));
  // Moving a root carries its subtree: onChild now also precedes onFirst.
  second.SetSiblingIndex(0);
  EXPECT_TRUE(inOrder({&onSecond, &onChild, &onFirst, &alsoOnFirst}));
  SceneObject& between = scene.CreateObject("between", &second);
  // Moved ahead of child before it gets its component, so the new component must take its place
  // from the current hierarchy, not from creation order.
  between.SetSiblingIndex(0);
  Component& onBetween = between.AddComponent<Rolled>();
  EXPECT_TRUE(inOrder({&onSecond, &onBetween, &onChild, &onFirst}));
  scene.DestroyImmediate(onSecond);
  EXPECT_TRUE(inOrder({&onBetween, &onChild, &onFirst, &alsoOnFirst}));
}

}  // namespace
}  // namespace host
