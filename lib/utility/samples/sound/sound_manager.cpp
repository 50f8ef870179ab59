/*
 * Plays sounds for a game through pooled sources and turns volume settings into mixer parameters.
 * The Play2DSound and Play3DSound overloads end in MainPlaySound, which finds the mixer group,
 * takes a source from the general or persistent pool, sets it up and starts it; music has a source
 * of its own. OnCreate must run first, since it builds the pools, applies stored volumes and fills
 * the group table. A destroyed pool source reports through its AudioNotifyOnDestroy, and
 * RemoveAudioPool puts a new one in the list. The static instance ref and the preferences pointer
 * are shared by all managers.
 */
#include "lib/utility/samples/sound/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/transform.h"
#include "host/store/prefs.h"
#include "lib/utility/runtime/components/object_templates.h"

namespace Kovra::Examples::xSound::G4523 {
namespace {

// Keys of the stored volumes: changing one makes values saved under the old key unreachable.
constexpr const char* kMasterKey = "SoundManagerVolume";
constexpr const char* kFxKey = "SoundFXVolume";
constexpr const char* kMusicKey = "SoundMusicVolume";
constexpr const char* kTemplateName = "SoundManager";
using Templates = Utils::G7782::ObjectTemplates;

// Returned by reference so that UsePrefs can assign it. The store is not owned here and must
// outlive its use by the managers.
host::Prefs*& GivenPrefs() {
  static host::Prefs* prefs = nullptr;
  return prefs;
}

// Copies the sound shape but not clip, loop, mixer group or spatial blend; MainPlaySound sets
// those for each sound.
void CopySettings(const host::AudioSource& from, host::AudioSource& to) {
  to.volume = from.volume;
  to.minDistance = from.minDistance;
  to.dopplerLevel = from.dopplerLevel;
  to.rolloffMode = from.rolloffMode;
  to.panStereo = from.panStereo;
  to.maxDistance = from.maxDistance;
  to.pitch = from.pitch;
}

}  // namespace

// Exposing a name again replaces its earlier group and stage. A value set before the call is not
// passed on to the group; that takes another SetFloat.
void AudioMixerAsset::Expose(std::string parameter, std::shared_ptr<AudioMixerGroup> group, Stage stage) {
  exposed_.insert_or_assign(std::move(parameter), Exposed{std::move(group), stage});
}

void AudioMixerAsset::SetFloat(const std::string& name, float value) {
  // Stored before the lookup, so GetFloat also returns values of parameters that drive no group.
  parameters_[name] = value;
  const auto it = exposed_.find(name);
  if (it == exposed_.end() || !it->second.group) return;
  if (it->second.stage == Stage::Volume) {
    it->second.group->SetVolumeDb(value);
  } else {
    it->second.group->SetPitch(value);
  }
}

// On false, value is left as the caller had it.
bool AudioMixerAsset::GetFloat(const std::string& name, float& value) const {
  const auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  value = it->second;
  return true;
}

void AudioNotifyOnDestroy::OnDestroy() {
  // Nothing is renewed while the manager or the whole scene goes away. A manager made
  // after an earlier one was destroyed still renews its own sources.
  if (GetScene().IsClearing()) return;
  // A manager is never made for this: one going away takes its sources with it.
  host::Scene* scene = &GetScene();
  if (SoundManager* manager = SoundManager::Existing(scene); manager != nullptr && !manager->Object().IsBeingDestroyed())
    manager->RemoveAudioPool(GetComponent<host::AudioSource>(), *this);
}

SoundManager::AudioSourcePool::AudioSourcePool(int count, host::SceneObject& parentObject,
                                               bool createAsSeparateGameObjects, bool persistent,
                                               host::AudioSource* reference)
    : firstReferenceAudioSource(reference), parent(&parentObject) {
  // The word "Persistent" in the name is what PrepareAudioSources sorts by, so the two must change
  // together.
  const std::string name = persistent ? "AudioSource Persistent " : "AudioSource";
  for (int i = 0; i < count; ++i)
    audioSources.emplace_back(&CreateAudioSource(name, i, parentObject, createAsSeparateGameObjects, reference));
}

host::AudioSource& SoundManager::AudioSourcePool::CreateAudioSource(const std::string& name, int32_t number,
                                                                    host::SceneObject& parent,
                                                                    bool createAsSeparateGameObjects,
                                                                    host::AudioSource* reference) {
  host::SceneObject* holder = &parent;
  if (createAsSeparateGameObjects) {
    holder = &parent.GetScene().CreateObject(name + std::to_string(number));
    holder->GetTransform().SetPosition(parent.GetTransform().Position());
    holder->SetParent(&parent, true);
    // The number lets a replacement take the same name: when source 7 is lost, the new one is
    // "AudioSource7" again.
    holder->AddComponent<AudioNotifyOnDestroy>().number = number;
  }
  host::AudioSource& source = holder->AddComponent<host::AudioSource>();
  if (reference != nullptr) CopySettings(*reference, source);
  // A separate holder rests inactive until getAudioSource wakes it. A source placed on the parent
  // itself is left alone, because switching that object off would switch off the parent.
  if (createAsSeparateGameObjects) holder->SetActive(false);
  return source;
}

// Takes an idle source, else a playing one that does not loop, else the live one handed out
// longest ago, even if it loops. Null comes back when no live source is left.
host::AudioSource* SoundManager::AudioSourcePool::getAudioSource() {
  auto found = FindIdleSource(audioSources);
  if (found == audioSources.end()) {
    found = std::find_if(audioSources.begin(), audioSources.end(),
                         [](const host::Ref<host::AudioSource>& s) { return s && !s->IsBeingDestroyed(); });
  }
  if (found == audioSources.end()) return nullptr;
  // Moving the pick to the back gives the rotation: with several idle sources, the next call takes
  // a different one.
  audioSources.splice(audioSources.end(), audioSources, found);
  host::AudioSource* source = audioSources.back().Get();
  source->Object().SetActive(true);
  return source;
}

// Adds the replacement at the back, as a separate object with the settings of the reference
// source, or with default settings if that is gone. Nothing happens once the parent is gone.
void SoundManager::AudioSourcePool::RenewLostAudioSource(int32_t number) {
  if (!parent) return;
  audioSources.emplace_back(&CreateAudioSource("AudioSource", number, *parent, true, firstReferenceAudioSource.Get()));
}

// Stops the sources as well as dropping their clips; the entries stay in the list and can be
// handed out again.
void SoundManager::AudioSourcePool::FreeResources() {
  for (const auto& source : audioSources) {
    if (!source) continue;
    source->Stop();
    source->clip.reset();
  }
}

// A live cached manager is returned whichever scene was asked for, and scene is then left
// untouched. Otherwise a null scene is filled in with the engine's, which Instance needs
// afterwards to know where to place a copy.
SoundManager* SoundManager::Existing(host::Scene*& scene) {
  if (SoundManager* live = instance.Get(); live != nullptr && !live->IsBeingDestroyed()) return live;
  if (scene == nullptr) {
    host::Engine* engine = host::Engine::TryCurrent();
    if (engine == nullptr) return nullptr;
    scene = &engine->GetScene();
  }
  instance = scene->FindFirstActive<SoundManager>();
  return instance.Get();
}

SoundManager* SoundManager::Instance(host::Scene* scene) {
  if (SoundManager* existing = Existing(scene)) return existing;
  if (scene == nullptr || !Templates::Has(kTemplateName)) return nullptr;
  host::SceneObject& copy = Templates::Instantiate(kTemplateName, *scene);
  copy.SetName(kTemplateName);
  instance = copy.GetComponent<SoundManager>();
  return instance.Get();
}

// Call this before a manager is made, because OnCreate reads the stored volumes once. Null goes
// back to the store in memory.
void SoundManager::UsePrefs(host::Prefs* prefs) { GivenPrefs() = prefs; }

host::Prefs& SoundManager::VolumeStore() {
  if (host::Prefs* given = GivenPrefs()) return *given;
  // Built on first need, so the warning appears once. Values kept here are not carried over when a
  // store is given later.
  static host::Prefs own = [] {
    host::Log::Warning("SoundManager: no preferences store was given; the volumes are kept in memory only");
    return host::Prefs::InMemory();
  }();
  return own;
}

float SoundManager::Attenuation(float volume) {
  // A negative volume would give the mixer a non-number.
  const float t = std::clamp(std::log10(std::max(volume, 0.0f)) + 1.0f, 0.0f, 1.0f);
  return -80.0f + 80.0f * t;
}

void SoundManager::SetMixer(const std::string& parameter, float value) {
  // Without a mixer the value is dropped here, though the callers still keep or store their
  // volume.
  if (masterAudioMixer != nullptr) masterAudioMixer->SetFloat(parameter, value);
}

void SoundManager::OnCreate() {
  instance = this;
  // Must come before the pools, which copy their settings from this source.
  referenceAudioSource = GetComponent<host::AudioSource>();
  generalPool = std::make_unique<AudioSourcePool>(MAX_GENERAL_AUDIO_SOURCES, Object(), true, false,
                                                  referenceAudioSource.Get());
  persistentPool = std::make_unique<AudioSourcePool>(MAX_PERSISTANT_AUDIO_SOURCES, Object(), true, true,
                                                     referenceAudioSource.Get());
  Object().MarkPersistent();
  PrepareAudioSources();
  // The stored master volume is the player's choice: it is applied as it is and never
  // replaced by the scene's value at start.
  host::Prefs& prefs = VolumeStore();
  SetVolume(prefs.HasKey(kMasterKey) ? prefs.GetFloat(kMasterKey) : defaultMasterVolume);
  // Without a stored value the mixer keeps its own level. With one, the setter writes the same
  // value back to the store.
  if (prefs.HasKey(kFxKey)) SetFXVolume(prefs.GetFloat(kFxKey));
  if (prefs.HasKey(kMusicKey)) SetMusicVolume(prefs.GetFloat(kMusicKey));
  for (const AudioToEnum& pair : groups)
    if (!groupsDictionary.emplace(pair.audioGroupSoundManger, pair.audioGroup).second)
      host::Log::Warning("SoundManager: mixer group " + std::to_string(static_cast<int>(pair.audioGroupSoundManger)) +
                         " is listed twice; the first entry is used");
  // Taken after the volume was applied, so the first OnUpdate reacts to later changes only.
  previousVolume = masterVolume;
  previousPitch = pitch;
}

void SoundManager::OnStart() {
  const char* user = std::getenv("USER");
  // The null test must come first: USER may be unset, and a string cannot be compared with a null
  // pointer.
  if (user != nullptr &&
      std::find(deviceNamesToStopSound.begin(), deviceNamesToStopSound.end(), user) != deviceNamesToStopSound.end())
    SetVolume(0);
}

// masterVolume and pitch are public, so values written straight to them reach the mixer here, at
// the next update. After a call of SetVolume or SetPitch the same value is sent once more.
void SoundManager::OnUpdate() {
  if (masterVolume != previousVolume) SetVolume(masterVolume);
  if (pitch != previousPitch) SetPitch(pitch);
  previousVolume = masterVolume;
  previousPitch = pitch;
}

void SoundManager::OnDestroy() {
  hasBeenDestroyed = true;
  // A newer manager may have registered itself meanwhile; its entry must survive the end of this
  // one.
  if (instance.Get() == this) instance = nullptr;
}

// Warns on every call for an unlisted kind. A null result is allowed, and the sound then plays
// without a group.
std::shared_ptr<AudioMixerGroup> SoundManager::GroupFor(SoundMangerAudiomixers mixer) const {
  const auto it = groupsDictionary.find(mixer);
  if (it != groupsDictionary.end()) return it->second;
  host::Log::Warning("SoundManager: no mixer group for " + std::to_string(static_cast<int>(mixer)) +
                     "; the sound plays without one");
  return nullptr;
}

// Returns null without a clip or a usable source. The returned source still belongs to the pool
// and may be given to another sound later, so a caller that keeps the pointer can end up changing
// a sound it did not start.
host::AudioSource* SoundManager::MainPlaySound(std::shared_ptr<host::AudioClip> clip, host::Vec3 position, bool loop,
                                               float sourcePitch, float volume, float spatialBlend,
                                               SoundMangerAudiomixers mixer, bool persistent) {
  // Checked before the pool is asked, so a missing clip neither uses up a turn nor cuts off
  // another sound.
  if (!clip) return nullptr;
  std::shared_ptr<AudioMixerGroup> group = GroupFor(mixer);
  AudioSourcePool* pool = persistent ? persistentPool.get() : generalPool.get();
  host::AudioSource* source = pool != nullptr ? pool->getAudioSource() : nullptr;
  if (source == nullptr) return nullptr;
  // Brings back a source that was attached to another object since its last use.
  source->Object().SetParent(&Object(), true);
  // Undoes changes a previous user made to the distances. Pan, doppler level and rolloff mode are
  // not reset and carry over to the next sound.
  if (const host::AudioSource* reference = referenceAudioSource.Get()) {
    source->maxDistance = reference->maxDistance;
    source->minDistance = reference->minDistance;
  }
  source->SetEnabled(true);
  // The pool may hand out a source that is still playing; it is stopped before its clip and
  // settings are replaced.
  if (source->IsPlaying()) source->Stop();
  source->outputAudioMixerGroup = std::move(group);
  source->clip = std::move(clip);
  source->pitch = sourcePitch;
  source->loop = loop;
  source->volume = volume;
  source->spatialBlend = spatialBlend;
  source->GetTransform().SetPosition(position);
  source->Play();
  return source;
}

host::AudioSource* SoundManager::Play2DSound(std::shared_ptr<host::AudioClip> clip, SoundMangerAudiomixers mixer) {
  return MainPlaySound(std::move(clip), {}, false, 1, 1, 0, mixer, false);
}
host::AudioSource* SoundManager::Play2DSound(std::shared_ptr<host::AudioClip> clip, float p,
                                             SoundMangerAudiomixers mixer) {
  return MainPlaySound(std::move(clip), {}, false, p, 1, 0, mixer, false);
}
// The one overload that can reach the persistent pool. That pool has two sources, so a third sound
// while both play takes one of them over.
host::AudioSource* SoundManager::Play2DSound(std::shared_ptr<host::AudioClip> clip, bool loop, float volume, float p,
                                             SoundMangerAudiomixers mixer, bool persistent) {
  return MainPlaySound(std::move(clip), {}, loop, p, volume, 0, mixer, persistent);
}
host::AudioSource* SoundManager::Play3DSound(std::shared_ptr<host::AudioClip> clip, host::Vec3 position,
                                             SoundMangerAudiomixers mixer) {
  return MainPlaySound(std::move(clip), position, false, 1, 1, 1, mixer, false);
}
host::AudioSource* SoundManager::Play3DSound(std::shared_ptr<host::AudioClip> clip, host::Vec3 position, float p,
                                             SoundMangerAudiomixers mixer) {
  return MainPlaySound(std::move(clip), position, false, p, 1, 1, mixer, false);
}
// Pitch comes before volume here, while the longest Play2DSound takes volume first. Both are
// floats, so the compiler does not notice a swap.
host::AudioSource* SoundManager::Play3DSound(std::shared_ptr<host::AudioClip> clip, host::Vec3 position, bool loop,
                                             float p, float volume, SoundMangerAudiomixers mixer) {
  return MainPlaySound(std::move(clip), position, loop, p, volume, 1, mixer, false);
}

host::AudioSource& SoundManager::PlayMusic(std::shared_ptr<host::AudioClip> clip) {
  // Also skipped when PrepareAudioSources found a "MusicManager" source in the scene; that one
  // keeps the group, loop and pitch it came with.
  if (!musicAudioSource) {
    host::SceneObject& object = GetScene().CreateObject("MusicManager");
    object.MarkPersistent();
    host::AudioSource& source = object.AddComponent<host::AudioSource>();
    source.outputAudioMixerGroup = GroupFor(SoundMangerAudiomixers::MUSIC);
    source.pitch = 1;
    source.loop = true;
    source.volume = 1;
    source.spatialBlend = 0;
    musicAudioSource = &source;
  }
  // Asking for the current clip again does not restart it, so callers may repeat the request. It
  // also does not resume that clip if it was stopped.
  if (musicAudioSource->clip != clip) {
    musicAudioSource->clip = std::move(clip);
    musicAudioSource->Stop();
    musicAudioSource->Play();
  }
  return *musicAudioSource;
}

void SoundManager::Stop(const std::shared_ptr<host::AudioClip>& clip, const host::SceneObject*, bool stopAll) {
  if (!generalPool) return;
  // Searches the general pool, so persistent sounds and music go on. Without stopAll the first
  // match ends the search, which is the one handed out longest ago.
  for (const auto& source : generalPool->GetPool()) {
    if (!source || !source->IsPlaying() || source->clip != clip) continue;
    source->Stop();
    if (!stopAll) return;
  }
}

// Not stored until SaveMasterVolume is called, unlike the effects and music volumes, which are
// stored at once.
void SoundManager::SetVolume(float volume) {
  masterVolume = volume;
  SetMixer("MasterVolume", Attenuation(volume));
}

void SoundManager::SaveMasterVolume() { VolumeStore().SetFloat(kMasterKey, masterVolume); }

void SoundManager::SetFXVolume(float volume) {
  SetMixer("FXVolume", Attenuation(volume));
  // The store holds the plain volume, not decibels, so that OnCreate can pass it through
  // Attenuation again.
  VolumeStore().SetFloat(kFxKey, volume);
}

void SoundManager::SetMusicVolume(float volume) {
  SetMixer("MusicVolume", Attenuation(volume));
  VolumeStore().SetFloat(kMusicKey, volume);
}

void SoundManager::SetAmbienceVolume(float volume) { SetMixer("Ambience", Attenuation(volume)); }

// Gives 0 as long as no music volume has been stored, whatever the mixer's level is.
float SoundManager::GetMusicVolume() const { return VolumeStore().GetFloat(kMusicKey, 0); }

void SoundManager::SetPitch(float value) {
  pitch = value;
  // Goes to the mixer unconverted, as a pitch factor and not as decibels.
  SetMixer("MasterPitch", value);
}

void SoundManager::FreeResources() {
  if (generalPool) generalPool->FreeResources();
}

// Sorts the sources by object name: exactly "MusicManager" is the music source, a name containing
// "Persistent" goes to the persistent list, and the rest count as scene sources. The lists are
// filled nowhere else, so call it again after the scene's sources have changed.
void SoundManager::PrepareAudioSources() {
  seceneAudioSources.clear();
  cachedPersistentAudioSources.clear();
  for (host::AudioSource* source : GetScene().FindAllActive<host::AudioSource>()) {
    const std::string& name = source->Object().Name();
    if (name == "MusicManager")
      musicAudioSource = source;
    else if (name.find("Persistent") != std::string::npos)
      cachedPersistentAudioSources.push_back(source);
    else
      seceneAudioSources.push_back(source);
  }
}

// Skips refs whose source is gone. The result holds raw pointers, so use it at once and do not
// keep it.
std::vector<host::AudioSource*> SoundManager::GetSceneAudioSources(bool includePersistent) const {
  std::vector<host::AudioSource*> sources;
  auto add = [&sources](const std::vector<host::Ref<host::AudioSource>>& from) {
    for (const auto& source : from)
      if (source) sources.push_back(source.Get());
  };
  add(seceneAudioSources);
  if (includePersistent) add(cachedPersistentAudioSources);
  return sources;
}

void SoundManager::RemoveAudioPool(host::AudioSource* source, const AudioNotifyOnDestroy& notifier) {
  if (!generalPool) return;
  auto& list = generalPool->GetPool();
  // A source on its way out is no longer listed among its object's components, so the
  // entry is also found by the notifier's object.
  const auto it = std::find_if(list.begin(), list.end(), [&](const host::Ref<host::AudioSource>& entry) {
    // The empty test must stay first, since the last test reaches through the entry. An empty
    // entry counts as a match because its source is already lost.
    return !entry || entry.Get() == source || &entry->Object() == &notifier.Object();
  });
  if (it != list.end()) list.erase(it);
  generalPool->RenewLostAudioSource(notifier.number);
}

}  // namespace Kovra::Examples::xSound::G4523
