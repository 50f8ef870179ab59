#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/audio/audio_source.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"
#include "lib/utility/samples/sound/audio_source_pool.h"

namespace host {
class Prefs;
}

namespace Kovra::Examples::xSound::G4523 {

enum class SoundMangerAudiomixers : int32_t {
  NORMAL = 0, LOW = 1, FOOTSTEPS = 2, AMBIENCE = 3, JINGLE = 4, UI = 5, MUSIC = 6, CONSTRUCTION = 7
};

using AudioMixerGroup = host::AudioMixerGroup;

// The mixer asset of the scene data: its master group (the groups of the scene data hang
// below it) and named float parameters. A parameter exposed on a group drives that
// group's volume in decibels or its pitch, so what is set here is heard; any other
// parameter is only kept.
class AudioMixerAsset {
 public:
  enum class Stage { Volume, Pitch };

  const std::shared_ptr<AudioMixerGroup>& Master() const { return master_; }
  void Expose(std::string parameter, std::shared_ptr<AudioMixerGroup> group, Stage stage);
  void SetFloat(const std::string& name, float value);
  bool GetFloat(const std::string& name, float& value) const;

 private:
  struct Exposed {
    std::shared_ptr<AudioMixerGroup> group;
    Stage stage;
  };
  std::shared_ptr<AudioMixerGroup> master_ = std::make_shared<AudioMixerGroup>("Master");
  std::unordered_map<std::string, float> parameters_;
  std::unordered_map<std::string, Exposed> exposed_;
};

// On every separately made source object: a destroyed source is replaced.
class AudioNotifyOnDestroy : public host::Component {
 public:
  int32_t number = 0;

 protected:
  void OnDestroy() override;
};

class SoundManager : public host::Component {
 public:
  struct AudioToEnum {
    SoundMangerAudiomixers audioGroupSoundManger = SoundMangerAudiomixers::NORMAL;
    std::shared_ptr<AudioMixerGroup> audioGroup;
  };

  // Least recently handed out first.
  class AudioSourcePool {
   public:
    AudioSourcePool(int count, host::SceneObject& parent, bool createAsSeparateGameObjects, bool persistent,
                    host::AudioSource* reference);
    std::list<host::Ref<host::AudioSource>>& GetPool() { return audioSources; }
    host::AudioSource* getAudioSource();
    void RenewLostAudioSource(int32_t number);
    void FreeResources();
    static host::AudioSource& CreateAudioSource(const std::string& name, int32_t number, host::SceneObject& parent,
                                                bool createAsSeparateGameObjects, host::AudioSource* reference);

   private:
    std::list<host::Ref<host::AudioSource>> audioSources;
    host::Ref<host::AudioSource> firstReferenceAudioSource;
    host::Ref<host::SceneObject> parent;
  };

  static constexpr int MAX_GENERAL_AUDIO_SOURCES = 20;
  static constexpr int MAX_PERSISTANT_AUDIO_SOURCES = 2;

  float masterVolume = 1;
  float defaultMasterVolume = 1;
  float pitch = 1;
  float defaultFXVolume = 1;
  float defaultMusicVolume = 1;
  AudioMixerAsset* masterAudioMixer = nullptr;
  // Scene data kept with the others; every sound goes to the group its kind names.
  std::shared_ptr<AudioMixerGroup> defaultAudioGroup;
  std::vector<std::string> deviceNamesToStopSound;
  std::vector<AudioToEnum> groups;
  // Set once any manager has been destroyed; kept for callers that ask.
  static inline bool hasBeenDestroyed = false;

  // The live manager: the one last made, else the first in the scene (the engine's when
  // none is given), else a copy of the "SoundManager" object template; none without one.
  static SoundManager* Instance(host::Scene* scene = nullptr);
  // The preferences store the stored volumes live in: the game's, once it hands it over;
  // until then the managers keep them in a store of their own in memory.
  static void UsePrefs(host::Prefs* prefs);

  host::AudioSource* Play2DSound(std::shared_ptr<host::AudioClip> clip,
                                 SoundMangerAudiomixers mixer = SoundMangerAudiomixers::UI);
  host::AudioSource* Play2DSound(std::shared_ptr<host::AudioClip> clip, float pitch,
                                 SoundMangerAudiomixers mixer = SoundMangerAudiomixers::UI);
  host::AudioSource* Play2DSound(std::shared_ptr<host::AudioClip> clip, bool loop, float volume, float pitch,
                                 SoundMangerAudiomixers mixer, bool persistent);
  host::AudioSource* Play3DSound(std::shared_ptr<host::AudioClip> clip, host::Vec3 position,
                                 SoundMangerAudiomixers mixer = SoundMangerAudiomixers::NORMAL);
  host::AudioSource* Play3DSound(std::shared_ptr<host::AudioClip> clip, host::Vec3 position, float pitch,
                                 SoundMangerAudiomixers mixer = SoundMangerAudiomixers::NORMAL);
  host::AudioSource* Play3DSound(std::shared_ptr<host::AudioClip> clip, host::Vec3 position, bool loop, float pitch,
                                 float volume, SoundMangerAudiomixers mixer);
  host::AudioSource& PlayMusic(std::shared_ptr<host::AudioClip> clip);
  void Stop(host::AudioSource& source) { source.Stop(); }
  void Stop(const std::shared_ptr<host::AudioClip>& clip, const host::SceneObject* wherePlaying = nullptr,
            bool stopAll = false);
  void SetVolume(float volume);
  void SaveMasterVolume();
  void SetFXVolume(float volume);
  void SetMusicVolume(float volume);
  void SetAmbienceVolume(float volume);
  float GetMusicVolume() const;
  void SetPitch(float pitch);
  void FreeResources();
  void ClearGeneralAudioSources() { FreeResources(); }
  void PrepareAudioSources();
  // The sources still alive.
  std::vector<host::AudioSource*> GetSceneAudioSources(bool includePersistent) const;
  void RemoveAudioPool(host::AudioSource* source, const AudioNotifyOnDestroy& notifier);

  // The dB value a volume becomes on the mixer: 0 dB at 1, -80 dB at 0.1 and below.
  static float Attenuation(float volume);
  AudioSourcePool* GeneralPool() { return generalPool.get(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  friend class AudioNotifyOnDestroy;
  // The live manager or the scene's first, without making one; the scene the engine's
  // when none is given, and then the one looked in.
  static SoundManager* Existing(host::Scene*& scene);
  static host::Prefs& VolumeStore();
  host::AudioSource* MainPlaySound(std::shared_ptr<host::AudioClip> clip, host::Vec3 position, bool loop,
                                   float pitch, float volume, float spatialBlend, SoundMangerAudiomixers mixer,
                                   bool persistent);
  std::shared_ptr<AudioMixerGroup> GroupFor(SoundMangerAudiomixers mixer) const;
  void SetMixer(const std::string& parameter, float value);

  std::unordered_map<SoundMangerAudiomixers, std::shared_ptr<AudioMixerGroup>> groupsDictionary;
  std::unique_ptr<AudioSourcePool> generalPool;
  std::unique_ptr<AudioSourcePool> persistentPool;
  std::vector<host::Ref<host::AudioSource>> seceneAudioSources;
  std::vector<host::Ref<host::AudioSource>> cachedPersistentAudioSources;
  float previousVolume = 1;
  float previousPitch = 1;
  host::Ref<host::AudioSource> referenceAudioSource;
  host::Ref<host::AudioSource> musicAudioSource;
  static inline host::Ref<SoundManager> instance;
};

}  // namespace Kovra::Examples::xSound::G4523
