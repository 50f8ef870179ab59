#pragma once

#include <cstdint>

#include "host/math/vec2.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class SceneObject;
class UIText;
class UIButton;
}  // namespace host

namespace platform {

// Draws the stand-ins' overlay (StandInOverlay) over the whole game: the sheet on a panel
// that takes every touch and the back key until its close button or the back key closes
// it, the notice on a strip for a few seconds, at the foot of the screen or, where buttons
// are there, at the lowest place clear of every button in sight.
class StandInOverlayView : public host::Component {
 public:
  static constexpr float kNoticeSeconds = 2.5f;

  host::Ref<host::SceneObject> sheet;
  host::Ref<host::UIText> title;
  host::Ref<host::UIText> body;
  host::Ref<host::UIButton> closeButton;
  host::Ref<host::SceneObject> notice;
  host::Ref<host::UIText> noticeText;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

 private:
  void OnClose();
  void Refresh();
  void PlaceNotice();

  uint64_t shownRevision_ = 0;
  uint64_t shownNotices_ = 0;
  float noticeLeft_ = 0.0f;
  host::Vec2 noticeFoot_;  // where the notice was built: its place when nothing is in the way
};

}  // namespace platform
