#pragma once

#include <span>
#include <vector>

#include "host/engine/engine.h"
#include "host/input/input_injector.h"
#include "host/input/touch.h"

namespace host {

// The touches and the back key of the current frame, for one engine. It runs in the
// input phase: it turns what was injected since the previous frame into this frame's
// state. Each finger changes phase at most once per frame, so a press and a release that
// arrive together are seen over two frames instead of a release being lost; moves within
// a frame are merged. Touches that ended are listed for the frame they ended in. The
// mouse is also read as itself: where its pointer is, which buttons are held (a press
// and a release in one frame are seen over two, like a finger's) and how far the wheel
// turned this frame.
class Input : public FrameService {
 public:
  explicit Input(Engine& engine);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The input of the given engine, or of the current one; nullptr when none was made.
  static Input* Of(const Engine& engine);
  static Input* TryCurrent();

  InputInjector& Injector() { return injector_; }

  std::span<const Touch> Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* FindTouch(int fingerId) const;
  // Any finger went down this frame; the first one that did, in arrival order.
  bool TouchBeganThisFrame() const { return FirstBeganTouch() != nullptr; }
  const Touch* FirstBeganTouch() const;
  // A finger is on the screen (touching or just lifted this frame does not count).
  bool AnyTouchHeld() const;
  bool BackPressedThisFrame() const { return backPressed_; }
  Vec2 PointerPosition() const { return pointerPosition_; }
  bool MouseButtonHeld(InputInjector::MouseButton button) const { return (buttonsHeld_ & Bit(button)) != 0; }
  Vec2 ScrollDelta() const { return scrollDelta_; }
  // While something drawn over the whole game takes the back key (a video playing), the
  // key's presses are dropped: what lies beneath never hears them.
  void SetBackKeyTaken(bool taken) { backKeyTaken_ = taken; }
  // The back key was pressed this frame while taken: for what took it (a sheet it closes).
  bool TakenBackPressedThisFrame() const { return takenBackPressed_; }

  void Tick(FramePhase phase) override;

 private:
  Touch* Find(int fingerId);
  // False when the event has to wait for a later frame.
  bool Apply(const InputInjector::Event& event);
  bool IsHeldBack(int fingerId) const;
  void TickPointer();
  static unsigned Bit(InputInjector::MouseButton button) { return 1u << static_cast<unsigned>(button); }

  Engine& engine_;
  InputInjector injector_;
  std::vector<Touch> touches_;
  std::vector<InputInjector::Event> deferred_;
  std::vector<int> heldBackFingers_;
  bool backPressed_ = false;
  std::vector<InputInjector::PointerEvent> deferredPointer_;
  Vec2 pointerPosition_;
  unsigned buttonsHeld_ = 0;
  Vec2 scrollDelta_;
  bool backKeyTaken_ = false;
  bool takenBackPressed_ = false;
};

}  // namespace host
