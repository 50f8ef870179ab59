#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "app/scene/game_scene.h"
#include "app/scene/path_pieces.h"
#include "foundation/store/jdata.h"
#include "gameplay/path/path_piece.h"
#include "gameplay/path/paths_holder.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/store/prefs.h"
#include "host/device/application.h"
#include "host/runtime/host_runtime.h"
#include "tests/support/temp_dir.h"

namespace {

class PathSetTest : public ::testing::Test {
 protected:
  void SetUp() override { Morvane::Persistency::JData::UsePrefs(prefs); }

  PathsHolder& Holder() { return engine.GetScene().CreateObject("Holder").AddComponent<NormalPathsHolder>(); }

  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
};

// The authored pieces join end to end: each starts at the origin's height and every one
// starts and ends at x 0, so no piece shifts the walk sideways.
TEST_F(PathSetTest, AuthoredPiecesJoinAndReachTheFirstZone) {
  struct Set {
    const char* name;
    float minLength;
  };
  for (const Set& set : {Set{"tutorial", 20.0f}, Set{"initial", 20.0f}, Set{"normal", 1.0f}}) {
    SCOPED_TRACE(set.name);
    PathsHolder& holder = Holder();
    ASSERT_GT(app::scene::LoadPathPieces(engine.GetScene(), holder, set.name), 0);
    for (const auto& piece : holder.Paths()) {
      SCOPED_TRACE(piece->Object().Name());
      const auto& points = piece->Waypoints();
      EXPECT_FLOAT_EQ(points.front().y, 0.0f);
      EXPECT_FLOAT_EQ(points.front().x, 0.0f);
      EXPECT_FLOAT_EQ(points.back().x, 0.0f);
      EXPECT_GT(piece->length(), set.minLength) << "the first zone lies 20 units along the first piece";
      for (const auto& point : points) EXPECT_LE(std::abs(point.x), 2.5f) << "stays on the screen";
    }
  }
}

TEST_F(PathSetTest, UnusablePiecesAreLeftOutAndAMissingSetPlacesNothing) {
  test_support::TempDir root("vemto-paths");
  std::filesystem::create_directories(root / "paths");
  std::ofstream(root / "paths/mixed.json") << R"({"pieces": [
      {"name": "Good", "waypoints": [[0, 0], [0, 10]]},
      {"name": "OnePoint", "waypoints": [[0, 0]]},
      {"name": "NotNumbers", "waypoints": [[0, 0], ["a", 3]]},
      {"waypoints": [[0, 0], [1, 5, 0], [0, 9]]},
      "not a piece"]})";
  const std::filesystem::path assets = host::Resources::Root();
  host::Resources::SetRoot(root.Path());
  host::LogCapture capture;
  PathsHolder& holder = Holder();
  EXPECT_EQ(app::scene::LoadPathPieces(engine.GetScene(), holder, "mixed"), 2);
  EXPECT_EQ(app::scene::LoadPathPieces(engine.GetScene(), Holder(), "absent"), 0);
  host::Resources::SetRoot(assets);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "OnePoint"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "NotNumbers"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "paths/absent"));
  ASSERT_EQ(holder.Paths().size(), 2u);
  EXPECT_EQ(holder.Paths()[1]->Object().Name(), "mixed_1") << "an unnamed piece is named after its set";
}

// Every sound the game plays by id has its object "name$id" in the composed scene.
void CollectNames(const host::SceneObject& object, std::vector<std::string>& names) {
  names.push_back(object.Name());
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectNames(object.Child(i), names);
}

TEST(SceneSounds, EverySoundIdTheGamePlaysHasItsObject) {
  test_support::TempDir data("vemto-sounds");
  host::Application::SetPersistentDataPath(data.Path());
  host::HostRuntime runtime;
  app::BuildGameScene(runtime);
  const host::SceneObject* sounds = runtime.GetScene().FindObjectByName("Sounds");
  ASSERT_NE(sounds, nullptr);
  std::vector<std::string> names;
  CollectNames(*sounds, names);
  for (int id : {3, 15, 17, 20, 21, 22, 25, 26, 27, 200, 201, 202, 205, 211, 212, 230, 231, 601, 602, 603, 604, 605,
                 606, 607, 608, 800}) {
    const std::string suffix = "$" + std::to_string(id);
    const bool found = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return name.size() > suffix.size() && name.ends_with(suffix);
    });
    EXPECT_TRUE(found) << "no sound object for id " << id;
  }
}

}  // namespace
