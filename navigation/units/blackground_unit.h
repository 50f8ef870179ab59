#pragma once

#include <cstdint>

#include "host/render/mesh.h"
#include "host/scene/ref.h"
#include "navigation/units/common_screen_unit.h"

// The dimming behind popups, an overlay. A warm-up sets its drawing layer and order for
// one show; a show without one falls back to the popup layer.
class BlackgroundUnit : public CommonScreenUnit, public IWarmuppable<int32_t, int32_t> {
 public:
  static constexpr int32_t DefaultSortingLayer = -995258017;
  static constexpr int32_t DefaultSortingOrder = 1000;

  host::Ref<host::MeshRenderer> myMesh;

  IDUI ID() const override { return IDUI::Indies::Blackground; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override { CommonEnableBridges(); }
  void DisableBridges() override { CommonDisableBridges(); }
  void Warmup(int32_t sortingLayer, int32_t sortingOrder) override;
  void defaultWarmup() { Warmup(DefaultSortingLayer, DefaultSortingOrder); }

 protected:
  void OnCreate() override;
  void SetInitialState() override;

 private:
  void TakeMesh();
  void SetMeshOn(bool on);
};
