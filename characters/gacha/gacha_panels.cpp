/*
 * Moves the gacha screen's overlay panels in and out: the popping ones by scale, the continue
 * panel by sliding between two heights read at creation. Each overlay registers itself with Juliet
 * in OnCreate and is forgotten again in OnDestroy. Show and Hide report through onCompleted, at
 * once when the mode is not MultiFrame. The remaining views write the machine's price and place
 * the "new character" label according to the machine's last grant.
 */
#include "characters/gacha/gacha_panels.h"

#include <memory>
#include <utility>

#include "characters/gacha/gacha_machine_monos.h"
#include "foundation/text/cached_stringed_ints.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/ui_text.h"
#include "navigation/anim/general_waved_screen_anim.h"
#include "navigation/juliet.h"

namespace {

host::TweenService& Tweens() { return host::TweenService::Current(); }

// Pops the panel in (or out) and calls back once, also when there is no wave to run it.
void Pop(host::Transform& panel, bool in, const OnCompleted& onCompleted) {
  host::Transform* panels[] = {&panel};
  GeneralWavedScreenAnim* wave = GeneralWavedScreenAnim::me();
  if (wave == nullptr) {
    panel.SetLocalScale(in ? host::Vec3::One() : host::Vec3::Zero());
    return onCompleted();
  }
  if (in) {
    wave->DoAnimIn_SingleRow(panels, onCompleted);
  } else {
    wave->DoAnimOut_SingleRow(panels, onCompleted);
  }
}

}  // namespace

host::Transform& GachaPanelBase::Panel() { return Object().GetTransform(); }

void GachaPanelBase::OnDestroy() { Juliet::ForgetUnit(*this); }

void GachaPoppingPanel::Show(const OnCompleted& onCompleted, Animode animode) {
  // Tweens still running on the panel are completed first, so an earlier pop does not go on
  // writing the scale that this call sets.
  Tweens().CompleteAll(Panel());
  if (animode == Animode::MultiFrame) return Pop(Panel(), true, onCompleted);
  Panel().SetLocalScale(host::Vec3::One());
  onCompleted();
}

void GachaPoppingPanel::Hide(const OnCompleted& onCompleted, Animode animode) {
  Tweens().CompleteAll(Panel());
  if (animode == Animode::MultiFrame) return Pop(Panel(), false, onCompleted);
  Panel().SetLocalScale(host::Vec3::Zero());
  onCompleted();
}

void Gacha_UI_SUP_View::OnCreate() { Juliet::PushUnit(*this); }
void Gacha_UI_INF_PrePrizeView::OnCreate() { Juliet::JulietPush(*this); }

void Gacha_UI_INF_View::OnCreate() {
  // The heights are read once, so moving a marker later changes nothing, and a missing marker
  // leaves its height at 0. They are used as the panel's own local y, so the markers must share
  // its local space.
  if (upBound != nullptr) upY = upBound->LocalPosition().y;
  if (downBound != nullptr) downY = downBound->LocalPosition().y;
  Juliet::JulietPush(*this);
}

void GachaUiInfPostPrizePlayView::MoveTo(float y, float duration, host::Ease ease, const OnCompleted& onCompleted) {
  Tweens().CompleteAll(Panel());
  // The callback sits in a shared cell that the kill handler empties before calling it, so it runs
  // at most once. Hanging it on the kill lets a slide that is cut short still report to its
  // caller.
  auto done = std::make_shared<OnCompleted>(onCompleted);
  Tweens().LocalMoveAxis(Panel(), host::Axis::Y, y, duration).SetEase(ease).OnKill([done] {
    if (auto call = std::exchange(*done, nullptr)) call();
  });
}

void GachaUiInfPostPrizePlayView::Show(const OnCompleted& onCompleted, Animode animode) {
  if (animode == Animode::MultiFrame) return MoveTo(upY, inDuration, inEase, onCompleted);
  Tweens().CompleteAll(Panel());
  // Only y jumps to the bound; x and z keep what the scene gave them.
  const host::Vec3 at = Panel().LocalPosition();
  Panel().SetLocalPosition({at.x, upY, at.z});
  onCompleted();
}

void GachaUiInfPostPrizePlayView::Hide(const OnCompleted& onCompleted, Animode animode) {
  if (animode == Animode::MultiFrame) return MoveTo(downY, outDuration, outEase, onCompleted);
  Tweens().CompleteAll(Panel());
  const host::Vec3 at = Panel().LocalPosition();
  Panel().SetLocalPosition({at.x, downY, at.z});
  onCompleted();
}

void GachaUiInfPostPrizeShareView::Show(const OnCompleted& onCompleted, Animode animode) {
  if (animode == Animode::MultiFrame) return Pop(Panel(), true, onCompleted);
  Panel().SetLocalScale(host::Vec3::One());
  onCompleted();
}

void GachaUiInfPostPrizeShareView::Hide(const OnCompleted& onCompleted, Animode animode) {
  if (animode == Animode::MultiFrame) return Pop(Panel(), false, onCompleted);
  Panel().SetLocalScale(host::Vec3::Zero());
  onCompleted();
}

void GachaPriceSetterView::OnCreate() {
  if (auto* text = GetComponent<host::UIText>()) {
    text->SetText(CachedStringedInts::ToStringFast(static_cast<int32_t>(GachaMachineMonos::PrizePrice)));
  }
}

void NewCharText::OnCreate() { TextMesh = GetComponent<host::UIText>(); }

void GachaPostUIInfView::ShowUIInf() { Tweens().LocalMoveAxis(GetTransform(), host::Axis::Y, yPosShown, inDuration); }

void GachaPostUIInfView::HideUIInf() { Tweens().LocalMoveAxis(GetTransform(), host::Axis::Y, yPosHided, outDuration); }

void NewCharTextMonom::setPosition() {
  host::Transform& label = GetTransform();
  // A repeat prize hides the label by zero scale and saves nothing, which is why resetPosition
  // tests the same flag.
  if (GachaMachineMonos::me()->LastGrantedPrizeAlreadyUnlocked()) {
    label.SetLocalScale(host::Vec3::Zero());
    return;
  }
  // The placement is saved before it is overwritten. Calls must alternate with resetPosition,
  // since a second one in a row would save the moved placement as the original.
  lastLocation = label.LocalPosition();
  lastScale = label.LocalScale();
  label.SetLocalPosition(TextPosition);
  label.SetLocalScale(TextScale);
}

void NewCharTextMonom::resetPosition() {
  // The flag must not change between the two calls, or this would restore values that setPosition
  // never saved for this prize.
  if (GachaMachineMonos::me()->LastGrantedPrizeAlreadyUnlocked()) return;
  GetTransform().SetLocalPosition(lastLocation);
  GetTransform().SetLocalScale(lastScale);
}
