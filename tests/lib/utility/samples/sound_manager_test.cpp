/*
 * Tests the sound classes against an in-memory scene, mixer and preference store. SoundManager
 * turns volumes into mixer parameters, keeps them in the preferences and plays clips on sources
 * taken from an AudioSourcePool, which reuses the oldest when none is idle. The manager reads its
 * settings when its object wakes, so they are set while it sleeps. The last tests cover
 * SoundEmitter, which plays on sources assigned to it and skips those that were destroyed.
 */
#include "lib/utility/samples/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "host/scene/scene.h"
#include "host/store/prefs.h"
#include "lib/utility/runtime/components/object_templates.h"
#include "lib/utility/samples/sound/sound_emitter.h"

namespace Kovra::Examples::xSound::G4523 {
namespace {

std::shared_ptr<host::AudioClip> Clip(const std::string& name) { return std::make_shared<host::AudioClip>(name, 10.0f); }

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundManager::UsePrefs(&prefs_);
    // Differs from the masterVolume given in Make, so a test can tell which of the two won.
    prefs_.SetFloat("SoundManagerVolume", 0.5f);
  }
  // The manager class holds a plain pointer to prefs_, which dies with the fixture, so it is taken
  // back here.
  void TearDown() override { SoundManager::UsePrefs(nullptr); }
  // Configured before its object wakes, the way scene data arrives.
  SoundManager& Make(std::vector<SoundManager::AudioToEnum> groups) {
    host::SceneObject& object = scene_.CreateObject("SoundManager");
    object.SetActive(false);
    // The reference source's volume is not 1, which shows later that pooled sources do not copy
    // it.
    object.AddComponent<host::AudioSource>().volume = 0.8f;
    SoundManager& manager = object.AddComponent<SoundManager>();
    manager.masterAudioMixer = &mixer_;
    manager.masterVolume = 1;
    manager.groups = std::move(groups);
    // The object wakes here, and the manager reads everything set above.
    object.SetActive(true);
    return manager;
  }
  float Param(const std::string& name) {
    // A start value that no fader takes, so a failed read stands out in the message.
    float v = 999;
    EXPECT_TRUE(mixer_.GetFloat(name, v)) << name;
    return v;
  }
  // The scene data's mixer: effects and music under the master, the interface under the
  // effects, each fader a parameter.
  void SetUpMixer() {
    mixer_.Expose("MasterVolume", mixer_.Master(), AudioMixerAsset::Stage::Volume);
    mixer_.Expose("MasterPitch", mixer_.Master(), AudioMixerAsset::Stage::Pitch);
    mixer_.Expose("FXVolume", fx_, AudioMixerAsset::Stage::Volume);
    mixer_.Expose("MusicVolume", music_, AudioMixerAsset::Stage::Volume);
  }
  host::Prefs prefs_ = host::Prefs::InMemory();
  host::Scene scene_;
  // Declared before the groups, which are built on its master; fx_ likewise comes before ui_, its
  // child.
  AudioMixerAsset mixer_;
  std::shared_ptr<AudioMixerGroup> fx_ = std::make_shared<AudioMixerGroup>("FX", mixer_.Master());
  std::shared_ptr<AudioMixerGroup> ui_ = std::make_shared<AudioMixerGroup>("UI", fx_);
  std::shared_ptr<AudioMixerGroup> music_ = std::make_shared<AudioMixerGroup>("Music", mixer_.Master());
};

TEST_F(SoundManagerTest, AttenuationTable) {
  struct Case {
    float volume, db;
  };
  // The curve agrees with 80 * log10(volume): 0.5 gives 80 * -0.30103 = -24.08 dB, and 0.1 gives
  // exactly -80. Volumes above 1 are held at 0 dB and those below 0.1, also zero and negative
  // ones, at -80, so no logarithm of zero comes through.
  for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{0.5f, -24.0824f}, Case{0.1f, -80}, Case{0.01f, -80}, Case{0, -80},
                        Case{-1, -80}})
    EXPECT_NEAR(SoundManager::Attenuation(c.volume), c.db, 1e-3) << c.volume;
}

