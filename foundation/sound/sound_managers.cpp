/*
 * Holds the tables that map sound ids to audio sources and plays, pauses and stops what they refer
 * to. Registration is static, while playback goes through one shared instance per player. Each
 * lookup yields null both for an unknown id and for a source that is gone, so callers need one
 * test for the two cases. Effects are addressed by id on every call; music also remembers its
 * current piece, which Stop, Pause and UnPause act on.
 */
#include "foundation/sound/sound_managers.h"

#include <string>

#include "host/log/log.h"

namespace Morvane::Library::SoundSystem::Implemetation {

namespace {

// Builds texts such as "SoundFx '15' not found!".
std::string Quoted(std::string_view kind, int32_t id, std::string_view tail) {
  return std::string(kind) + " '" + std::to_string(id) + "' " + std::string(tail);
}

// Loads or releases the sample data of a registered source's clip; for an id with no
// source only the player's warning is written.
void LoadClip(host::AudioSource* source, std::string_view kind, int32_t id, bool load) {
  if (source == nullptr) {
    return host::Log::Warning(Quoted(kind, id, load ? "not found! It can not be loaded." : "not found! It can not be unloaded."));
  }
  // A registered source without a clip has nothing to load or release, so it is passed over
  // without a warning.
  if (!source->clip) return;
  if (load) {
    source->clip->LoadAudioData();
  } else {
    source->clip->UnloadAudioData();
  }
}

}  // namespace

// Takes a snapshot of the source's settings at registration, so PlayParameterized has defaults to
// apply even if Play was never called.
FxManager::SoundFxHolder::SoundFxHolder(host::AudioSource& source, bool oneShot)
    : audioSource(&source), defaultParameters(AudioSourceExtension::GetSoundParameters(source)), playAsOneShot(oneShot) {}

FxManager& FxManager::GetPlayer() {
  static FxManager instance;
  return instance;
}

std::unordered_map<int32_t, FxManager::SoundFxHolder>& FxManager::SoundFxs() {
  // The table is created on first use, so registering does not depend on the order in which static
  // objects are initialized.
  static std::unordered_map<int32_t, SoundFxHolder> table;
  return table;
}

void FxManager::AddSoundFx(int32_t idSound, host::AudioSource& audioSource, bool playAsOneShot) {
  auto& table = SoundFxs();
  const auto existing = table.find(idSound);
  // A live source keeps its id against a newcomer, while an entry whose source is gone may be
  // replaced.
  if (existing != table.end() && existing->second.audioSource) {
    host::Log::Warning(Quoted("SoundFx", idSound, "already added!"));
    return;
  }
  // The holder has no default constructor, so table[idSound] = ... would not compile.
  table.insert_or_assign(idSound, SoundFxHolder(audioSource, playAsOneShot));
}

void FxManager::RemoveSoundFx(int32_t idSound) {
  if (SoundFxs().erase(idSound) == 0) host::Log::Warning(Quoted("SoundFx", idSound, "not found! It can not be removed."));
}

host::AudioSource* FxManager::Source(int32_t idSound) {
  const auto it = SoundFxs().find(idSound);
  return it != SoundFxs().end() ? it->second.audioSource.Get() : nullptr;
}

bool FxManager::CheckSoundExists(int32_t idSound) {
  if (Source(idSound) != nullptr) return true;
  host::Log::Warning(Quoted("SoundFx", idSound, "not found!"));
  return false;
}

void FxManager::LoadInMemory(int32_t idSound) { LoadClip(Source(idSound), "SoundFx", idSound, true); }

void FxManager::UnloadFromMemory(int32_t idSound) { LoadClip(Source(idSound), "SoundFx", idSound, false); }

void FxManager::Play(int32_t idSound) {
  // The existence check comes first: it warns about an unknown id even while the state is Off, and
  // it makes the lookup and the dereference below valid.
  if (!CheckSoundExists(idSound) || !PlaysAllowed()) return;
  SoundFxHolder& holder = SoundFxs().at(idSound);
  holder.defaultParameters = AudioSourceExtension::GetSoundParameters(*holder.audioSource);
  PlayWith(holder, holder.defaultParameters);
}

void FxManager::PlayParameterized(int32_t idSound, const SoundParameters& soundParameters) {
  if (!CheckSoundExists(idSound) || !PlaysAllowed()) return;
  PlayWith(SoundFxs().at(idSound), soundParameters);
}

void FxManager::PlayWith(SoundFxHolder& holder, const SoundParameters& parameters) {
  host::AudioSource& source = *holder.audioSource;
  AudioSourceExtension::ApplySoundParameters(source, holder.defaultParameters);
  // Applied after the defaults, so where both set the same property the caller's value wins.
  AudioSourceExtension::ApplySoundParameters(source, parameters);
  if (holder.playAsOneShot) {
    source.PlayOneShot(source.clip);
  } else {
    source.Play();
  }
}

void FxManager::Stop(int32_t idSound) {
  // Stopping does not ask PlaysAllowed, so a sound started before the state went Off can still be
  // ended.
  if (CheckSoundExists(idSound)) Source(idSound)->Stop();
}

void FxManager::Pause(int32_t idSound) {
  if (CheckSoundExists(idSound)) Source(idSound)->Pause();
}

void FxManager::UnPause(int32_t idSound) {
  if (CheckSoundExists(idSound)) Source(idSound)->UnPause();
}

BgmManager& BgmManager::GetPlayer() {
  static BgmManager instance;
  return instance;
}

std::unordered_map<int32_t, host::Ref<host::AudioSource>>& BgmManager::Bgms() {
  static std::unordered_map<int32_t, host::Ref<host::AudioSource>> table;
  return table;
}

void BgmManager::AddBgm(int32_t idSound, host::AudioSource& audioSource) {
  auto& table = Bgms();
  const auto existing = table.find(idSound);
  if (existing != table.end() && existing->second) {
    host::Log::Warning(Quoted("Bgm", idSound, "already added!"));
    return;
  }
  table.insert_or_assign(idSound, host::Ref<host::AudioSource>(&audioSource));
}

void BgmManager::RemoveBgm(int32_t idSound) {
  // Only the table entry goes. The current piece has its own reference, so Stop and Pause still
  // reach it after its id is removed.
  if (Bgms().erase(idSound) == 0) host::Log::Warning(Quoted("Bgm", idSound, "not found! It can not be removed."));
}

host::AudioSource* BgmManager::Source(int32_t idSound) {
  const auto it = Bgms().find(idSound);
  return it != Bgms().end() ? it->second.Get() : nullptr;
}

void BgmManager::LoadInMemory(int32_t idSound) { LoadClip(Source(idSound), "Bgm", idSound, true); }

void BgmManager::UnloadFromMemory(int32_t idSound) { LoadClip(Source(idSound), "Bgm", idSound, false); }

void BgmManager::Play(int32_t idSound) {
  host::AudioSource* source = Source(idSound);
  // Returning before Stop lets the current piece go on when the requested id is unknown.
  if (source == nullptr) return host::Log::Warning(Quoted("Bgm", idSound, "not found! It can not be played."));
  // Must run before the next assignments: it acts on the old piece and clears the flag that is set
  // again below.
  Stop();
  inPlayBgm = source;
  if (PlaysAllowed()) inPlayBgm->Play();
  anyBgmInPlay = true;
}

void BgmManager::Stop() {
  // A piece whose object is gone plays nothing either.
  if (inPlayBgm) inPlayBgm->Stop();
  anyBgmInPlay = false;
}

void BgmManager::Pause() {
  // The in-play flag stays set, so AnyInPlay still answers true for a paused piece.
  if (inPlayBgm) inPlayBgm->Pause();
}

void BgmManager::UnPause() {
  if (inPlayBgm) inPlayBgm->UnPause();
}

}  // namespace Morvane::Library::SoundSystem::Implemetation
