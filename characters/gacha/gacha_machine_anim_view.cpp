/*
 * Plays the print of a gacha prize as a chain of up to three steps, start, print and grant, each
 * calling its continuation when done. Initialize collects and resets the steps and has to run
 * before Print, which puts up a wall, creates the prize unrevealed and starts the chain. The steps
 * share the prize's holder: the print step reveals the character in it, and the grant step moves
 * and scales it. EndPrint takes the wall down, reached from the chain's end or from a watchdog,
 * whichever comes first.
 */
#include "characters/gacha/gacha_machine_anim_view.h"

#include <algorithm>
#include <cmath>

#include "characters/catalogue/char_bij.h"
#include "characters/gacha/gacha_machine_monos.h"
#include "characters/schedule/delayed_calls.h"
#include "characters/selection/char_ui_view.h"
#include "core/actions/callback_chain.h"
#include "host/scene/live_targets.h"
#include "registry/pg_sig.h"
#include "registry/types/random_sound.h"
#include "host/engine/engine.h"
#include "foundation/math/gmath.h"
#include "foundation/sound/id_sounds.h"
#include "foundation/sound/sound_managers.h"
#include "foundation/waller/waller.h"
#include "host/log/log.h"
#include "host/render/particle_system.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"

namespace {

using Morvane::Library::Waller;
using Morvane::Library::Actions::CallbackChain;
using Morvane::Library::SoundSystem::Sounder;
using Sounds = IDSounds::GachaSounds;

host::TweenService& Tweens() { return host::TweenService::Current(); }

// A light "plays" by showing for a moment.
constexpr float kLightOnSeconds = 0.15f;

// The light is held by handle until the timer fires, because it may be destroyed while it is lit.
void Blink(host::SceneObject* light, const host::Tracked* owner) {
  if (light == nullptr) return;
  light->SetActive(true);
  host::Ref<host::SceneObject> ref = light;
  DelayedCalls::After(kLightOnSeconds, [ref] {
    if (ref) ref->SetActive(false);
  }, owner);
}

// Switched off after all are taken: switching one off may move or destroy the others.
std::vector<host::Ref<host::SceneObject>> FirstChildren(host::SceneObject* parent, size_t count) {
  std::vector<host::Ref<host::SceneObject>> children;
  if (parent == nullptr) return children;
  // With fewer children than asked for, the list is simply shorter, so callers must check its size
  // before indexing.
  for (size_t i = 0; i < std::min(count, parent->ChildCount()); ++i) children.emplace_back(&parent->Child(i));
  for (const host::Ref<host::SceneObject>& child : children) {
    if (child) child->SetActive(false);
  }
  return children;
}

// Gives null for a destroyed step as well as an empty handle, so callers need one test before
// using the result.
IGachaMachineAnim* LiveStep(const host::Ref<host::Component>& step) {
  return dynamic_cast<IGachaMachineAnim*>(step.Get());
}

}  // namespace

// ---- Host ------------------------------------------------------------------------------

void GachaMachineAnimView::OnCreate() {
  // Taken once at creation, because the grant step later moves the holder; each Print puts it back
  // here.
  if (PrizePH != nullptr) initialPhPostion = PrizePH->GetTransform().LocalPosition();
}

void GachaMachineAnimView::Initialize() {
  steps.clear();
  std::vector<IGachaMachineAnim*> found;
  Object().GetComponentsInChildren(found, true);
  // The pointer argument only carries the type to look for and is never read; the first step of
  // that type wins.
  auto pick = [&found]<class T>(T*) -> host::Component* {
    for (IGachaMachineAnim* step : found) {
      if (auto* typed = dynamic_cast<T*>(step)) return typed;
    }
    return nullptr;
  };
  // This list sets the playing order, whatever order the hierarchy gives. A step that isn't found
  // is left out and the chain runs without it.
  for (host::Component* step : {pick(static_cast<GachaStartingAnimView*>(nullptr)),
                                pick(static_cast<GachaPrintingAnimView*>(nullptr)),
                                pick(static_cast<GachaGrantingAnimView*>(nullptr))}) {
    if (step != nullptr) steps.emplace_back(step);
  }
  // A step's start switches its lights off, which may destroy another step or this view
  // at once: the steps are taken by handle first and started while they are there.
  const host::Scene::WalkScope walk(GetScene());
  const host::Ref<host::Component> self(this);
  // The handle is tested before `steps` is read, since the list belongs to this view and goes with
  // it.
  for (size_t i = 0; self && i < steps.size(); ++i) {
    if (IGachaMachineAnim* step = LiveStep(steps[i])) step->Initialize();
  }
  if (!self) return;
  // Clears the prize slot of an earlier print, so that the next Print doesn't leave two characters
  // in the holder.
  if (PrizePH != nullptr && PrizePH->Object().ChildCount() > PRIZE_CHILD_INDEX) {
    GetScene().Destroy(PrizePH->Object().Child(PRIZE_CHILD_INDEX));
  }
}

