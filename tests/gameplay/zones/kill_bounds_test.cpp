/*
 * Steps an engine with 2D physics to check that an object is destroyed when it leaves the one
 * named trigger, and kept when it leaves a different one. Along x the play area spans -5 to 5 and
 * the other trigger 15 to 25, so a piece moved to x = 20 is wholly out of the first. Both halves
 * share one scene and its triggers.
 */
#include <gtest/gtest.h>

#include "gameplay/zones/kill_bounds_destroyer.h"
#include "host/engine/engine.h"
#include "host/render/physics_2d.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"

namespace {

TEST(KillBoundsDestroyerTest, APieceGoesOnlyWhenItLeavesThePlayArea) {
  host::Engine engine;
  host::Physics2D physics(engine);
  host::Scene& scene = engine.GetScene();
  const auto trigger = [&](const char* name, float size) -> host::SceneObject& {
    host::SceneObject& object = scene.CreateObject(name);
    auto& collider = object.AddComponent<host::BoxCollider2D>();
    collider.SetIsTrigger(true);
    collider.SetSize(host::Vec2(size, size));
    return object;
  };
  trigger(KillBoundsDestroyer::KillBoundsName, 10.0f);
  trigger("Other", 10.0f).GetTransform().SetPosition(host::Vec3(20, 0, 0));
  host::SceneObject& piece = scene.CreateObject("Piece");
  piece.AddComponent<host::BoxCollider2D>();
  piece.AddComponent<KillBoundsDestroyer>();
  // The piece may be gone after the steps, so only this reference is asked about it.
  const host::Ref<host::SceneObject> alive(&piece);

  engine.StepFrames(2);
  piece.GetTransform().SetPosition(host::Vec3(20, 0, 0));  // out of the bounds, into the other
  engine.StepFrames(2);
  EXPECT_FALSE(alive.Alive());

  host::SceneObject& stays = scene.CreateObject("Stays");
  stays.AddComponent<host::BoxCollider2D>();
  stays.AddComponent<KillBoundsDestroyer>();
  stays.GetTransform().SetPosition(host::Vec3(20, 0, 0));
  const host::Ref<host::SceneObject> kept(&stays);
  engine.StepFrames(2);
  stays.GetTransform().SetPosition(host::Vec3(40, 0, 0));  // leaves the other trigger only
  engine.StepFrames(2);
  EXPECT_TRUE(kept.Alive());
}

}  // namespace
