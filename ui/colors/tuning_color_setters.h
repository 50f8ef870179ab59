#pragma once

#include "foundation/scene/render_behaviours.h"
#include "host/inject/context.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_renderer.h"
#include "host/scene/ref.h"
#include "host/schedule/scheduler.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "navigation/anim/button_blinker.h"
#include "ui/colors/color_category.h"
#include "registry/types/colors_to.h"
#include "registry/types/i_tuning_color_setter.h"
#include "ui/colors/i_tuning_color_to.h"

// The base of the palette's setters: registers a frame after each enabling (so the
// manager exists by then) and leaves at once at each disabling, so a disabled or
// destroyed setter is never painted.
class TuningColorSetterView : public host::inject::View, public ITuningColorSetter {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  host::ScheduledCall _register;
};

class ImageTuningColorSetterView : public TuningColorSetterView {
 public:
  ::ColorCategory ColorCategory = ::ColorCategory::GenericText;
  host::Ref<host::UIImage> myImage;
  void SetTunedColor(const ITuningColorTO& tunedColors) override;

 protected:
  void OnCreate() override;
};

// Paints the UI text and the world text of its object, whichever are there.
class TextTuningColorSetterView : public TuningColorSetterView {
 public:
  ::ColorCategory ColorCategory = ::ColorCategory::GenericText;
  host::Ref<host::UIText> myText;
  host::Ref<host::TextRenderer> textMesh;
  void SetTunedColor(const ITuningColorTO& tunedColors) override;

 protected:
  void OnCreate() override;
};

class WorldTextTuningColorSetterView : public TuningColorSetterView {
 public:
  ::ColorCategory ColorCategory = ::ColorCategory::GenericText;
  host::Ref<host::TextRenderer> _text;
  void SetTunedColor(const ITuningColorTO& tunedColors) override;

 protected:
  void OnCreate() override;
};

class SpriteTuningColorSetterView : public TuningColorSetterView {
 public:
  ::ColorCategory ColorCategory = ::ColorCategory::GenericText;
  host::Ref<host::SpriteRenderer> mySprite;
  void SetTunedColor(const ITuningColorTO& tunedColors) override;

 protected:
  void OnCreate() override;
};

// Restarts its sprite blinker from the first colour at every painting.
class SpriteBlinkerTuningColorSetterView : public TuningColorSetterView {
 public:
  host::Ref<SpriteBlinker> _blinker;
  void SetTunedColor(const ITuningColorTO& tunedColors) override;

 protected:
  void OnCreate() override;
};

// Gives its button blinker the offer rows' two blink states.
class ButtonBlinkerTuningColorSetterView : public TuningColorSetterView {
 public:
  host::Ref<ButtonBlinker> _buttonBlinker;
  void SetTunedColor(const ITuningColorTO& tunedColors) override;

 protected:
  void OnCreate() override;
};

// Registers like the others; what it should colour is not settled, so it paints nothing.
class BackgroundTuningColorSetterView : public TuningColorSetterView {
 public:
  void SetTunedColor(const ITuningColorTO&) override {}
};

// The shockwave rings' setter: registered from creation to destruction, so rings kept
// disabled in their pool are repainted too.
class ShockwaveColorTuningSetter : public host::inject::View, public ITuningColorSetter {
 public:
  ::ColorCategory ColorCategory = ::ColorCategory::PlatformContorno;
  host::Ref<host::SpriteRenderer> mySprite;
  void SetTunedColor(const ITuningColorTO& tunedColors) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

// Hands one id-keyed colour set to the effect views on its object and active children.
class NeededColorsSenderView : public host::inject::View {
 public:
  void SendNeededColors();
  virtual const IColorsTO& GetColors() = 0;

 protected:
  void OnCreate() override;

 private:
  std::vector<IColorNeeder*> colorNeeders;
};