CharUIView* GachaMachineAnimView::Prize() const {
  if (PrizePH == nullptr) return nullptr;
  return PrizePH->Object().GetComponentInChildren<CharUIView>(true);
}

// The steps play one after another, so their times add up; a destroyed step adds nothing. Print
// bases its watchdog on this sum, so a step that takes longer needs its extra time counted here.
float GachaMachineAnimView::ExpectedSeconds() const {
  float seconds = 0;
  for (const host::Ref<host::Component>& step : steps) {
    if (auto* start = dynamic_cast<GachaStartingAnimView*>(step.Get())) seconds += start->startingDuration;
    if (auto* print = dynamic_cast<GachaPrintingAnimView*>(step.Get())) seconds += print->printDuration;
    if (auto* grant = dynamic_cast<GachaGrantingAnimView*>(step.Get())) seconds += grant->ExpectedSeconds();
  }
  return seconds;
}

void GachaMachineAnimView::Print(IDCharacter prize) {
  Waller::AnimationStarted(PrintAnimation);
  printing = true;
  // Numbers this print, so that an end reported for an earlier one can be told apart in EndPrint.
  const uint64_t serial = ++printSerial;
  if (PrizePH != nullptr) {
    CharUIView& view = CharUIFactory::Instantiate(GetScene(), prize, PrizePH->Object());
    // The prize starts without its bottom and at zero visibility: the print step raises the
    // visibility, and the grant step switches the bottom on.
    view.SetBottomActive(false);
    view.SetVisiblePerc(0);
    host::Transform& holder = PrizePH->GetTransform();
    const host::Vec3 scale = holder.LocalScale();
    // An earlier grant leaves the holder at another scale, so x and y are set afresh; z keeps its
    // value.
    holder.SetLocalScale({PRIZE_DEFAULT_SCALE, PRIZE_DEFAULT_SCALE, scale.z});
    holder.SetLocalPosition(initialPhPostion);
  }
  // An enter clip that never reports its end must not keep the screen locked.
  watchdog.Kill();
  watchdog = DelayedCalls::After(ExpectedSeconds() + WallMarginSeconds, [this, serial] { EndPrint(serial, true); }, this);
  // The chain lives as long as this view; its continuations only hold it weakly.
  printChain = CallbackChain();
  CallbackChain& chain = printChain;
  // A step destroyed before its turn is passed over.
  for (const host::Ref<host::Component>& step : steps) {
    // Each link must call its continuation in the end. A destroyed step can't, so the link calls
    // it instead and the chain moves on.
    chain.Append([step](CallbackChain::Continuation next) {
      if (IGachaMachineAnim* live = LiveStep(step)) {
        live->Play(std::move(next));
      } else {
        next();
      }
    });
  }
  const host::LifeHandle life = Life();
  // The view's life is checked before its members are touched, as the last continuation may arrive
  // after it is gone.
  chain.Invoke([this, life, serial] {
    if (life.Alive()) EndPrint(serial, false);
  });
}

void GachaMachineAnimView::EndPrint(uint64_t serial, bool timedOut) {
  // Lets one end through per print. After a normal end `printing` is false and a second call
  // returns; a call carrying serial 1 while print 2 runs returns too, so it cannot take down the
  // wall of print 2.
  if (!printing || serial != printSerial) return;
  printing = false;
  watchdog.Kill();
  if (timedOut) {
    host::Log::Error("The gacha print did not report its end in time; ending its wall.", Object().Name());
  }
  Waller::AnimationEnded(PrintAnimation);
}

void GachaMachineAnimView::OnUpdate() {
  // The flag works as a one-shot trigger: it is cleared first, so setting it once gives one print
  // of `prizeTest`.
  if (!startPrinting) return;
  startPrinting = false;
  Initialize();
  Print(prizeTest);
}

