#pragma once

#include <memory>
#include <vector>

#include "host/audio/audio_source.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace Kovra::Examples {

// Plays a game's effects on a few fixed sources with random pitch and volume variation.
class SoundEmitter : public host::Component {
 public:
  using Clip = std::shared_ptr<host::AudioClip>;

  // lives as long as the emitter: set on creation, cleared on destruction
  static inline SoundEmitter* instance = nullptr;

  host::Ref<host::AudioSource> eagleFly;
  host::Ref<host::AudioSource> randomPitcher;
  host::Ref<host::AudioSource> coinplayer;
  host::Ref<host::AudioSource> pitchUpper;
  std::vector<host::Ref<host::AudioSource>> whackPlayers;
  std::vector<Clip> whackClips;
  std::vector<Clip> sound_logSplash;
  Clip sound_EagleFly, sound_redCoin;
  Clip sound_buttonDown, sound_buttonUp, sound_buttonInvalid, sound_buttonTransferControl;
  // Set in the scene data for other code; nothing here plays them.
  Clip sound_genericHop, sound_genericSquish, sound_genericDrown, sound_genericRapidsDeath, sound_genericTrainHit,
      sound_EagleHit, sound_crocDeath, sound_lilySplash, sound_whaleLogSplash, sound_crocLogSplash, sound_carSide,
      sound_100coins, sound_newtopscore, sound_explosion1, sound_doofdoof, sound_carEngine, sound_carSportsEngine,
      sound_restoreSuccess, sound_relive, sound_tianshi, sound_ufo, sound_fensui;
  std::vector<Clip> trainSounds;

  void PlayEagleFly();
  Clip getLogSplash() const;
  void playRandomPitch(const Clip& clip, float volume = 1);
  void PlayForTime(const Clip& clip, float time);
  void playCoinSound(const Clip& clip);
  void playWhackSound();
  void playPushedSound(float baseVolume = 1);
  void playSetPitch(const Clip& clip, float volume = 1, float pitch = 1);
  void playClip(const Clip& clip, float volume = 1);
  void play50Hops();
  void playGenericHop() {}
  void PlayRedCoin();

 protected:
  void OnCreate() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  void PlayWhack(float volume);
};

}  // namespace Kovra::Examples
