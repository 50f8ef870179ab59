#pragma once

#include <cstdint>

#include "registry/types/gp_state.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

class PathWalker;

// Starts, pauses, resumes and stops the walk on the game's state changes, at the start
// speed that the player's history earns.
class CharMovementManager : public host::Component {
 public:
  float TutorialInitVelocity = 6.3f;
  int32_t savedHighestTierUsedForP = 1;

  void StartMoving();
  void StopMoving();
  void PauseMoving();
  void ResumeMoving();
  void ResetMovement() { StopMoving(); }

  float calculateDynamicInitGameSpeed();
  // Stores a tier above the loaded one; the loaded value stays for this run.
  void saveTierIfNece(int32_t tier) const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void changeCharMovState(GPState state);
  PathWalker* Walker();

  host::Ref<PathWalker> pathWalker_;
};