// ---- Start -----------------------------------------------------------------------------

uint32_t GachaStartingAnimView::LightsSeed() {
  const host::Engine* engine = host::Engine::TryCurrent();
  // With no engine running, the seed of default options is used, so the lights still get a defined
  // one.
  return engine != nullptr ? engine->Options().seed : host::EngineOptions{}.seed;
}

void GachaStartingAnimView::Initialize() {
  LightSet = FirstChildren(FatherLightSet.Get(), MAX_SX_LIGHTS);
  // Back to the plain order, because the Random style shuffles this array in place and would
  // otherwise carry on from its last shuffle.
  for (int i = 0; i < MAX_SX_LIGHTS; ++i) LightIndexSet[i] = i;
}

// Returns pairs of light index and start time, with `a` seconds between ticks. It only plans the
// run; Play does the blinking.
std::vector<std::pair<int, float>> GachaStartingAnimView::LightOrder(LightStyle style, float a) {
  std::vector<std::pair<int, float>> order;
  if (style == LightStyle::RandomBetweenAll) {
    // The drawn style replaces the requested one before it is stored, so `lastStyle` holds the
    // style really played.
    style = static_cast<LightStyle>(random.Range(0, 4));
  }
  lastStyle = style;
  switch (style) {
    case LightStyle::Random:
      for (int i = 0; i < MAX_SX_LIGHTS; ++i) {
        // Each slot is swapped with itself or a later one, so every light appears exactly once.
        // Range's upper bound has to be exclusive here, as the result indexes the array.
        std::swap(LightIndexSet[i], LightIndexSet[random.Range(i, MAX_SX_LIGHTS)]);
      }
      for (int k = 0; k < MAX_SX_LIGHTS; ++k) order.emplace_back(LightIndexSet[k], k * a);
      break;
    case LightStyle::Inverse:
      for (int k = 0; k < MAX_SX_LIGHTS; ++k) order.emplace_back(MAX_SX_LIGHTS - 1 - k, k * a);
      break;
    case LightStyle::SuperCar:
      // Runs from both ends to the middle, then back out. The fixed numbers fit eight lights: 0
      // and 7 start at 0, 3 and 4 at 3a, then 3 and 4 again at 4a, and 0 and 7 at 7a.
      for (int k = 0; k < 4; ++k) {
        order.emplace_back(k, k * a);
        order.emplace_back(MAX_SX_LIGHTS - 1 - k, k * a);
      }
      for (int k = 0; k < 4; ++k) {
        order.emplace_back(3 - k, (4 + k) * a);
        order.emplace_back(4 + k, (4 + k) * a);
      }
      break;
    default:
      // Also catches any style without a case of its own, so the order is never empty.
      for (int k = 0; k < MAX_SX_LIGHTS; ++k) order.emplace_back(k, k * a);
      break;
  }
  return order;
}

void GachaStartingAnimView::Play(std::function<void()> onComplete) {
  Sounder::Fx().Play(Sounds::STARTING);
  for (const auto& [light, at] : LightOrder(currentLightVisualMode, startingDuration / MAX_SX_LIGHTS)) {
    // The order covers MAX_SX_LIGHTS lights, but the set may hold fewer; a missing one becomes
    // null, which Blink ignores.
    host::SceneObject* object = light < static_cast<int>(LightSet.size()) ? LightSet[light].Get() : nullptr;
    DelayedCalls::After(at, [this, object] { Blink(object, this); }, this);
  }
  Tweens().ShakePosition(Object().GetTransform(), startingDuration, {strength, strength, 0}, vibrato, true);
  // The start lasts its duration whatever becomes of the shake.
  DelayedCalls::After(startingDuration, [done = std::move(onComplete)] {
    Sounder::Fx().Stop(Sounds::STARTING);
    done();
  }, this);
}

// ---- Print -----------------------------------------------------------------------------

std::vector<float> GachaPrintingAnimView::StrokeTargets(int steps, float left, float center, float right) {
  // The pen is taken to start at the left, so the first stroke goes right, and the last always
  // ends in the centre. Four steps with bounds -10, 0 and 10 give 10, -10, 10, 0; a single step
  // gives just the centre.
  std::vector<float> targets;
  float direction = left;
  for (int i = 0; i < steps; ++i) {
    const float target = i == steps - 1 ? center : (direction == left ? right : left);
    direction = target;
    targets.push_back(target);
  }
  return targets;
}

