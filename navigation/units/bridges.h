/*
 * Declares components that let a unit switch its input elements on and off through one interface.
 * The plain variants do the switching, and the owned ones add the number of the unit they belong
 * to.
 */
#pragma once

#include <cstdint>

#include "host/scene/ref.h"
#include "host/scene/scene_object.h"
#include "host/scene/component.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "navigation/units/i_bridge.h"

// Switches the button on its own object: its interactable flag.
class BridgeButton : public host::Component, public IBridge {
 public:
  host::Ref<host::UIButton> myButton;

  void EnableMe() override;
  void DisableMe() override;

 protected:
  // Overwrites whatever was assigned to myButton earlier with the button found on this object.
  void OnCreate() override { myButton = GetComponent<host::UIButton>(); }

 private:
  bool Grab();
};

class BridgeButtonOwned : public BridgeButton, public IBridgeOwned {
 public:
  int32_t UnitOwner = 0;

  // Forwards to the plain button, so owning changes who is switched, not how.
  void EnableMe() override { BridgeButton::EnableMe(); }
  void DisableMe() override { BridgeButton::DisableMe(); }
  int32_t GetUnitOwner() const override { return UnitOwner; }
};

// Switches the image on its own object: whether it catches touches.
class BridgeImage : public host::Component, public IBridge {
 public:
  host::Ref<host::UIImage> myImage;

  void EnableMe() override;
  void DisableMe() override;

 protected:
  // The only lookup of the image: unlike the button, EnableMe and DisableMe do not retry and skip
  // an empty reference silently.
  void OnCreate() override { myImage = GetComponent<host::UIImage>(); }
};

class BridgeImageOwned : public BridgeImage, public IBridgeOwned {
 public:
  int32_t UnitOwner = 0;

  void EnableMe() override { BridgeImage::EnableMe(); }
  void DisableMe() override { BridgeImage::DisableMe(); }
  int32_t GetUnitOwner() const override { return UnitOwner; }
};
