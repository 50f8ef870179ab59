/*
 * Prepares a unit on creation and offers the shared switches for its visual root and input
 * bridges. Creation resolves the root and the bridges, registers the unit with Juliet, and runs
 * the SetInitialState hook last, so an override of that hook can already use both. The visual
 * switches do nothing when the object has no child.
 */
#include "navigation/units/common_screen_unit.h"

#include <string>

#include "host/log/log.h"
#include "host/math/vec3.h"
#include "navigation/juliet.h"

void CommonScreenUnit::OnCreate() {
  if (ID().Value() == 0) host::Log::Warning("Attention, Unit not set.", Object().Name());
  myVisu = Object().ChildCount() > 0 ? &Object().Child(0) : nullptr;
  CollectBridges();
  Juliet::PushUnit(*this);
  SetInitialState();
}

void CommonScreenUnit::OnDestroy() { Juliet::ForgetUnit(*this); }

void CommonScreenUnit::CollectBridges() {
  allBridges.clear();
  bridges.clear();
  Object().GetComponentsInChildren<IBridge>(allBridges, true);
  const int32_t ownId = ID().Value();
  for (IBridge* bridge : allBridges) {
    const auto* owned = dynamic_cast<const IBridgeOwned*>(bridge);
    // A bridge without an owner counts as this unit's own. With ownId 7, a bridge owned by 9 stays
    // in allBridges but is not switched by this unit.
    if (owned == nullptr || owned->GetUnitOwner() == ownId) bridges.push_back(bridge);
  }
}

void CommonScreenUnit::CommonEnableBridges() {
  for (IBridge* bridge : bridges) bridge->EnableMe();
}

void CommonScreenUnit::CommonDisableBridges() {
  for (IBridge* bridge : bridges) bridge->DisableMe();
}

void CommonScreenUnit::VisuOn() {
  if (myVisu != nullptr) myVisu->SetActive(true);
}

void CommonScreenUnit::VisuOff() {
  if (myVisu != nullptr) myVisu->SetActive(false);
}

void CommonScreenUnit::VisuOnSafe() {
  if (myVisu != nullptr && !myVisu->ActiveSelf()) VisuOn();
}

void CommonScreenUnit::VisuOffSafe() {
  if (myVisu != nullptr && myVisu->ActiveSelf()) VisuOff();
}

void CommonScreenUnit::VisuLocalScale1() {
  if (myVisu != nullptr) myVisu->GetTransform().SetLocalScale(host::Vec3::One());
}

void CommonScreenUnit::VisuLocalScale0() {
  if (myVisu != nullptr) myVisu->GetTransform().SetLocalScale(host::Vec3::Zero());
}

void CommonScreenUnit::CheckForWarmup() const {
  if (!warmapped) {
    host::Log::Warning("Unit " + ID().ToString() + " must be warmupped before showing it. Please correct.");
  }
}