TEST_F(SoundManagerTest, StoredMasterVolumeIsAppliedAndKept) {
  SoundManager& manager = Make({});
  // The stored 0.5 replaces the 1 from the scene data, and waking must not write that 1 back to
  // the store.
  EXPECT_FLOAT_EQ(manager.masterVolume, 0.5f);
  EXPECT_FLOAT_EQ(prefs_.GetFloat("SoundManagerVolume"), 0.5f);
  EXPECT_NEAR(Param("MasterVolume"), -24.0824f, 1e-3);
  manager.SetMusicVolume(0.1f);
  EXPECT_FLOAT_EQ(manager.GetMusicVolume(), 0.1f);
  EXPECT_FLOAT_EQ(prefs_.GetFloat("SoundMusicVolume"), 0.1f);
  EXPECT_FLOAT_EQ(Param("MusicVolume"), -80);
  manager.SetFXVolume(0.5f);
  manager.SetVolume(0.25f);
  // The master volume is stored through this separate call, while the music volume above was in
  // the store right after its setter.
  manager.SaveMasterVolume();
  EXPECT_FLOAT_EQ(prefs_.GetFloat("SoundFXVolume"), 0.5f);
  EXPECT_FLOAT_EQ(prefs_.GetFloat("SoundManagerVolume"), 0.25f);
}

// Before the game hands over its store, and with no data store set up, a manager is made
// whole and keeps its volumes in memory.
TEST_F(SoundManagerTest, AManagerNeedsNoStoreHandedOver) {
  SoundManager::UsePrefs(nullptr);
  SoundManager* manager = nullptr;
  ASSERT_NO_THROW(manager = &Make({{SoundMangerAudiomixers::UI, ui_}}));
  // prefs_ still holds 0.5, but it was not handed over, so the scene data's value stays.
  EXPECT_FLOAT_EQ(manager->masterVolume, 1);
  host::AudioSource* click = manager->Play2DSound(Clip("click"));
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->outputAudioMixerGroup, ui_);
  ASSERT_NO_THROW(manager->SetMusicVolume(0.5f));
  EXPECT_FLOAT_EQ(manager->GetMusicVolume(), 0.5f);
  EXPECT_NO_THROW(manager->SetFXVolume(0.5f));
  EXPECT_NO_THROW(manager->SaveMasterVolume());
  EXPECT_FALSE(prefs_.HasKey("SoundMusicVolume"));
}

// The volumes reach the voices through the mixer's groups: the master silences all.
TEST_F(SoundManagerTest, VolumesAndPitchReachTheVoicesThroughTheGroups) {
  SetUpMixer();
  SoundManager& manager = Make({{SoundMangerAudiomixers::UI, ui_}, {SoundMangerAudiomixers::MUSIC, music_}});
  host::AudioSource* click = manager.Play2DSound(Clip("click"));
  host::AudioSource& song = manager.PlayMusic(Clip("song"));
  ASSERT_NE(click, nullptr);
  // The interface group has no fader of its own here and takes the master's: -24.08 dB is a gain
  // of about 0.0625.
  EXPECT_NEAR(ui_->Gain(), std::pow(10.0f, -24.0824f / 20.0f), 1e-4f);  // the stored 0.5
  manager.SetVolume(1);
  manager.SetFXVolume(0.1f);
  // -80 dB counts as full silence, exactly 0 and not 0.0001. The interface falls silent because
  // its group lies under the effects.
  EXPECT_EQ(ui_->Gain(), 0.0f);
  // Music lies beside the effects under the master, so the effects fader does not reach it.
  EXPECT_FLOAT_EQ(music_->Gain(), 1.0f);
  manager.SetFXVolume(1);
  manager.SetVolume(0);
  EXPECT_EQ(ui_->Gain(), 0.0f);
  EXPECT_EQ(music_->Gain(), 0.0f);
  manager.SetPitch(1.5f);
  EXPECT_FLOAT_EQ(song.outputAudioMixerGroup->EffectivePitch(), 1.5f);
}

