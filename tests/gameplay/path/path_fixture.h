/*
 * Sets up empty piece holders and lets a test fill them with pieces of known shape, so that
 * distances and end points can be worked out by hand. SetUp must run before pieces are added, and
 * they must be added before the builder is initialized from the holders.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "foundation/store/jdata.h"
#include "gameplay/path/path_builder.h"
#include "gameplay/path/paths_holder.h"
#include "host/engine/engine.h"
#include "host/store/prefs.h"
#include "navigation/models/tutorial_model.h"

// The three piece holders with pieces built from waypoint lists, outside a tutorial game.
class PathFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Morvane::Persistency::JData::UsePrefs(prefs);
    // The tutorial model is shared, and a test that left it active would make the chain start with
    // a tutorial piece.
    TutorialModel::me()->Deactivate();
    initial = &engine.GetScene().CreateObject("Initial").AddComponent<InitialPathsHolder>();
    normal = &engine.GetScene().CreateObject("Normal").AddComponent<NormalPathsHolder>();
    tutorial = &engine.GetScene().CreateObject("Tutorial").AddComponent<TutorialPathsHolder>();
  }

  static PathPiece& AddPiece(PathsHolder& holder, const char* name, std::vector<host::Vec3> waypoints) {
    host::SceneObject& object = holder.GetScene().CreateObject(name);
    // Parenting the piece is what ties it to its holder; no other call here registers it.
    object.SetParent(&holder.Object());
    PathPiece& piece = object.AddComponent<PathPiece>();
    piece.SetWaypoints(std::move(waypoints));
    return piece;
  }

  // A straight piece up the y axis.
  static PathPiece& AddStraight(PathsHolder& holder, const char* name, float height) {
    return AddPiece(holder, name, {host::Vec3(0, 0, 0), host::Vec3(0, height, 0)});
  }

  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
  InitialPathsHolder* initial = nullptr;
  NormalPathsHolder* normal = nullptr;
  TutorialPathsHolder* tutorial = nullptr;
};
