/*
 * Takes the view from its own object unless myView is already set.
 */
#include "gameplay/hud/gp_speed_shower_mediator.h"

#include "gameplay/hud/gp_speed_shower_view.h"
#include "host/scene/scene_object.h"

void GPSpeedShowerMediator::OnCreate() {
  if (!myView) myView = GetComponent<GPSpeedShowerView>();
  OnRegister();
}