TEST_F(SoundManagerTest, InstanceFallsBackToTheSceneThenToItsTemplate) {
  using Templates = Utils::G7782::ObjectTemplates;
  EXPECT_EQ(SoundManager::Instance(&scene_), nullptr);  // no manager and no template
  Templates::Register("SoundManager", [](host::SceneObject& object) { object.AddComponent<SoundManager>(); });
  SoundManager* made = SoundManager::Instance(&scene_);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Object().Name(), "SoundManager");
  // The manager made from the template is found again, not made twice.
  EXPECT_EQ(SoundManager::Instance(&scene_), made);
  // The cached manager is gone after this, so the next Instance call has to find the one placed in
  // the scene.
  scene_.DestroyImmediate(made->Object());
  SoundManager& placed = Make({});
  EXPECT_EQ(SoundManager::Instance(&scene_), &placed);
  Templates::Unregister("SoundManager");
}

TEST_F(SoundManagerTest, TheTwentyFirstSoundTakesTheOldestSource) {
  SoundManager& manager = Make({{SoundMangerAudiomixers::UI, ui_}});
  std::vector<host::AudioSource*> handed;
  for (int i = 0; i < 20; ++i) handed.push_back(manager.Play2DSound(Clip("c" + std::to_string(i))));
  // A set drops duplicates, so 20 entries prove that no source was handed out twice while others
  // were idle.
  EXPECT_EQ(std::set<host::AudioSource*>(handed.begin(), handed.end()).size(), 20u);
  EXPECT_FLOAT_EQ(handed[0]->volume, 1);
  const auto next = Clip("next");
  // All 20 are playing, so the first one handed out is cut off and gets the new clip.
  EXPECT_EQ(manager.Play2DSound(next), handed[0]);
  EXPECT_EQ(handed[0]->clip, next);
  EXPECT_EQ(handed[0]->outputAudioMixerGroup, ui_);
  // A mixer without a group plays ungrouped instead of failing.
  EXPECT_NE(manager.Play2DSound(Clip("x"), SoundMangerAudiomixers::JINGLE), nullptr);
}

TEST_F(SoundManagerTest, StopMusicAndLostSources) {
  SoundManager& manager = Make({{SoundMangerAudiomixers::UI, ui_}, {SoundMangerAudiomixers::MUSIC, music_}});
  const auto clip = Clip("shared");
  host::AudioSource* a = manager.Play2DSound(clip);
  host::AudioSource* b = manager.Play2DSound(clip);
  // Without the last argument only the first source playing the clip stops, and b goes on.
  manager.Stop(clip);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
  manager.Play2DSound(clip);
  // With true each source playing the clip stops, including the one just started.
  manager.Stop(clip, nullptr, true);
  EXPECT_FALSE(b->IsPlaying());

  const auto song = Clip("song");
  host::AudioSource& music = manager.PlayMusic(song);
  const int plays = music.PlayCount();
  manager.PlayMusic(song);
  // Asking for the song already playing must not start it again; a different song starts on the
  // same source.
  EXPECT_EQ(music.PlayCount(), plays);
  manager.PlayMusic(Clip("other"));
  EXPECT_EQ(music.PlayCount(), plays + 1);
  EXPECT_EQ(music.outputAudioMixerGroup, music_);

  // A source object that has been handed out (and so woke) is replaced when destroyed.
  auto& list = manager.GeneralPool()->GetPool();
  // Copied before the object is destroyed, since the replacement must take over the name.
  const std::string name = a->Object().Name();
  scene_.DestroyImmediate(a->Object());
  // The replacement joins at the end while the dead source leaves, so the size stays 20. It sleeps
  // until it is handed out.
  EXPECT_EQ(list.size(), 20u);
  EXPECT_EQ(list.back()->Object().Name(), name);
  EXPECT_FALSE(list.back()->Object().ActiveSelf());
}

