#pragma once

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace host {

// Something drawn over the game's frame on the back end's own renderer, with the first
// say on the window's events: a developer tool, say. Main thread only.
class BackendOverlay {
 public:
  virtual ~BackendOverlay() = default;
  // The back end's window (none offscreen) and renderer, until OnDetach.
  virtual void OnAttach(SDL_Window* window, SDL_Renderer* renderer) = 0;
  // Before the renderer goes, or when the back end takes another overlay.
  virtual void OnDetach() = 0;
  // Every window event, before the game sees it; true keeps it from the game.
  virtual bool OnEvent(const SDL_Event& event) = 0;
  // After the game's frame has been drawn, before it is shown.
  virtual void OnDraw() = 0;
};

}  // namespace host
