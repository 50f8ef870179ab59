/*
 * Answers two signals by playing a sound id drawn from the ids found below this object. Both paths
 * end in PlayRandomSound, which drops requests of another kind; PlaySoundNew rebuilds the ids
 * first. Collection happens at start, or on the first matching request if that comes earlier.
 */
#include "gameplay/sound/random_sound_player_view.h"

#include <set>
#include <vector>

#include "registry/pg_sig.h"
#include "foundation/helpers/general_parser.h"
#include "foundation/sound/sound_components.h"
#include "foundation/sound/sound_managers.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"

using Morvane::Library::HumanRandom;
using Morvane::Library::SoundSystem::Sounder;
using Morvane::Library::Zidovaz::GeneralParser;

void RandomSoundPlayerView::OnCreate() {
  pgSIG::GP().PlayRandomSound.AddListener<&RandomSoundPlayerView::PlayRandomSound>(this);
  pgSIG::GP().PlayRandomCharSound.AddListener<&RandomSoundPlayerView::PlaySoundNew>(this);
}

void RandomSoundPlayerView::OnDestroy() {
  pgSIG::GP().PlayRandomSound.RemoveListener<&RandomSoundPlayerView::PlayRandomSound>(this);
  pgSIG::GP().PlayRandomCharSound.RemoveListener<&RandomSoundPlayerView::PlaySoundNew>(this);
}

void RandomSoundPlayerView::OnStart() {
  if (!collected_) CollectSounds();
}

void RandomSoundPlayerView::CollectSounds() {
  // Raised before the scan, so a scan that finds nothing is not repeated by each later
  // PlayRandomSound.
  collected_ = true;
  std::vector<Morvane::Library::SoundSystem::SoundFxComponent*> sounds;
  Object().GetComponentsInChildren(sounds);
  // A set, so two sound objects with the same id count as one choice.
  std::set<int32_t> ids;
  for (const auto* sound : sounds) {
    try {
      ids.insert(GeneralParser::GetIDFromGOName(sound->Object().Name()));
    } catch (const std::exception& failure) {
      host::Log::Warning("RandomSoundPlayerView: skipped sound '" + sound->Object().Name() + "': " + failure.what());
    }
  }
  // Built even from an empty set; PlayRandomSound checks the count before it asks for a choice.
  _humanRandom.emplace(ids);
}

void RandomSoundPlayerView::PlayRandomSound(RandomSound kind) {
  if (kind != TargetSound) return;
  if (!collected_) CollectSounds();
  if (SoundCount() == 0) {
    host::Log::Warning("RandomSoundPlayerView: no sounds to play under '" + Object().Name() + "'");
    return;
  }
  lastPlayed_ = _humanRandom->Choose();
  Sounder::Fx().Play(lastPlayed_);
}

void RandomSoundPlayerView::PlaySoundNew(RandomSound kind) {
  CollectSounds();
  PlayRandomSound(kind);
}
