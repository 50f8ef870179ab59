/*
 * Animates screen elements in or out by scaling them, row after row. _doAnim groups the elements
 * by row index, schedules one callback per row and adds a final step that runs the caller's
 * operations and reports the end to Waller. Each row goes through WaveRow to SingleRow, which
 * scales an element to vectMaxScale and then settles it at one or zero. The single-row calls enter
 * at WaveRow directly, without the row delays or the Waller reports. Elements meant to wave in
 * should first be put at zero scale with SetInitStateForAnim.
 */
#include "navigation/anim/general_waved_screen_anim.h"

#include <algorithm>
#include <map>

#include "foundation/waller/waller.h"
#include "host/engine/engine.h"
#include "host/scene/live_targets.h"
#include "host/tween/tween_service.h"

using Morvane::Library::Waller;

void GeneralWavedScreenAnim::OnCreate() {
  Singo<GeneralWavedScreenAnim>::OnCreate();
  // Both steps are worked out once here, so a later change to the durations does not move the row
  // starts.
  oneRowInDelayBetween = DurAnimIN1 + oneDelayAfterCompOUT_Soft;
  oneRowOutDelayBetween = DurAnimOUT1 + oneDelayAfterCompIN_Soft;
}

// Depends on higherRowIndex, which _doAnim sets for the wave being started, so it has to be called
// after that.
float GeneralWavedScreenAnim::getTotalAnimInDur() const {
  return DurAnimIN2 + DurAnimIN1 + oneRowInDelayBetween * static_cast<float>(higherRowIndex - 1);
}

float GeneralWavedScreenAnim::getTotalAnimOutDur() const {
  return DurAnimOUT2 + DurAnimOUT1 + oneRowOutDelayBetween * static_cast<float>(higherRowIndex - 1);
}

void GeneralWavedScreenAnim::DoAnimIn(int32_t animID, FinalOps finalOps, std::span<const WaveAnimComp> comps) {
  _doAnim(AnimType::IN, animID, std::move(finalOps), comps);
}

void GeneralWavedScreenAnim::DoAnimOut(int32_t animID, FinalOps finalOps, std::span<const WaveAnimComp> comps) {
  _doAnim(AnimType::OUT, animID, std::move(finalOps), comps);
}

void GeneralWavedScreenAnim::_doAnim(AnimType animType, int32_t animID, FinalOps finalOps,
                                     std::span<const WaveAnimComp> comps) {
  higherRowIndex = 0;
  for (const WaveAnimComp& comp : comps) higherRowIndex = std::max(higherRowIndex, comp.rowIndex);
  // Each row keeps its own element list, so a wave started while another still has rows
  // waiting cannot change what those rows animate. It holds them by handle: a row starts
  // later, and an element may be destroyed meanwhile.
  std::map<int32_t, std::vector<host::Ref<host::Transform>>> daMatrix;
  for (const WaveAnimComp& comp : comps) daMatrix[comp.rowIndex].push_back(comp.element);

  // An animID of -1 means the wave is not reported. Any other id gets its start here and its
  // matching end in finalStep, including when there is no tween service.
  if (animID != -1) Waller::AnimationStarted(animID);
  const bool in = animType == AnimType::IN;
  const float rowStep = in ? oneRowInDelayBetween : oneRowOutDelayBetween;
  // Kept in a local because the next wave overwrites higherRowIndex.
  const float finalAt = in ? getTotalAnimInDur() : getTotalAnimOutDur();
  const host::LifeHandle life = Life();
  // Captures no this, so the caller's operations and the Waller report do not depend on this
  // component still being alive.
  auto finalStep = [finalOps = std::move(finalOps), animID] {
    if (finalOps) finalOps();
    if (animID != -1) Waller::AnimationEnded(animID);
  };

  host::Engine* engine = host::Engine::TryCurrent();
  host::TweenService* tweens = engine != nullptr ? host::TweenService::TryOf(*engine) : nullptr;
  if (tweens == nullptr) {
    // Without a clock to wave on, the elements take their end state at once and the wave
    // still reports its end, so nothing waits for it for ever.
    for (const auto& [row, elements] : daMatrix) {
      for (host::Transform* element : host::LiveTargets(elements)) {
        element->SetLocalScale(in ? host::Vec3::One() : host::Vec3::Zero());
      }
    }
    finalStep();
    return;
  }
  host::Sequence sequence = tweens->CreateSequence();
  const int32_t rowCount = static_cast<int32_t>(daMatrix.size());
  // Rows must be numbered from 0 without gaps, because the loop counts map entries: rows 0, 1 and
  // 2 give a rowCount of 3 and start at zero, one and two times rowStep.
  for (int32_t row = 0; row < rowCount; ++row) {
    const auto found = daMatrix.find(row);
    if (found == daMatrix.end()) continue;
    sequence.InsertCallback(rowStep * static_cast<float>(row),
                            [this, life, in, elements = std::move(found->second)] {
                              // No completion is passed per row; the wave reports once, through
                              // finalStep.
                              if (life.Alive()) WaveRow(in, elements, nullptr);
                            });
  }
  // With only row 0 the total subtracts one row step, leaving the settle time less the soft delay.
  // That is negative when the delay is longer, hence the floor at zero.
  sequence.InsertCallback(std::max(finalAt, 0.0f), std::move(finalStep));
}

