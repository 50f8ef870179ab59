#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/singletons/singo.h"
#include "host/math/vec3.h"
#include "host/scene/ref.h"
#include "host/scene/transform.h"

// One element of a row-by-row wave; rows are numbered from 0 without gaps.
struct WaveAnimComp {
  host::Ref<host::Transform> element;
  int32_t rowIndex = 0;

  WaveAnimComp() = default;
  WaveAnimComp(host::Transform* ele, int32_t index) : element(ele), rowIndex(index) {}
};

// Pops a screen's elements in or out row by row: each element rises past its size, then
// settles at 1 (in) or shrinks to 0 (out); row k starts k row steps after the first.
// The final call comes one row step before the last row has settled.
class GeneralWavedScreenAnim : public Singo<GeneralWavedScreenAnim> {
 public:
  enum class AnimType : int32_t { IN = 0, OUT = 1 };
  using FinalOps = std::function<void()>;

  host::Vec3 vectMaxScale{1.1f, 1.1f, 1.1f};
  float DurAnimIN1 = 0.08f;
  float DurAnimIN2 = 0.08f;
  float oneDelayAfterCompOUT_Soft = 0.01f;
  float DurAnimOUT1 = 0.08f;
  float DurAnimOUT2 = 0.08f;
  float oneDelayAfterCompIN_Soft = 0.01f;

  void DoAnimIn(int32_t animID, FinalOps finalOps, std::span<const WaveAnimComp> comps);
  void DoAnimIn(FinalOps finalOps, std::span<const WaveAnimComp> comps) { DoAnimIn(-1, std::move(finalOps), comps); }
  void DoAnimOut(int32_t animID, FinalOps finalOps, std::span<const WaveAnimComp> comps);
  void DoAnimOut(FinalOps finalOps, std::span<const WaveAnimComp> comps) { DoAnimOut(-1, std::move(finalOps), comps); }

  void DoAnimIn_SingleRow(std::span<host::Transform* const> GOs, const FinalOps& onCompleted = nullptr);
  void DoAnimOut_SingleRow(std::span<host::Transform* const> GOs, const FinalOps& onCompleted = nullptr);

  static void SetInitStateForAnim(std::span<const WaveAnimComp> comps);
  static void SetInitStateForAnim(std::span<host::Transform* const> GOs);
  static void SetFinalStateForAnim(std::span<host::Transform* const> GOs);

  float getTotalAnimInDur() const;
  float getTotalAnimOutDur() const;

 protected:
  void OnCreate() override;

 private:
  void _doAnim(AnimType animType, int32_t animID, FinalOps finalOps, std::span<const WaveAnimComp> comps);
  // One row rising and settling; its elements are plain pointers or handles.
  template <class Elements>
  void WaveRow(bool in, const Elements& elements, const FinalOps& onCompleted);
  template <class Elements>
  void SingleRow(const Elements& GOs, float riseTime, float settleTime, host::Vec3 settleScale,
                 const FinalOps& onCompleted);

  float oneRowInDelayBetween = 0.09f;
  float oneRowOutDelayBetween = 0.09f;
  int32_t higherRowIndex = 0;
};
