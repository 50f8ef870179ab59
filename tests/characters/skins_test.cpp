/*
 * Follows a character choice from the signal that asks for it to the skin object under the loader.
 * A ChangeCharSkin signal leads to the id being stored under key 789001 and to a
 * LoadCharSkinInScene request; the loader answers by putting a skin below its own object, and
 * NewCharSetted counts the real changes. The tests fire these signals and read the outcome from
 * the scene, the store and two counters. A replaced skin stays until its frame ends, so Worn steps
 * a frame before it looks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "characters/catalogue/char_bij.h"
#include "characters/catalogue/character_identifier.h"
#include "characters/skins/char_skin_loader.h"
#include "characters/skins/char_skin_world_colors.h"
#include "characters/skins/character_skin_model.h"
#include "registry/pg_sig.h"
#include "foundation/sound/sound_components.h"
#include "foundation/store/jdata.h"
#include "host/audio/audio_source.h"
#include "host/log/log.h"
#include "host/render/particle_system.h"
#include "host/resources/resources.h"
#include "host/scene/scene_object.h"
#include "tests/characters/economy_fixture.h"

namespace {

using enum IDCharacter;
using Morvane::Persistency::JData;

class SkinTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    pgSIG::Char().NewCharSetted.AddListener<&SkinTest::Setted>(this);
    pgSIG::Char().LoadCharSkinInScene.AddListener<&SkinTest::LoadAsked>(this);
    // With no choice stored, this load leaves CurrentSkin at Default, which is where the tests
    // start from.
    model.Load();
  }
  void TearDown() override {
    pgSIG::Char().NewCharSetted.RemoveListener<&SkinTest::Setted>(this);
    pgSIG::Char().LoadCharSkinInScene.RemoveListener<&SkinTest::LoadAsked>(this);
  }
  void Setted() { ++setted; }
  void LoadAsked() { ++loadRequests; }

  // The character the loader wears now, read from the skin object itself.
  IDCharacter Worn() {
    engine.StepFrame();  // the replaced skin goes at the end of the frame
    auto* identifier = loaderObject.GetComponentInChildren<CharacterIdentifier>(true);
    // Random doubles as the answer for no skin found; a skin that is really worn names a concrete
    // character.
    return identifier != nullptr ? identifier->GetIDCharacter() : Random;
  }

  CharacterSkinModel& model = *CharacterSkinModel::me();
  // Members are initialised in the order written, after the base class with its engine: the object
  // has to exist before the loader can be added to it.
  host::SceneObject& loaderObject = engine.GetScene().CreateObject("Character");
  CharSkinLoader& loader = loaderObject.AddComponent<CharSkinLoader>();
  int setted = 0;
  int loadRequests = 0;
};

TEST_F(SkinTest, FirstStartWearsDefaultAndStoresNothing) {
  EXPECT_EQ(model.CurrentSkin, Default);
  EXPECT_FALSE(JData::Exists(789001));
  pgSIG::Char().LoadCharSkinInScene.Fire();
  EXPECT_EQ(Worn(), Default);
  // An assertion that ends the test, because the next line dereferences the pointer.
  ASSERT_NE(model.Colors(), nullptr);
  EXPECT_EQ(model.Colors()->GetBgColors().size(), 2u);
}

TEST_F(SkinTest, StoredIdThatNamesNoCharacterLoadsAsDefaultAndIsStored) {
  JData::SaveInt(789001, 3003);
  model.Load();
  EXPECT_EQ(model.CurrentSkin, Default);
  // The fallback -5 differs from both 3003 and 0, so a 0 here can only have been written by Load.
  EXPECT_EQ(JData::LoadInt(789001, -5), 0);
  JData::SaveInt(789001, 12007);
  model.Load();
  EXPECT_EQ(model.CurrentSkin, Tennis);
}

TEST_F(SkinTest, ChoosingTheSameCharacterStoresNothingAndReloadsNothing) {
  pgSIG::GP().ChangeCharSkin.Fire(Pizza);
  EXPECT_EQ(JData::LoadInt(789001, -5), 2002);
  EXPECT_EQ(Worn(), Pizza);
  EXPECT_EQ(setted, 1);
  // With the key gone, saving the same id again would bring it back, so its absence below proves
  // that nothing was written.
  JData::Delete(789001);
  pgSIG::GP().ChangeCharSkin.Fire(Pizza);
  EXPECT_FALSE(JData::Exists(789001));
  EXPECT_EQ(loadRequests, 2) << "the loader is asked every time";
  EXPECT_EQ(setted, 1) << "but nothing is reloaded";
}

TEST_F(SkinTest, RandomAlternatesBetweenTheOwnedCharacters) {
  // Of the characters open at the start, Random itself is not worn, which leaves Default and
  // TheMoney. With two candidates and no immediate repeat, the draws have to alternate.
  pgSIG::GP().ChangeCharSkin.Fire(Random);
  std::vector<IDCharacter> worn{Worn()};
  for (int i = 0; i < 5; ++i) {
    pgSIG::Char().LoadCharSkinInScene.Fire();
    worn.push_back(Worn());
  }
  for (size_t i = 0; i < worn.size(); ++i) {
    EXPECT_TRUE(worn[i] == Default || worn[i] == TheMoney) << CharBij::IdText(worn[i]);
    if (i > 0) {
      EXPECT_NE(worn[i], worn[i - 1]);
    }
  }
}

TEST_F(SkinTest, ALockedSelectedCharacterIsStillWorn) {
  UnlockCharsModel::me()->UnlockChar(Cat);
  pgSIG::GP().ChangeCharSkin.Fire(Cat);
  // Locks Cat again while it is still the chosen skin. The load request that follows must go by
  // the choice and not by the open list.
  UnlockCharsModel::me()->GOD_ClearWonChars();
  pgSIG::Char().LoadCharSkinInScene.Fire();
  EXPECT_EQ(Worn(), Cat);
}

// A skin sound that counts its registrations.
class CountedSound : public Morvane::Library::SoundSystem::SoundComponent {
 public:
  CountedSound() { audoGrab = false; }
  int registered = 0;

 protected:
  // Counts the call in place of reaching the sound manager, so a second registration would show as
  // 2.
  void AddSoundToManager() override { ++registered; }
  void RemoveSoundFromManager() override {}
  void LoadSoundInRam() override {}
  void UnloadSoundFromRam() override {}
};

TEST_F(SkinTest, SkinSoundsRegisterOneFrameAfterTheSkinLoads) {
  pgSIG::GP().ChangeCharSkin.Fire(Mela);
  // Worn() would not do here: it steps a frame, and the sound must be attached before that frame
  // passes.
  auto* identifier = loaderObject.GetComponentInChildren<CharacterIdentifier>(true);
  ASSERT_NE(identifier, nullptr);
  host::SceneObject& soundObject = engine.GetScene().CreateObject("grow$221", &identifier->Object());
  soundObject.AddComponent<host::AudioSource>();
  auto& sound = soundObject.AddComponent<CountedSound>();
  sound.autoLoad = false;
  EXPECT_EQ(sound.registered, 0);
  engine.StepFrame();
  EXPECT_EQ(sound.registered, 1);
}

TEST_F(SkinTest, EverySkinIsAuthoredWithItsWorldColours) {
  for (IDCharacter id : CharBij::GetAllChars_list()) {
    const auto data = host::Resources::LoadJson(std::string(CharSkinLoader::SkinsFolder) + CharBij::GetSkinResourcePath(id));
    // Ends the test at the first skin without data, because the next check dereferences it.
    ASSERT_TRUE(data.has_value()) << CharBij::IdText(id);
    EXPECT_TRUE(data->contains("platformEdge") && data->contains("background") && data->contains("effects"))
        << CharBij::IdText(id);
  }
}

TEST_F(SkinTest, PaletteSetterTakesAColourOnlyForAnIndexInThePalette) {
  host::SceneObject& skin = engine.GetScene().CreateObject("Palette");
  skin.AddComponent<CharPalette>().Colors = {host::Color::Red(), host::Color::Green(), host::Color::Blue()};
  // Three colours give the indices 0 to 2, so 2 is the last one in the palette and 3 the first one
  // outside it.
  for (int index : {2, 3}) {
    // A new capture in each round keeps the error logged for index 3 apart from the round for
    // index 2.
    host::LogCapture capture;
    host::SceneObject& child = engine.GetScene().CreateObject("Sparks", &skin);
    auto& particles = child.AddComponent<host::ParticleSystem>();
    child.AddComponent<CharPaletteParticleSetter>().PaletteColorIndex = index;
    engine.StepFrame();
    if (index == 2) {
      EXPECT_EQ(particles.Settings().startColor.b, 1.0f);
      EXPECT_EQ(capture.Count(host::LogLevel::Error), 0u);
    } else {
      EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Invalid palette color settings"));
      // Red and green both at 1 rule out each palette colour: pure red has no green, and pure
      // green and blue have no red.
      EXPECT_EQ(particles.Settings().startColor.r, 1.0f) << "keeps its authored white";
      EXPECT_EQ(particles.Settings().startColor.g, 1.0f);
    }
  }
}

TEST_F(SkinTest, AMissingSkinFallsBackToTheDefaultLookWithAnError) {
  const auto root = host::Resources::Root();
  // This root holds just the default skin, so loading Kiwi fails while the fallback still has a
  // file to read.
  const auto empty = std::filesystem::temp_directory_path() / "vemto-no-skins";
  std::filesystem::create_directories(empty / "skins");
  std::filesystem::copy_file(root / "skins" / "CharSkin_Default.json", empty / "skins" / "CharSkin_Default.json",
                             std::filesystem::copy_options::overwrite_existing);
  host::Resources::SetRoot(empty);
  host::LogCapture capture;
  pgSIG::GP().ChangeCharSkin.Fire(Kiwi);
  // The root is global state, so it goes back right after the load, and before the temporary
  // folder is removed.
  host::Resources::SetRoot(root);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "CharSkin_Kiwi"));
  EXPECT_EQ(Worn(), Default);
  // CurrentLoadedSkin keeps the id that was asked for, not the one on show: Kiwi here, while
  // Worn() gives Default.
  EXPECT_EQ(loader.CurrentLoadedSkin(), Kiwi) << "the request is settled, so it is not retried every game";
  std::filesystem::remove_all(empty);
}

}  // namespace
