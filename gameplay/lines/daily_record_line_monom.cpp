/*
 * Places the line for today's high score once per reset, then waits for the character to pass it.
 * SetOnThisPlatform arms the watch, OnUpdate celebrates and disarms it, and ResetLine clears both
 * flags for the next game.
 */
#include "gameplay/lines/daily_record_line_monom.h"

#include "foundation/sound/sound_managers.h"
#include "gameplay/park/char_director.h"
#include "gameplay/score/score_model.h"
#include "gameplay/stats/statistics_director.h"
#include "host/render/particle_system.h"
#include "host/scene/scene_object.h"

bool DailyRecordLineMonom::ToBeSetOnThisPlatform(const Rectangle& /*platformRect*/) {
  const int32_t today = StatisticsDirector::me()->HighScoreToday();
  // Zero means there is no score today to mark. With 12 today, the line is due from a score of 10,
  // as two zones are spawned ahead.
  return today != 0 && !_lineSetted &&
         static_cast<int64_t>(ScoreModel::me()->GetCurrentScore()) + GpLines::NumOfPlatPreSpawner >= today;
}

void DailyRecordLineMonom::SetOnThisPlatform(const Rectangle& platformRect) {
  PlaceLine(*this, platformRect);
  _lineSetted = true;
  checkForSuperamento = true;
}

void DailyRecordLineMonom::ResetLine() {
  ShowLine(*this, false);
  _lineSetted = false;
  checkForSuperamento = false;
}

void DailyRecordLineMonom::OnUpdate() {
  if (!checkForSuperamento || !CharDirector::isInScene()) return;
  const CharDirector& character = *CharDirector::me();
  const float lineY = GetTransform().LocalPosition().y;
  if (character.GetCharEdgeUp() <= lineY) return;
  // Disarmed at the first frame above the line, or the sound and confetti would start again every
  // frame.
  checkForSuperamento = false;
  Morvane::Library::SoundSystem::Sounder::Fx().Play(PassSound);
  if (auto* confetti = GetComponentInChildren<host::ParticleSystem>()) {
    // The line sits at x 0, so the burst is moved to where the character crosses it.
    confetti->GetTransform().SetPosition(host::Vec3(character.GetTransform().Position().x, lineY, 0));
    confetti->Play();
  }
}
