#pragma once

#include "core/singletons/singo.h"
#include "registry/types/gp_state.h"
#include "registry/types/parking_info_to.h"
#include "host/math/vec3.h"
#include "host/scene/ref.h"

class CharCutterMonos;
class CharGrowerMonos;
class CharMovementManager;
class Char3D_EffectView;

// The character's root: starts and resets it, and runs every park with its consequences
// in a fixed order of signals. A listener that fails is logged and the park still
// completes, so the zones, the score and the statistics never see half a park.
class CharDirector : public Singo<CharDirector> {
 public:
  float punchScalePerc = 0.08f;
  float durationIn = 0.07f;
  float durationOut = 0.05f;
  host::Vec3 puchScaleVect{0.92f, 0.92f, 0.92f};
  host::Vec3 sifeBeforePuch{1, 1, 1};

  void Park() { ParkingConsequences(); }
  void StartMoving();
  void ResetChar();
  void InitializeCharDimension();
  bool IsCharMaxSize() const;
  float GetCharEdgeUp() const;
  float GetCharEdgeDown() const;
  bool IsPunching() const { return punchElapsed_ >= 0.0f; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void changeCharState(GPState state);
  ParkingInfoTO ParkingConsequences();
  void PerfectParkingOperations();
  void AnimCharOnTap();
  void TryInit3dEffect();
  float HalfLogicHeight() const;

  CharCutterMonos* Cutter();
  CharGrowerMonos* Grower();
  CharMovementManager* Movement();

  host::Ref<CharCutterMonos> charCutter_;
  host::Ref<CharGrowerMonos> charGrower_;
  host::Ref<CharMovementManager> movementManager_;
  host::Ref<Char3D_EffectView> effect3d_;
  float punchElapsed_ = -1.0f;  // time into the tap punch, negative when none runs
};
