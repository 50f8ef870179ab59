#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/backend/backend_overlay.h"
#include "host/math/rect.h"
#include "host/math/vec2.h"
#include "platform/debug_panel/debug_panel.h"

struct ImGuiContext;

namespace platform {

// The developer panel on a desktop: the registry's entries drawn with Dear ImGui over the
// game's frame, one collapsing section per category, a button per action and a field per
// value. F1 opens and closes it (a phone build has no window to show it in). While it is
// open, a press on the panel and its release, and keys while the panel takes typing, go to
// the panel alone: the game never also sees that tap. Closed, it draws nothing and lets
// every event but its own key through.
class DebugPanelWindow : public host::BackendOverlay {
 public:
  explicit DebugPanelWindow(DebugPanel& panel);
  ~DebugPanelWindow() override;
  DebugPanelWindow(const DebugPanelWindow&) = delete;
  DebugPanelWindow& operator=(const DebugPanelWindow&) = delete;

  void Open() { open_ = true; }
  void Close();
  bool IsOpen() const { return open_; }

  // Where the last drawn frame put the panel, and the control of an entry, in window
  // coordinates; nothing when it was not drawn.
  std::optional<host::Rect> PanelRect() const { return panelRect_; }
  std::optional<host::Rect> EntryRect(const std::string& name) const;

  void OnAttach(SDL_Window* window, SDL_Renderer* renderer) override;
  void OnDetach() override;
  bool OnEvent(const SDL_Event& event) override;
  void OnDraw() override;

 private:
  bool OnMouse(const SDL_Event& event);
  bool OnKey(const SDL_Event& event);
  void FeedInput();
  void DrawEntries();
  void DrawValue(const DebugEntry& entry);

  DebugPanel& panel_;
  ImGuiContext* context_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool open_ = false;
  // The pointer as the window reported it: the platform back end of this library version
  // reads the live system state instead, which misses a press and release between frames.
  host::Vec2 mouse_{-1.0e9f, -1.0e9f};
  bool pressedSinceFrame_ = false;
  bool held_ = false;
  // A press that went to the panel: its release goes there too.
  bool mouseTaken_ = false;
  // Keys are held state in this library version too: a key pressed and released between
  // two frames is held for one frame, so a quick Enter still commits a field.
  std::vector<int> keysPressedSinceFrame_;
  std::vector<int> keysToRelease_;
  std::vector<int> keysReleasing_;
  std::optional<host::Rect> panelRect_;
  std::map<std::string, host::Rect> entryRects_;
};

}  // namespace platform