int GachaPrintingAnimView::BlinkCount(int steps, float step) {
  // Taking off 0.3 before rounding means a started blink counts only from about 0.8 of its length:
  // strokes lasting 5.7 blinks give 5, and 5.9 give 6.
  return static_cast<int>(std::lround(static_cast<float>(steps) * step / BLINK_DURATION - 0.3f));
}

void GachaPrintingAnimView::Initialize() {
  if (PenLeftBound != nullptr) leftX = PenLeftBound->LocalPosition().x;
  if (PenRightBound != nullptr) rightX = PenRightBound->LocalPosition().x;
  if (Pen != nullptr) {
    // Leftover tweens are killed before the position is read, so none can carry the pen away from
    // what is stored as its centre.
    Tweens().KillAll(*Pen);
    centerX = Pen->LocalPosition().x;
    centerY = Pen->LocalPosition().y;
    // The lower bound's y is an offset from the pen's height, whereas the side bounds are
    // positions: a centre of 100 and a bound of -40 give 60. Without the bound the pen stays
    // level.
    downY = centerY + (PenDownBound != nullptr ? PenDownBound->LocalPosition().y : 0);
  }
  LightSet = FirstChildren(WorkingLightSet.Get(), MAX_DX_LIGHTS);
}

void GachaPrintingAnimView::Play(std::function<void()> onComplete) {
  // Looked up here and not in Initialize, because Print creates the prize only after the steps are
  // initialized.
  _charView = PrizePH != nullptr ? PrizePH->Object().GetComponentInChildren<CharUIView>(true) : nullptr;
  const float init = printDuration * initTimePerc;
  const float finalize = printDuration * finalizeTimePerc;
  // The strokes get what the two pen moves leave. With 4 seconds and shares of 0.25 each, the
  // phases last 1, 2 and 1 seconds, and 8 steps take 0.25 seconds each. `printSteps` must be above
  // zero, as it divides.
  const float extrude = printDuration - init - finalize;
  const float step = extrude / static_cast<float>(printSteps);
  PenDescent(init);
  // Every phase is timed from the start of Play, not from the end of the phase before, so a
  // missing pen or prize doesn't hold up the step's end.
  DelayedCalls::After(init, [this, step, extrude] { Strokes(step, extrude); }, this);
  DelayedCalls::After(init + extrude, [this, finalize] { PenReturn(finalize); }, this);
  DelayedCalls::After(printDuration, std::move(onComplete), this);
}

void GachaPrintingAnimView::PenDescent(float time) {
  Sounder::Fx().Play(Sounds::POSITIONING);
  DelayedCalls::After(time, [] { Sounder::Fx().Stop(Sounds::POSITIONING); }, this);
  if (Pen == nullptr) return;
  // Either down first and then sideways, or both at once. Both ways take `time` in all and end at
  // the left and down, where the strokes expect the pen.
  if (Morvane::Library::Math::GMath::ProbTrigger(0.5f)) {
    host::Sequence moves = Tweens().CreateSequence();
    moves.Append(Tweens().LocalMoveAxis(*Pen, host::Axis::Y, downY, (1 - HorPenPosTimePerc) * time));
    moves.Append(Tweens().LocalMoveAxis(*Pen, host::Axis::X, leftX, HorPenPosTimePerc * time));
  } else {
    Tweens().LocalMoveAxis(*Pen, host::Axis::Y, downY, time);
    Tweens().LocalMoveAxis(*Pen, host::Axis::X, leftX, time);
  }
}

