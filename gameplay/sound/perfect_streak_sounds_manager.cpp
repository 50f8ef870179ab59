#include "gameplay/sound/perfect_streak_sounds_manager.h"

#include "foundation/sound/sound_managers.h"
#include "gameplay/park/perfect_streak_manager.h"

int32_t PerfectStreakSoundsManager::ScaleSoundFor(int32_t streak) {
  // The remainder keeps the dividend's sign, so a streak of 0 lands on the dummy entry.
  const int32_t index = streak == 0 ? 0 : (streak - 1) % PerfectScaleLenght + 1;
  return index < 0 ? DummyFirstSound : SoundScale[static_cast<size_t>(index)];
}

void PerfectStreakSoundsManager::PlayScaleSound() {
  const int32_t id = ScaleSoundFor(PerfectStreakManager::GetStreakCount());
  if (id != DummyFirstSound) Morvane::Library::SoundSystem::Sounder::Fx().Play(id);
}
