/*
 * Checks how a random sound player picks among the sounds below it when a request is fired. Every
 * player hears the same signal and answers to its own kind alone. The sound ids are read from the
 * object names, so the names in these tests are data, not labels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry/pg_sig.h"
#include "foundation/sound/sound_components.h"
#include "foundation/store/jdata.h"
#include "gameplay/sound/random_sound_player_view.h"
#include "host/audio/audio_source.h"
#include "host/engine/engine.h"
#include "host/store/prefs.h"

namespace {

using Morvane::Library::SoundSystem::SoundFxComponent;

// Random players with their sounds as "name$id" objects below them.
class RandomSoundTest : public ::testing::Test {
 protected:
  void SetUp() override { Morvane::Persistency::JData::UsePrefs(prefs); }

  // Builds the children before the player is added, then sets the kind and steps a frame, so the
  // player is set up before a test fires its first request.
  RandomSoundPlayerView& Player(RandomSound kind, const std::vector<std::string>& names) {
    host::SceneObject& object = engine.GetScene().CreateObject("Player");
    for (const std::string& name : names) {
      host::SceneObject& child = engine.GetScene().CreateObject(name);
      child.SetParent(&object);
      child.AddComponent<host::AudioSource>();
      child.AddComponent<SoundFxComponent>();
    }
    RandomSoundPlayerView& player = object.AddComponent<RandomSoundPlayerView>();
    player.TargetSound = kind;
    engine.StepFrame();
    return player;
  }

  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
};

TEST_F(RandomSoundTest, TwoSoundsAlternateAndOnlyTheMatchingKindPlays) {
  RandomSoundPlayerView& cut = Player(RandomSound::CharCut, {"cut$501", "cut$502"});
  RandomSoundPlayerView& grow = Player(RandomSound::CharGrow, {"grow$503"});
  std::vector<int32_t> cuts;
  for (int i = 0; i < 6; ++i) {
    pgSIG::GP().PlayRandomSound.Fire(RandomSound::CharCut);
    cuts.push_back(cut.LastPlayed());
  }
  // With two sounds, not repeating the last one means strict alternation, so the check holds
  // whatever the random pick was.
  for (size_t i = 1; i < cuts.size(); ++i) EXPECT_NE(cuts[i], cuts[i - 1]);
  // Zero stands for nothing played yet.
  EXPECT_EQ(grow.LastPlayed(), 0) << "a request of another kind is not this player's";
  pgSIG::GP().PlayRandomSound.Fire(RandomSound::CharGrow);
  pgSIG::GP().PlayRandomSound.Fire(RandomSound::CharGrow);
  EXPECT_EQ(grow.LastPlayed(), 503) << "one sound repeats";
}

TEST_F(RandomSoundTest, DuplicateIdsCollapseAndBadNamesAreSkipped) {
  RandomSoundPlayerView& player = Player(RandomSound::CharCut, {"a$511", "b$511", "noid"});
  // Both 511 names count as one sound, and the name without a dollar sign and id adds none, so
  // three children give one.
  EXPECT_EQ(player.SoundCount(), 1u);
}

}  // namespace
