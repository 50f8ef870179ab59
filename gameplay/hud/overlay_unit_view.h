#pragma once

#include "host/scene/component.h"
#include "navigation/i_unit.h"
#include "navigation/transit.h"

// An overlay of the navigator that a view is: registered by its id while it lives, shown
// at scale 1 and hidden at scale 0, its bridges nothing. Subclasses hear every step of a
// screen change through OnTransit.
class OverlayUnitView : public host::Component, public IUnit {
 public:
  explicit OverlayUnitView(IDUI id) : id_(id) {}

  IDUI ID() const override { return id_; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override {}
  void DisableBridges() override {}
  bool IsShown() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  virtual void OnTransit(Transit transit) = 0;
  void SetShown(bool shown);
  // The lose screen's overlays leave with it, but a player who comes back to it from a
  // screen over it (the gift, the gacha) finds what it showed: leaving notes whether this
  // overlay was in sight, and the return to the lose screen brings it back then.
  void ExitLeavingLose();
  bool ComesBackWithLose(Transit transit) const;

 private:
  IDUI id_;
  bool shownWhenLoseLeft_ = false;
};
