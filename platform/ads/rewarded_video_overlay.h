#pragma once

#include <cstdint>

#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class SceneObject;
class UIText;
class UIButton;
}  // namespace host

namespace platform {

class DesktopRewardedVideoService;

// The desktop stand-in's video on screen: a full-screen panel over everything while a
// video plays, with the seconds left and a close button that ends it early, without its
// reward. The panel takes every touch, as a phone's video does. It shows where a window
// draws the game; a headless run only waits the video out, unless told to show it.
class RewardedVideoOverlayView : public host::Component {
 public:
  static inline bool shown = false;

  DesktopRewardedVideoService* service = nullptr;
  host::Ref<host::SceneObject> panel;
  host::Ref<host::UIText> countdown;
  host::Ref<host::UIButton> closeButton;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

 private:
  void OnClose();

  // The whole second the countdown text shows; the text is rebuilt only when it changes,
  // so the frames in between allocate nothing. -1 when no video is shown.
  int32_t shownSecond_ = -1;
};

}  // namespace platform
