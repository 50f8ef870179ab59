#pragma once

#include <vector>

#include "characters/selection/char_ui_view.h"
#include "host/math/color.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class SceneObject;
class UIImage;
}  // namespace host

namespace Kovra::Timex {
class WallClockView;
}

// The watch skin's clock stops while the character bursts after a lost game and picks
// the time up again once the burst is over.
class TheWatchCharClockView : public host::Component {
 public:
  host::Ref<Kovra::Timex::WallClockView> wallClockView;

  void DisableClockOnLose();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void enableWallClockView();
};

// Tints the watch's clock in a strip element like the rest of the element. The tint
// multiplies each picture's own colour, so the hands stay apart from the face.
class CharTheWatchView : public host::Component, public ICharUILookReceiver {
 public:
  host::Ref<host::SceneObject> ClockSprite;

  void SetAsLocked(const CharUIView& view) override { Tint(view.LockedOscurato); }
  void SetAsOpen(const CharUIView& view) override { Tint(view.OpenDefaultColor); }

 protected:
  void OnCreate() override { Grab(); }

 private:
  void Grab();
  void Tint(host::Color tint);

  struct WatchSprite {
    host::Ref<host::UIImage> image;
    host::Color own;
  };
  std::vector<WatchSprite> watchSprites;
};