void GeneralWavedScreenAnim::DoAnimIn_SingleRow(std::span<host::Transform* const> GOs, const FinalOps& onCompleted) {
  WaveRow(true, GOs, onCompleted);
}

void GeneralWavedScreenAnim::DoAnimOut_SingleRow(std::span<host::Transform* const> GOs, const FinalOps& onCompleted) {
  WaveRow(false, GOs, onCompleted);
}

// A template because rows come either as raw pointers from the single-row calls or as handles from
// a scheduled wave.
template <class Elements>
void GeneralWavedScreenAnim::WaveRow(bool in, const Elements& elements, const FinalOps& onCompleted) {
  if (in) {
    SingleRow(elements, DurAnimIN1, DurAnimIN2, host::Vec3::One(), onCompleted);
  } else {
    SingleRow(elements, DurAnimOUT1, DurAnimOUT2, host::Vec3::Zero(), onCompleted);
  }
}

namespace {

// These two overloads let SingleRow read both element kinds as a plain pointer and use one null
// check.
host::Transform* Live(host::Transform* element) { return element; }
host::Transform* Live(const host::Ref<host::Transform>& element) { return element.Get(); }

}  // namespace

// A tween's completion never runs once its target is gone, so it may keep the element.
template <class Elements>
void GeneralWavedScreenAnim::SingleRow(const Elements& GOs, float riseTime, float settleTime, host::Vec3 settleScale,
                                       const FinalOps& onCompleted) {
  host::TweenService& tweens = host::TweenService::Current();
  for (const auto& each : GOs) {
    host::Transform* element = Live(each);
    if (element == nullptr) continue;
    // Each element gets its own copy of onCompleted, which runs when its rise ends and its
    // settling has just begun. Three live elements therefore call it three times, and an empty row
    // never does.
    tweens.Scale(*element, vectMaxScale, riseTime).OnComplete([element, settleTime, settleScale, onCompleted] {
      host::TweenService::Current().Scale(*element, settleScale, settleTime);
      if (onCompleted) onCompleted();
    });
  }
}

void GeneralWavedScreenAnim::SetInitStateForAnim(std::span<const WaveAnimComp> comps) {
  for (const WaveAnimComp& comp : comps) {
    if (comp.element != nullptr) comp.element->SetLocalScale(host::Vec3::Zero());
  }
}

void GeneralWavedScreenAnim::SetInitStateForAnim(std::span<host::Transform* const> GOs) {
  for (host::Transform* element : GOs) {
    if (element != nullptr) element->SetLocalScale(host::Vec3::Zero());
  }
}

// Sets the scale at which a wave in settles, for showing elements without animation.
void GeneralWavedScreenAnim::SetFinalStateForAnim(std::span<host::Transform* const> GOs) {
  for (host::Transform* element : GOs) {
    if (element != nullptr) element->SetLocalScale(host::Vec3::One());
  }
}
