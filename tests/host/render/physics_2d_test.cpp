#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/render/box_collider_2d.h"
#include "host/render/physics_2d.h"
#include "host/scene/scene_object.h"

namespace host {
namespace {

class ContactLog : public Component, public TriggerReceiver2D {
 public:
  void OnTriggerEnter2D(BoxCollider2D& other) override { events.push_back("enter " + other.Object().Name()); }
  void OnTriggerExit2D(BoxCollider2D& other) override { events.push_back("exit " + other.Object().Name()); }
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

class Physics2DTest : public ::testing::Test {
 protected:
  BoxCollider2D& Add(const std::string& name, Vec2 position, Vec2 size, bool trigger) {
    SceneObject& object = engine.GetScene().CreateObject(name);
    object.GetTransform().SetPosition({position.x, position.y, 0});
    auto& collider = object.AddComponent<BoxCollider2D>();
    collider.SetSize(size);
    collider.SetIsTrigger(trigger);
    return collider;
  }
  void MoveTo(BoxCollider2D& collider, Vec2 position) {
    collider.GetTransform().SetPosition({position.x, position.y, 0});
    engine.StepFrame();
  }

  Engine engine;
  Physics2D physics{engine};
};

TEST_F(Physics2DTest, EnterAndExitArriveOnceEachOnBothSides) {
  BoxCollider2D& character = Add("character", {0, -5}, {1, 1}, false);
  auto& characterLog = character.Object().AddComponent<ContactLog>();
  BoxCollider2D& zone = Add("zone", {0, 0}, {2, 2}, true);
  auto& zoneLog = zone.Object().AddComponent<ContactLog>();

  engine.StepFrame();
  MoveTo(character, {0, -1.4f});  // overlapping by a tenth
  MoveTo(character, {0, 0});
  MoveTo(character, {0, 0.5f});
  MoveTo(character, {0, 1.5f});  // edges touch: no longer overlapping
  MoveTo(character, {0, 3});
  EXPECT_EQ(characterLog.events, (Events{"enter zone", "exit zone"}));
  EXPECT_EQ(zoneLog.events, (Events{"enter character", "exit character"}));
}

TEST_F(Physics2DTest, OnlyPairsWithATriggerCountAndScaleAndOffsetShapeTheBox) {
  BoxCollider2D& a = Add("a", {0, 0}, {1, 1}, false);
  auto& log = a.Object().AddComponent<ContactLog>();
  Add("solid", {0, 0}, {1, 1}, false);
  BoxCollider2D& offset = Add("offset", {3, 0}, {1, 1}, true);
  offset.SetOffset({-1, 0});  // centre at x 2: still clear of a
  engine.StepFrame();
  EXPECT_TRUE(log.events.empty());
  offset.GetTransform().SetLocalScale({4, 1, 1});  // 4 wide around x 3 - 4 = -1: reaches a
  engine.StepFrame();
  EXPECT_EQ(log.events, (Events{"enter offset"}));
}

TEST_F(Physics2DTest, SwitchingOffLeavesSilentlyAndSwitchingOnEntersAgain) {
  BoxCollider2D& coin = Add("coin", {0, 0}, {1, 1}, false);
  coin.Object().SetLayer(15);
  BoxCollider2D& collector = Add("collector", {0, 0}, {1, 1}, true);
  auto& log = collector.Object().AddComponent<ContactLog>();
  engine.StepFrame();
  coin.SetEnabled(false);
  engine.StepFrame();
  coin.Object().SetActive(false);
  coin.SetEnabled(true);
  engine.StepFrame();
  EXPECT_EQ(log.events, (Events{"enter coin"}));
  coin.Object().SetActive(true);
  engine.StepFrame();
  EXPECT_EQ(log.events, (Events{"enter coin", "enter coin"}));
  EXPECT_EQ(coin.Layer(), 15);
}

// Destroys its own object on contact, the way a trigger that is used up does.
class DestroyOnEnter : public Component, public TriggerReceiver2D {
 public:
  void OnTriggerEnter2D(BoxCollider2D&) override { GetScene().DestroyImmediate(Object()); }
};

TEST_F(Physics2DTest, AReceiverMayDestroyTheColliders) {
  BoxCollider2D& trigger = Add("tutorial", {0, 0}, {10, 1}, true);
  trigger.Object().AddComponent<DestroyOnEnter>();
  BoxCollider2D& character = Add("character", {0, 0}, {1, 1}, false);
  auto& log = character.Object().AddComponent<ContactLog>();
  engine.StepFrame();
  EXPECT_EQ(engine.GetScene().FindObjectByName("tutorial"), nullptr);
  engine.StepFrame();
  // Whether the character heard the enter depends on who was told first; a destroyed
  // collider never sends an exit.
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "exit tutorial"), 0);
  EXPECT_EQ(physics.ContactCount(), 0u);
}

}  // namespace
}  // namespace host
