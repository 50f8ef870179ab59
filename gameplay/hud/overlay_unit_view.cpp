/*
 * Keeps an overlay registered with the navigator from creation to destruction and shows or hides
 * it through its scale alone. Show and Hide finish at once and call onCompleted before they
 * return. ExitLeavingLose and ComesBackWithLose work as a pair: the first notes what was in sight,
 * the second reads that note when the lose screen returns.
 */
#include "gameplay/hud/overlay_unit_view.h"

#include "host/scene/transform.h"
#include "navigation/juliet.h"

void OverlayUnitView::OnCreate() {
  Juliet::PushUnit(*this);
  Juliet::TransitionEvent().Add(host::Event<Transit>::Handler::Bind<&OverlayUnitView::OnTransit>(this));
}

void OverlayUnitView::OnDestroy() {
  Juliet::TransitionEvent().Remove(host::Event<Transit>::Handler::Bind<&OverlayUnitView::OnTransit>(this));
  Juliet::DepushUnit(*this);
}

void OverlayUnitView::Show(const OnCompleted& onCompleted, Animode) {
  SetShown(true);
  onCompleted();
}

void OverlayUnitView::Hide(const OnCompleted& onCompleted, Animode) {
  SetShown(false);
  onCompleted();
}

void OverlayUnitView::SetShown(bool shown) {
  const float s = shown ? 1.0f : 0.0f;
  GetTransform().SetLocalScale(host::Vec3(s, s, s));
}

bool OverlayUnitView::IsShown() const { return GetTransform().LocalScale().x > 0.0f; }

void OverlayUnitView::ExitLeavingLose() {
  // Noted before the exit, since the exit may hide the overlay and IsShown would then answer
  // false.
  shownWhenLoseLeft_ = IsShown();
  Juliet::ExitIndieUnit(id_);
}

bool OverlayUnitView::ComesBackWithLose(Transit transit) const {
  // From play the lose screen is new: what an earlier one showed does not count.
  return transit.next == IDUI::M::S4Lose && transit.current != IDUI::M::S2GP && shownWhenLoseLeft_;
}