void GachaPrintingAnimView::Strokes(float step, float extrude) {
  host::Ref<CharUIView> prize = _charView;
  // The reveal begins one stroke late and is shortened by that stroke, so it is complete just as
  // the strokes end: of 2 seconds with 0.25 per stroke, it waits 0.25 and runs 1.75.
  DelayedCalls::After(step, [this, prize, step, extrude] {
    if (!prize) return;
    prize->SetVisiblePerc(0);
    Tweens().Value(0.0f, 1.0f, extrude - step, [prize](float v) {
      if (prize) prize->SetVisiblePerc(v);
    }, this);
  }, this);
  for (int k = 0; k < BlinkCount(printSteps, step); ++k) {
    // Blinks go round the set as often as needed. The test for an empty set also keeps the
    // remainder from dividing by zero.
    host::SceneObject* light = LightSet.empty() ? nullptr : LightSet[static_cast<size_t>(k) % LightSet.size()].Get();
    DelayedCalls::After(static_cast<float>(k) * BLINK_DURATION, [this, light] { Blink(light, this); }, this);
  }
  if (PenPrintParticle != nullptr) {
    PenPrintParticle->Play();
    const float sprayed = particlePrintPerc * step * static_cast<float>(printSteps);
    DelayedCalls::After(sprayed, [spray = PenPrintParticle] {
      if (spray) spray->Stop();
    }, this);
  }
  Sounder::Fx().Play(Sounds::PRINTING);
  const std::vector<float> targets = StrokeTargets(printSteps, leftX, centerX, rightX);
  for (size_t i = 0; i < targets.size(); ++i) {
    const float target = targets[i];
    const bool last = i + 1 == targets.size();
    // The timer runs without a pen too, because the last stroke is also what stops the printing
    // sound.
    DelayedCalls::After(static_cast<float>(i) * step, [this, target, step, last] {
      if (Pen != nullptr) Tweens().LocalMoveAxis(*Pen, host::Axis::X, target, step);
      if (last) Sounder::Fx().Stop(Sounds::PRINTING);
    }, this);
  }
  if (Pen == nullptr) return;
  float rise = downY;
  // While the strokes swing sideways, the pen climbs by the character's height as scaled by the
  // holder: a body of 200 at scale 0.5 lifts it 100 above `downY`.
  if (_charView != nullptr && PrizePH != nullptr) rise += _charView->BodySize().y * PrizePH->GetTransform().LocalScale().y;
  Tweens().LocalMoveAxis(*Pen, host::Axis::Y, rise, extrude);
}

void GachaPrintingAnimView::PenReturn(float time) {
  Sounder::Fx().Play(Sounds::POSITIONING);
  if (Pen == nullptr) {
    Sounder::Fx().Stop(Sounds::POSITIONING);
    return;
  }
  // Only the height is restored, since the last stroke has already brought the pen to the centre.
  Tweens().LocalMoveAxis(*Pen, host::Axis::Y, centerY, time);
  DelayedCalls::After(time, [] { Sounder::Fx().Stop(Sounds::POSITIONING); }, this);
}

// ---- Grant -----------------------------------------------------------------------------

void GachaGrantingAnimView::OnCreate() { animator = GetComponent<host::ClipAnimator>(); }

float GachaGrantingAnimView::ExpectedSeconds() const {
  // The final stretch and the exit move start together, so only the longer one counts. Sounds,
  // particles and the new-prize label run alongside and add nothing.
  const float jump = PedestalDownTime + PedestalStayTime + PedestalUpTime + std::max(PrizeUpYScaleTime, prizeExitTime);
  return jump + flashTime + enterClipLength;
}

void GachaGrantingAnimView::SetMachineShown(bool shown) {
  for (host::UIImage* image : host::LiveTargets(printerSprites)) image->SetEnabled(shown);
  for (host::UIImage* image : host::LiveTargets(bodySprites)) image->SetEnabled(shown);
}

void GachaGrantingAnimView::Initialize() {
  std::vector<host::UIImage*> found;
  if (Pen != nullptr) Pen->Object().GetComponentsInChildren(found, true);
  printerSprites.assign(found.begin(), found.end());
  // Emptied between the two searches, so that the pen's images cannot end up among the body's.
  found.clear();
  if (MachineBody != nullptr) MachineBody->Object().GetComponentsInChildren(found, true);
  bodySprites.assign(found.begin(), found.end());
  // Undoes the hiding done by an earlier grant, which leaves these images disabled.
  SetMachineShown(true);
  if (prizeText != nullptr) prizeText->SetText("");
  if (newPrizeTextPH != nullptr) newPrizeTextPH->SetLocalScale(host::Vec3::Zero());
  if (flash != nullptr) flash->SetColor({1, 1, 1, 0});
  if (animator != nullptr) animator->SetEnabled(false);
}