TEST_F(SoundManagerTest, SourcesTakeTheReferencesDistanceSettings) {
  host::SceneObject& object = scene_.CreateObject("SoundManager");
  object.SetActive(false);
  // Added while the object sleeps, so the manager finds its settings when it builds the sources.
  host::AudioSource& reference = object.AddComponent<host::AudioSource>();
  reference.minDistance = 2;
  reference.maxDistance = 40;
  reference.dopplerLevel = 0.5f;
  reference.rolloffMode = host::AudioRolloffMode::Linear;
  reference.panStereo = -0.25f;
  SoundManager& manager = object.AddComponent<SoundManager>();
  manager.groups = {{SoundMangerAudiomixers::NORMAL, fx_}};
  object.SetActive(true);
  for (const auto& source : manager.GeneralPool()->GetPool()) {
    EXPECT_EQ(source->minDistance, 2);
    EXPECT_EQ(source->maxDistance, 40);
    EXPECT_EQ(source->dopplerLevel, 0.5f);
    EXPECT_EQ(source->rolloffMode, host::AudioRolloffMode::Linear);
    EXPECT_EQ(source->panStereo, -0.25f);
  }
  // Each play takes the reference's distances as they are then; the rest stays as made.
  reference.minDistance = 3;
  reference.maxDistance = 90;
  // Changed only to show that it is not taken up: the source played below keeps the 0.5 it was
  // made with.
  reference.dopplerLevel = 2;
  host::AudioSource* played = manager.Play3DSound(Clip("step"), {1, 2, 3});
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->minDistance, 3);
  EXPECT_EQ(played->maxDistance, 90);
  EXPECT_EQ(played->dopplerLevel, 0.5f);
  EXPECT_EQ(played->spatialBlend, 1);
}

TEST(AudioSourcePoolTest, HandsOutIdleSourcesFirstAndFreesWithoutStopping) {
  host::Scene scene;
  host::SceneObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetPosition({4, 5, 6});
  // With true each source gets a child object of its own, placed where the parent is.
  AudioSourcePool pool(3, parent, true);
  ASSERT_EQ(parent.ChildCount(), 3);
  host::SceneObject& second = parent.Child(1);
  EXPECT_EQ(second.Name(), "AudioSource1");
  EXPECT_EQ(second.GetTransform().Position(), (host::Vec3{4, 5, 6}));

  const auto clip = Clip("loop");
  std::vector<host::AudioSource*> handed;
  for (int i = 0; i < 3; ++i) {
    host::AudioSource* source = pool.getAudioSource();
    ASSERT_NE(source, nullptr);
    source->clip = clip;
    // Only the middle source does not loop, which makes it the one that can best be spared when
    // all are playing.
    source->loop = i != 1;
    source->Play();
    handed.push_back(source);
  }
  EXPECT_EQ(std::set<host::AudioSource*>(handed.begin(), handed.end()).size(), 3u);
  // All playing: the one not looping; then, all looping, the oldest entry.
  EXPECT_EQ(pool.getAudioSource(), handed[1]);
  // Now all three loop, so the choice falls to the entry that has waited longest.
  handed[1]->loop = true;
  EXPECT_EQ(pool.getAudioSource(), handed[0]);
  pool.setVolume(0);
  // A source already handed out keeps its volume when the pool's changes.
  EXPECT_EQ(handed[2]->volume, 1);
  // Lets go of the clips but does not stop the sources.
  pool.FreeResources();
  EXPECT_EQ(handed[2]->clip, nullptr);
  EXPECT_TRUE(handed[2]->IsPlaying());

  // On the parent itself: no children.
  host::SceneObject& holder = scene.CreateObject("holder");
  AudioSourcePool own(2, holder, false);
  EXPECT_EQ(holder.ChildCount(), 0);
  // Each source handed out moves to the end: 0, 1, 2 became 0, 2, 1 and then 2, 1, 0, so the third
  // child is next.
  EXPECT_EQ(&pool.getAudioSource()->Object(), &parent.Child(2));
  EXPECT_EQ(&own.getAudioSource()->Object(), &holder);
}

TEST_F(SoundManagerTest, DestroyedSceneSourcesAreNotHandedOut) {
  SoundManager& manager = Make({});
  host::AudioSource& kept = scene_.CreateObject("Persistent kept").AddComponent<host::AudioSource>();
  // One destroyed source has a name starting with Persistent and the other does not, so both kinds
  // must be dropped from the list.
  host::SceneObject& gone = scene_.CreateObject("Persistent gone");
  gone.AddComponent<host::AudioSource>();
  host::SceneObject& plain = scene_.CreateObject("plain");
  plain.AddComponent<host::AudioSource>();
  manager.PrepareAudioSources();
  // The manager's own sources may be counted too, so the test compares with this number and not
  // with a fixed one.
  const size_t before = manager.GetSceneAudioSources(true).size();
  scene_.DestroyImmediate(gone);
  scene_.DestroyImmediate(plain);
  const auto sources = manager.GetSceneAudioSources(true);
  EXPECT_EQ(sources.size(), before - 2);
  EXPECT_NE(std::find(sources.begin(), sources.end(), &kept), sources.end());
}

}  // namespace
}  // namespace Kovra::Examples::xSound::G4523

