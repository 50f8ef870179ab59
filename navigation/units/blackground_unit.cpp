/*
 * Shows and hides an overlay by switching its scale, mesh and bridges at once, without animation,
 * so both callbacks run before Show or Hide returns.
 */
#include "navigation/units/blackground_unit.h"

void BlackgroundUnit::OnCreate() {
  CommonScreenUnit::OnCreate();
  TakeMesh();
}

void BlackgroundUnit::TakeMesh() {
  if (myMesh == nullptr) myMesh = GetComponentInChildren<host::MeshRenderer>(true);
}

void BlackgroundUnit::SetMeshOn(bool on) {
  if (myMesh != nullptr) myMesh->SetEnabled(on);
}

void BlackgroundUnit::SetInitialState() {
  TakeMesh();
  VisuLocalScale0();
  VisuOnSafe();
  SetMeshOn(false);
}

void BlackgroundUnit::Warmup(int32_t sortingLayer, int32_t sortingOrder) {
  if (myMesh != nullptr) {
    myMesh->SetSortingLayerId(sortingLayer);
    myMesh->SetSortingOrder(sortingOrder);
  }
  // Set even when there is no mesh, so Show does not repeat the warm-up.
  warmapped = true;
}

void BlackgroundUnit::Show(const OnCompleted& onCompleted, Animode) {
  if (!warmapped) defaultWarmup();
  VisuLocalScale1();
  SetMeshOn(true);
  EnableBridges();
  // Uses up the warm-up: the next Show without a new one takes the default layer and order.
  warmapped = false;
  onCompleted();
}

void BlackgroundUnit::Hide(const OnCompleted& onCompleted, Animode) {
  DisableBridges();
  VisuLocalScale0();
  SetMeshOn(false);
  onCompleted();
}
