#pragma once

#include <cstdint>
#include <optional>

#include "foundation/random/human_random.h"
#include "registry/types/random_sound.h"
#include "host/scene/component.h"

// Answers each request of its kind with one of the sounds placed under it, never the
// same one twice in a row. A player without usable sounds stays silent and says so in
// the log instead of failing the flow that asked.
class RandomSoundPlayerView : public host::Component {
 public:
  RandomSound TargetSound = RandomSound::CharCut;

  void PlayRandomSound(RandomSound kind);
  void PlaySoundNew(RandomSound kind);
  size_t SoundCount() const { return _humanRandom ? _humanRandom->Count() : 0; }
  // The id of the last sound asked of the sound system, 0 before any.
  int32_t LastPlayed() const { return lastPlayed_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // Sounds are collected once every object of the same load exists.
  void OnStart() override;

 private:
  // The ids read from the names ("name$id") of the sound objects below; a name without
  // an id is logged and skipped.
  void CollectSounds();

  std::optional<Morvane::Library::HumanRandom<int32_t>> _humanRandom;
  bool collected_ = false;
  int32_t lastPlayed_ = 0;
};
