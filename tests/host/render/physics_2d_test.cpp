#include <algorithm>
#include <memory>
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


// Writes every contact call of its object into one shared transcript.
class Transcriber : public Component, public TriggerReceiver2D {
 public:
  explicit Transcriber(std::vector<std::string>& out) : out_(out) {}
  void OnTriggerEnter2D(BoxCollider2D& other) override { Write("enter", other); }
  void OnTriggerExit2D(BoxCollider2D& other) override { Write("exit", other); }

 private:
  void Write(const char* what, BoxCollider2D& other) {
    out_.push_back(std::to_string(Time().FrameCount()) + " " + Name() + " " + what + " " + other.Object().Name());
  }
  static Clock& Time() { return Engine::Current().Time(); }
  std::vector<std::string>& out_;
};

// A used-up pick-up: gone at the end of the frame in which something enters it.
class DestroyLaterOnEnter : public Component, public TriggerReceiver2D {
 public:
  void OnTriggerEnter2D(BoxCollider2D&) override { GetScene().Destroy(Object()); }
};

// A walker crosses a row of triggers while colliders are switched off and on, parents are
// deactivated, objects are destroyed (some while a destruction is still pending) and a
// pick-up destroys itself: the calls, and their order, are a fixed record.
TEST_F(Physics2DTest, AScriptedCrossingMakesTheRecordedCallsInTheRecordedOrder) {
  // Who is told first follows the objects' life slots; taking every free slot first makes
  // them follow creation order whichever tests ran before in this process.
  std::vector<std::unique_ptr<Tracked>> slotsTaken;
  while (life_detail::table.Get().firstFree != 0) slotsTaken.push_back(std::make_unique<Tracked>());

  Events log;
  auto add = [&](const std::string& name, Vec2 position, Vec2 size, bool trigger, SceneObject* parent = nullptr) -> BoxCollider2D& {
    SceneObject& object = engine.GetScene().CreateObject(name, parent);
    object.GetTransform().SetPosition({position.x, position.y, 0});
    auto& collider = object.AddComponent<BoxCollider2D>();
    collider.SetSize(size);
    collider.SetIsTrigger(trigger);
    object.AddComponent<Transcriber>(log);
    return collider;
  };
  Scene& scene = engine.GetScene();
  BoxCollider2D& walker = add("walker", {-6, 0}, {1, 1}, false);
  walker.Object().AddComponent<Transcriber>(log);  // a second receiver on one object
  BoxCollider2D& gateA = add("gateA", {-3, 0}, {1, 2}, true);
  add("gateB", {0, 0}, {1, 2}, true);
  BoxCollider2D& gateC = add("gateC", {3, 0}, {1, 2}, true);
  add("gateCInner", {3, 0.25f}, {0.5f, 0.5f}, true, &gateC.Object());
  BoxCollider2D& coin = add("coin", {1.5f, 0}, {0.5f, 0.5f}, true);
  SceneObject& zones = scene.CreateObject("zones");
  add("zone", {2, 0}, {4, 1}, true, &zones);
  add("solid", {-1, 0}, {1, 1}, false);  // solid against solid never counts
  add("pickup", {4.5f, 0}, {0.5f, 0.5f}, true).Object().AddComponent<DestroyLaterOnEnter>();
  add("overlapsGateB", {0.4f, 0}, {1, 1}, true);  // trigger against trigger counts

  for (int frame = 0; frame < 64; ++frame) {
    walker.GetTransform().SetPosition({-6.0f + 0.2f * static_cast<float>(frame), 0, 0});
    if (frame == 12) gateA.SetEnabled(false);
    if (frame == 14) gateA.SetEnabled(true);
    if (frame == 16) scene.Destroy(gateA.Object());
    if (frame == 20) coin.SetEnabled(false);
    if (frame == 38) coin.SetEnabled(true);
    if (frame == 30) zones.SetActive(false);
    if (frame == 33) zones.SetActive(true);
    if (frame == 40) {
      // Destroyed, and given a collider of its own before it goes: neither is seen.
      SceneObject& doomed = scene.CreateObject("doomed");
      doomed.GetTransform().SetPosition({2, 0, 0});
      scene.Destroy(doomed);
      add("underDoomed", {2, 0}, {3, 3}, true, &doomed);
    }
    if (frame == 46) gateC.GetTransform().SetLocalScale({3, 1, 1});
    if (frame == 50) scene.Destroy(gateC.Object());
    engine.StepFrame();
  }
  const Events recorded{
      "1 gateB enter zone", "1 zone enter gateB", "1 gateB enter overlapsGateB",
      "1 overlapsGateB enter gateB", "1 gateC enter gateCInner", "1 gateCInner enter gateC",
      "1 gateC enter zone", "1 zone enter gateC", "1 gateCInner enter zone",
      "1 zone enter gateCInner", "1 coin enter zone", "1 zone enter coin",
      "1 zone enter overlapsGateB", "1 overlapsGateB enter zone",
      "12 walker enter gateA", "12 walker enter gateA", "12 gateA enter walker",
      "15 walker enter gateA", "15 walker enter gateA", "15 gateA enter walker",
      "17 walker exit gateA", "17 walker exit gateA",
      "27 walker enter gateB", "27 walker enter gateB", "27 gateB enter walker",
      "28 walker enter overlapsGateB", "28 walker enter overlapsGateB",
      "28 overlapsGateB enter walker",
      "29 walker enter zone", "29 walker enter zone", "29 zone enter walker",
      "34 walker enter zone", "34 walker enter zone", "34 zone enter walker",
      "34 gateB enter zone", "34 zone enter gateB", "34 gateC enter zone", "34 zone enter gateC",
      "34 gateCInner enter zone", "34 zone enter gateCInner", "34 zone enter overlapsGateB",
      "34 overlapsGateB enter zone",
      "36 walker exit gateB", "36 walker exit gateB", "36 gateB exit walker",
      "38 walker exit overlapsGateB", "38 walker exit overlapsGateB",
      "38 overlapsGateB exit walker",
      "39 walker enter coin", "39 walker enter coin", "39 coin enter walker", "39 coin enter zone",
      "39 zone enter coin",
      "42 walker enter gateC", "42 walker enter gateC", "42 gateC enter walker",
      "43 walker exit coin", "43 walker exit coin", "43 coin exit walker",
      "43 walker enter gateCInner", "43 walker enter gateCInner", "43 gateCInner enter walker",
      "47 gateC enter coin", "47 coin enter gateC", "47 gateC enter pickup",
      "47 pickup enter gateC",
      "51 walker exit gateC", "51 walker exit gateC", "51 walker exit gateCInner",
      "51 walker exit gateCInner", "51 coin exit gateC", "51 zone exit gateC",
      "51 zone exit gateCInner",
      "54 walker exit zone", "54 walker exit zone", "54 zone exit walker"};
  EXPECT_EQ(log, recorded);
}

}  // namespace
}  // namespace host
