/*
 * Turns calls on a handle into field writes on the tween's record or into calls on the service
 * that owns it. Each call first asks the life handle for the service and then matches slot and
 * generation, so a stale handle falls through to a no-op or a zero result. Settings write straight
 * to the record, where the service reads them when it next runs the tween. Calls that move or end
 * a tween go through ResolveTopLevel, which turns away one that a sequence drives.
 */
#include "host/tween/tween.h"

#include <algorithm>
#include <limits>

#include "host/log/log.h"
#include "host/tween/tween_service.h"

namespace host {

using tween_detail::Blend;
using tween_detail::State;
using tween_detail::TweenRecord;

TweenService* Tween::Service() const { return static_cast<TweenService*>(service_.Get()); }

TweenRecord* Tween::Record() const {
  TweenService* service = Service();
  return service != nullptr ? service->Resolve(*this) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Record()) {
    r->ease = ease;
    // The later of the two SetEase calls wins, as this flag alone decides which one is read.
    r->easeByCurve = false;
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (TweenRecord* r = Record()) {
    r->curve = curve;
    r->easeByCurve = true;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // AddToSequence reads the delay once to size the slot, so set it before the tween is added.
  if (TweenRecord* r = Record()) r->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenRecord* r = Record()) {
    // -1 is the one marker for endless, and 0 still plays once: -5 becomes -1, 0 becomes 1, 3
    // stays 3.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenRecord* r = Record()) r->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  // 0 freezes the tween, and negative time is ruled out. Only Tick reads the scale, so it has no
  // effect on a tween inside a sequence.
  if (TweenRecord* r = Record()) r->timeScale = std::max(0.0f, scale);
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (TweenRecord* r = Record()) r->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  TweenRecord* r = Record();
  if (r == nullptr) return *this;
  if (r->blend != Blend::Path) {
    Log::Warning("Only path tweens can be speed based");
    return *this;
  }
  // durationSetting keeps the number given at creation, so the switch can be turned on and off: 30
  // units at a setting of 10 give a duration of 3, and off again gives 10.
  r->speedBased = speedBased;
  if (!speedBased) {
    r->duration = r->durationSetting;
  } else if (r->durationSetting > 0) {
    r->duration = r->path.Length() / r->durationSetting;
  } else {
    Log::Warning("A speed-based path needs a speed above zero; it ends at once");
    r->duration = 0;
  }
  return *this;
}

Tween& Tween::SetLink(const Tracked& owner) {
  if (TweenRecord* r = Record()) r->link = owner.Life();
  return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
  if (TweenRecord* r = Record()) r->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
  if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(TweenCallback callback) {
  if (TweenRecord* r = Record()) r->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
  if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
  if (TweenRecord* r = Record()) r->onKill = std::move(callback);
  return *this;
}

void Tween::Play() {
  TweenService* service = Service();
  if (service == nullptr) return;
  if (TweenRecord* r = service->ResolveTopLevel(*this, "Play")) {
    // A finished tween stays put until Restart, Rewind or Goto clears complete.
    if (!r->complete) r->playing = true;
  }
}

void Tween::Pause() {
  TweenService* service = Service();
  if (service == nullptr) return;
  if (TweenRecord* r = service->ResolveTopLevel(*this, "Pause")) r->playing = false;
}

void Tween::Restart() {
  TweenService* service = Service();
  if (service == nullptr) return;
  TweenService::Busy busy(*service);
  if (TweenRecord* r = service->ResolveTopLevel(*this, "Restart")) {
    service->RewindRecord(*r);
    // RewindRecord leaves the tween paused, and may have killed it if its target was dead, so
    // playing is set last and only while Active.
    if (r->state == State::Active) r->playing = true;
  }
}

void Tween::Rewind() {
  TweenService* service = Service();
  if (service == nullptr) return;
  TweenService::Busy busy(*service);
  if (TweenRecord* r = service->ResolveTopLevel(*this, "Rewind")) service->RewindRecord(*r);
}

void Tween::Goto(float seconds, bool andPlay) {
  TweenService* service = Service();
  if (service == nullptr) return;
  TweenService::Busy busy(*service);
  if (TweenRecord* r = service->ResolveTopLevel(*this, "Goto")) service->GotoRecord(*r, seconds, andPlay);
}

void Tween::Kill(bool complete) {
  TweenService* service = Service();
  if (service == nullptr) return;
  TweenService::Busy busy(*service);
  TweenRecord* r = service->ResolveTopLevel(*this, "Kill");
  if (r == nullptr) return;
  if (complete) service->CompleteRecord(*r);
  // With auto-kill on, CompleteRecord has already killed the record; KillRecord then returns at
  // once, so OnKill still runs once.
  service->KillRecord(*r, false);
}

void Tween::Complete() {
  TweenService* service = Service();
  if (service == nullptr) return;
  TweenService::Busy busy(*service);
  if (TweenRecord* r = service->ResolveTopLevel(*this, "Complete")) service->CompleteRecord(*r);
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* r = Record();
  return r != nullptr && r->state == State::Active && r->playing && !r->complete;
}

bool Tween::IsComplete() const {
  const TweenRecord* r = Record();
  return r != nullptr && r->complete;
}

float Tween::Elapsed(bool includeLoops) const {
  const TweenRecord* r = Record();
  if (r == nullptr) return 0;
  const double full =
      r->loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(r->duration) * r->loops;
  const double position = std::clamp(r->elapsed - r->delay, 0.0, full);
  if (includeLoops) return static_cast<float>(position);
  // completedLoops already counts the last loop at the end, so the subtraction below would give 0.
  if (r->complete) return r->duration;
  // With three loops of 2 seconds, a delay of 1 and 6 seconds elapsed, position is 5 and two loops
  // are done, which leaves 1. The max catches a loop counted a hair early by the service's time
  // tolerance.
  return static_cast<float>(std::max(0.0, position - static_cast<double>(r->duration) * r->completedLoops));
}

float Tween::Duration(bool includeLoops) const {
  const TweenRecord* r = Record();
  if (r == nullptr) return 0;
  if (!includeLoops) return r->duration;
  return r->loops < 0 ? std::numeric_limits<float>::infinity() : r->duration * static_cast<float>(r->loops);
}

int Tween::CompletedLoops() const {
  const TweenRecord* r = Record();
  return r != nullptr ? r->completedLoops : 0;
}

const CatmullRomPath* Tween::Path() const {
  const TweenRecord* r = Record();
  // Points into the record, so use it only while the tween lives; the slot's path is rebuilt for
  // later path tweens.
  return r != nullptr && r->blend == Blend::Path ? &r->path : nullptr;
}

float Tween::PathLength() const {
  const CatmullRomPath* path = Path();
  return path != nullptr ? path->Length() : 0.0f;
}

Vec3 Tween::PathPointAtFraction(float fraction) const {
  const CatmullRomPath* path = Path();
  return path != nullptr ? path->PointAtFraction(fraction) : Vec3::Zero();
}

Sequence& Sequence::Append(Tween tween) {
  if (TweenService* service = Service()) {
    service->AddToSequence(*this, TweenService::Placement::Append, 0, tween);
  }
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (TweenService* service = Service())
    service->AddToSequence(*this, TweenService::Placement::Join, 0, tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  if (TweenService* service = Service()) {
    service->AddToSequence(*this, TweenService::Placement::Insert, atSeconds, tween);
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenService* service = Service()) service->AddInterval(*this, seconds, false);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenService* service = Service()) service->AddInterval(*this, seconds, true);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  // A negative time tells AddCallback to use the end of the timeline.
  if (TweenService* service = Service()) service->AddCallback(*this, -1, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
  // Clamped because AddCallback takes a negative time as the end: -0.5 lands at 0 instead.
  if (TweenService* service = Service())
    service->AddCallback(*this, std::max(0.0f, atSeconds), std::move(callback));
  return *this;
}

}  // namespace host