namespace Kovra::Examples {
namespace {

TEST(SoundEmitterTest, CoinPitchesAndFreeWhackPlayers) {
  host::Scene scene;
  SoundEmitter& emitter = scene.CreateObject("emitter").AddComponent<SoundEmitter>();
  EXPECT_EQ(SoundEmitter::instance, &emitter);
  host::AudioSource& coin = scene.CreateObject("coin").AddComponent<host::AudioSource>();
  emitter.coinplayer = &coin;
  const auto clip = std::make_shared<host::AudioClip>("c", 1.0f);
  std::set<float> pitches;
  // The pitch is picked at random from four steps; with 200 plays it is practically certain that
  // each appears.
  for (int i = 0; i < 200; ++i) {
    emitter.playCoinSound(clip);
    pitches.insert(coin.pitch);
  }
  EXPECT_EQ(pitches, (std::set<float>{0.95f, 0.975f, 1.0f, 1.025f}));

  host::AudioSource& busy = scene.CreateObject("w0").AddComponent<host::AudioSource>();
  host::AudioSource& idle = scene.CreateObject("w1").AddComponent<host::AudioSource>();
  busy.clip = clip;
  // Looping keeps the first player busy, so the emitter must choose the second.
  busy.loop = true;
  busy.Play();
  emitter.whackPlayers = {&busy, &idle};
  emitter.whackClips = {clip};
  emitter.playWhackSound();
  EXPECT_TRUE(idle.IsPlaying());
  // The volume varies around 0.7, from 0.575 to 0.8; the small margin allows for float rounding.
  EXPECT_GE(idle.volume, 0.7f - 0.125f - 1e-6f);
  EXPECT_LE(idle.volume, 0.7f + 0.1f + 1e-6f);

  host::AudioSource& pitcher = scene.CreateObject("pitcher").AddComponent<host::AudioSource>();
  emitter.randomPitcher = &pitcher;
  emitter.PlayForTime(clip, 0.25f);
  EXPECT_TRUE(pitcher.IsPlaying());
  EXPECT_FLOAT_EQ(pitcher.Time(), 0.25f);
  // Already playing a shorter clip: the new one starts at its time, not held to the old
  // clip's length nor started from 0.
  emitter.PlayForTime(std::make_shared<host::AudioClip>("long", 10.0f), 5);
  EXPECT_TRUE(pitcher.IsPlaying());
  EXPECT_FLOAT_EQ(pitcher.Time(), 5);
}

TEST(SoundEmitterTest, DestroyedSourcesAreSkipped) {
  host::Scene scene;
  SoundEmitter& emitter = scene.CreateObject("emitter").AddComponent<SoundEmitter>();
  // All these sources sit on one object, so destroying it leaves each of the emitter's pointers to
  // them without a target at once.
  host::SceneObject& sources = scene.CreateObject("sources");
  emitter.eagleFly = &sources.AddComponent<host::AudioSource>();
  emitter.randomPitcher = &sources.AddComponent<host::AudioSource>();
  emitter.coinplayer = &sources.AddComponent<host::AudioSource>();
  emitter.pitchUpper = &sources.AddComponent<host::AudioSource>();
  host::AudioSource& whack = scene.CreateObject("whack").AddComponent<host::AudioSource>();
  // The dead player stands first, so the search must go past it to reach the living one.
  emitter.whackPlayers = {&sources.AddComponent<host::AudioSource>(), &whack};
  const auto clip = std::make_shared<host::AudioClip>("c", 1.0f);
  emitter.whackClips = {clip};
  scene.DestroyImmediate(sources);

  // These calls have no result to check; the test is that they return without using a destroyed
  // source.
  emitter.PlayEagleFly();
  emitter.playRandomPitch(clip);
  emitter.PlayForTime(clip, 1);
  emitter.playCoinSound(clip);
  emitter.play50Hops();
  emitter.playWhackSound();
  EXPECT_TRUE(whack.IsPlaying());
}

}  // namespace
}  // namespace Kovra::Examples