void GachaGrantingAnimView::Play(std::function<void()> onComplete) {
  // Kept in a member because this step ends on an animation event, not on a timer;
  // GrantingAnimationCompletedNow calls it.
  _onAnimationCompleted = std::move(onComplete);
  // The prize comes from GachaMachineMonos and not from Print's argument, so the grant must be
  // recorded there before this step plays.
  prize = GachaMachineMonos::me()->LastGrantedPrize();
  pgSIG::GP().ChangeCharSkin.Fire(prize);
  Jump();
}

void GachaGrantingAnimView::PlayLater(float delay, host::ParticleSystem* particles) {
  host::Ref<host::ParticleSystem> played = particles;
  DelayedCalls::After(delay, [played] {
    if (played) played->Play();
  }, this);
}

void GachaGrantingAnimView::Jump() {
  // The jump needs both the holder and the pedestal; without either, the step goes straight to the
  // flash so that it can still finish.
  if (PrizePH == nullptr || Pedestal == nullptr) return Flash();
  // A pivot at the bottom middle makes the vertical squash and stretch work from the feet. It is
  // set before the start values are read.
  PrizePH->SetPivot({0.5f, 0});
  host::Transform& holder = PrizePH->GetTransform();
  const float P = Pedestal->LocalPosition().y;
  const float H = holder.LocalPosition().y;
  const float S = holder.LocalScale().y;
  restY = H;
  host::TweenService& tweens = Tweens();
  host::Sequence jump = tweens.CreateSequence();
  jump.AppendCallback([this] {
    DelayedCalls::After(delay4MollaSound, [] { Sounder::Fx().Play(Sounds::GACHINE_GOES_DOWN); }, this);
  });
  // Append opens a new stage and Join runs beside it. Pedestal and holder get the same offset,
  // time and ease, so the prize appears to stand on the pedestal while it sinks.
  jump.Append(tweens.LocalMoveAxis(*Pedestal, host::Axis::Y, P + PedestalDeltaY, PedestalDownTime).SetEase(PedestalDownEase));
  jump.Join(tweens.LocalMoveAxis(holder, host::Axis::Y, H + PedestalDeltaY, PedestalDownTime).SetEase(PedestalDownEase));
  jump.Join(tweens.ScaleAxis(holder, host::Axis::Y, S * PrizeDownYScale, PedestalDownTime));
  jump.AppendInterval(PedestalStayTime);
  jump.AppendCallback([this] { PlayLater(delay4MollaSound, startBoomEffect.Get()); });
  jump.Append(tweens.LocalMoveAxis(*Pedestal, host::Axis::Y, P, PedestalUpTime).SetEase(PedestalUpEase));
  jump.Join(tweens.LocalMoveAxis(holder, host::Axis::Y, H, PedestalUpTime).SetEase(PedestalUpEase));
  jump.AppendCallback([this] {
    if (!GachaMachineMonos::me()->LastGrantedPrizeAlreadyUnlocked()) PlayLater(delay4Confetti, confettiExplosionw.Get());
  });
  // All targets derive from the values read at the start, so factors don't compound: a scale of
  // 0.5 with a factor of 1.2 gives 0.6, whatever the squash was.
  jump.Append(tweens.ScaleAxis(holder, host::Axis::Y, S * PrizeUpYScale, PrizeUpYScaleTime));
  // `prizeExitY` is a position in itself, unlike the pedestal's offset, which is added to the
  // starting height.
  jump.Join(tweens.LocalMoveAxis(holder, host::Axis::Y, prizeExitY, prizeExitTime));
  jump.AppendCallback([this] { WinSound(); });
  jump.AppendCallback([this] { Flash(); });
}

void GachaGrantingAnimView::WinSound() {
  if (GachaMachineMonos::me()->LastGrantedPrizeAlreadyUnlocked()) {
    DelayedCalls::After(charWinAlreadyUnlockedSoundDelay, [] { Sounder::Fx().Play(Sounds::WIN_CHAR_A_UNLOCKED); }, this);
    return;
  }
  Sounder::Fx().Play(Sounds::WIN_CHAR_NEW);
  // Reached only for a newly won character; one already unlocked returned above with its own
  // sound.
  if (CharBij::HasCustomSound_Grow(prize)) {
    DelayedCalls::After(delay4GrowSoundWithNewChar, [] { pgSIG::GP().PlayRandomCharSound.Fire(RandomSound::CharGrow); }, this);
  }
}

void GachaGrantingAnimView::Flash() {
  // Run at the peak of the flash, when the overlay is at full alpha, so the change from machine to
  // prize text happens behind it.
  auto atFull = [this] {
    SetMachineShown(false);
    if (animator != nullptr) {
      animator->SetEnabled(true);
      animator->Play("GrantPrizeIdle");
    }
    if (prizeText != nullptr) prizeText->SetText(CharBij::GetCharGPName(prize));
    if (!GachaMachineMonos::me()->LastGrantedPrizeAlreadyUnlocked() && newPrizeTextPH != nullptr) {
      host::Sequence label = Tweens().CreateSequence();
      label.AppendInterval(newPrizeTextShowDelay);
      label.Append(Tweens().Scale(*newPrizeTextPH, 1.0f, scaleDuration));
      label.Append(Tweens().PunchScale(*newPrizeTextPH, {PunchScaleVect.x, PunchScaleVect.y, 0}, punchDur, punchVibrato,
                                       std::min(punchElast, 1.0f)));
    }
  };
  auto atEnd = [this] {
    // The prize comes back alone onto the pedestal, at full size.
    if (PrizePH != nullptr) {
      host::Transform& holder = PrizePH->GetTransform();
      // `restY` is the height Jump stored before moving the holder, so this brings the prize back
      // from its exit position.
      Tweens().LocalMoveAxis(holder, host::Axis::Y, restY, prizeEnterTime).SetEase(host::Ease::OutBack);
      Tweens().Scale(holder, host::Vec3::One(), prizeEnterTime);
    }
    // When the clip exists, its events drive the rest through OnAnimationEvent, and the step ends
    // only when the completion event arrives.
    if (animator != nullptr && animator->HasState("GrantPrizeEnter")) {
      animator->Play("GrantPrizeEnter");
    } else {
      // Without the enter clip its events come at once, in the clip's order.
      ActivateCharBottom();
      playNormalWincharUnlocked();
      GrantingAnimationCompletedNow();
    }
  };
  if (flash == nullptr) {
    atFull();
    return atEnd();
  }
  host::Ref<host::UIImage> image = flash;
  const float half = flashTime * 0.5f;
  host::Sequence sequence = Tweens().CreateSequence();
  // The tweens read and write through a handle, so an image destroyed during the flash yields a
  // default colour and ignores writes.
  auto get = [image] { return image ? image->GetColor() : host::Color{}; };
  auto set = [image](host::Color c) {
    if (image) image->SetColor(c);
  };
  // Each fade takes half of `flashTime`, which matches the single `flashTime` counted in
  // ExpectedSeconds.
  sequence.Append(Tweens().Fade(get, set, 1.0f, half, this));
  sequence.AppendCallback(atFull);
  sequence.Append(Tweens().Fade(get, set, 0.0f, half, this));
  sequence.AppendCallback(atEnd);
}

void GachaGrantingAnimView::OnAnimationEvent(std::string_view operation) {
  // These strings must match the event names in the clip exactly; any other name is ignored.
  if (operation == "ActivateCharBottom") ActivateCharBottom();
  if (operation == "playNormalWincharUnlocked") playNormalWincharUnlocked();
  if (operation == "HideMachine") HideMachine();
  if (operation == "GrantingAnimationCompletedNow") GrantingAnimationCompletedNow();
}

void GachaGrantingAnimView::ActivateCharBottom() {
  if (PrizePH == nullptr) return;
  // Switches back on what Print switched off while the character was being printed.
  if (auto* view = PrizePH->Object().GetComponentInChildren<CharUIView>(true)) view->SetBottomActive(true);
}

void GachaGrantingAnimView::playNormalWincharUnlocked() {
  if (GachaMachineMonos::me()->LastGrantedPrizeAlreadyUnlocked()) {
    DelayedCalls::After(charWinAlreadyUnlockedSoundDelay, [] { Sounder::Fx().Play(Sounds::WIN_CHAR_A_UNLOCKED); }, this);
  } else {
    Sounder::Fx().Play(Sounds::WIN_CHAR_NEW);
  }
}

void GachaGrantingAnimView::HideMachine() { SetMachineShown(false); }

void GachaGrantingAnimView::GrantingAnimationCompletedNow() {
  if (animator != nullptr) animator->SetEnabled(false);
  // The callback is emptied before it is called, so a repeated event does nothing, and a new one
  // stored during the call is not wiped.
  if (auto done = std::exchange(_onAnimationCompleted, nullptr)) done();
}
