/*
 * Runs a private ImGui context as an overlay on the game's renderer. Events arrive between frames
 * and are stored or passed to the back end, with the return value telling whether the panel keeps
 * them. OnDraw then feeds the stored input, builds the widgets from the registry and renders them.
 * The rectangles recorded while drawing decide which later presses hit the panel, and a chosen
 * action or edit runs only after the frame is rendered or its window ended, by name through the
 * registry.
 */
#include "platform/debug_panel/debug_panel_window.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <utility>

namespace platform {

namespace {

constexpr SDL_Keycode kToggleKey = SDLK_F1;
// Used as the frame time when there is no window, because the SDL back end that would measure it
// is then not started.
constexpr float kOffscreenFrameSeconds = 1.0f / 60.0f;

// Makes the panel's context current for one call and puts back whatever was current, so
// another ImGui user of the process is not disturbed.
class ContextScope {
 public:
  explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(context);
  }
  ~ContextScope() { ImGui::SetCurrentContext(previous_); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  ImGuiContext* previous_;
};

host::Rect LastItemRect() {
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  return host::Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

}  // namespace

DebugPanelWindow::DebugPanelWindow(DebugPanel& panel) : panel_(panel) {}

DebugPanelWindow::~DebugPanelWindow() { OnDetach(); }

// Leaves mouseTaken_ set on purpose: a press the panel took still has its release to come, and
// OnEvent checks for that before it checks whether the panel is open.
void DebugPanelWindow::Close() {
  open_ = false;
  pressedSinceFrame_ = false;
  held_ = false;
  panelRect_.reset();
  entryRects_.clear();
}

std::optional<host::Rect> DebugPanelWindow::EntryRect(const std::string& name) const {
  const auto found = entryRects_.find(name);
  if (found == entryRects_.end()) return std::nullopt;
  return found->second;
}

void DebugPanelWindow::OnAttach(SDL_Window* window, SDL_Renderer* renderer) {
  // Attaching again first tears down the old context, so two are never held.
  OnDetach();
  if (renderer == nullptr) return;
  window_ = window;
  renderer_ = renderer;
  context_ = ImGui::CreateContext();
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the panel leaves no file behind
  ImGui::StyleColorsDark();
  // The window may be null for offscreen drawing. Each later use of the SDL back end repeats this
  // check, since it was not initialised in that case.
  if (window_ != nullptr) ImGui_ImplSDL2_InitForSDLRenderer(window_);
  ImGui_ImplSDLRenderer_Init(renderer_);
}

void DebugPanelWindow::OnDetach() {
  if (context_ == nullptr) return;
  {
    // The inner block puts the earlier context back before this one is destroyed. Both back ends
    // must shut down while their own context is current.
    ContextScope scope(context_);
    ImGui_ImplSDLRenderer_Shutdown();
    if (window_ != nullptr) ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext(context_);
  context_ = nullptr;
  window_ = nullptr;
  renderer_ = nullptr;
  // Close does not reset this one, so detaching has to.
  mouseTaken_ = false;
  keysPressedSinceFrame_.clear();
  keysToRelease_.clear();
  keysReleasing_.clear();
  Close();
}

bool DebugPanelWindow::OnEvent(const SDL_Event& event) {
  if (context_ == nullptr) return false;
  // Both the press and the release of the toggle key are kept from the game. Repeats are ignored,
  // or holding the key would flip the panel open and shut.
  if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == kToggleKey) {
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
      if (open_) {
        Close();
      } else {
        Open();
      }
    }
    return true;
  }
  // A press the panel took keeps its release even when the panel was closed meanwhile.
  if (event.type == SDL_MOUSEBUTTONUP && mouseTaken_) return OnMouse(event);
  if (!open_) return false;
  ContextScope scope(context_);
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return OnMouse(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return OnKey(event);
    case SDL_TEXTINPUT:
      if (window_ != nullptr) ImGui_ImplSDL2_ProcessEvent(&event);
      // Typed text is kept from the game only while a text field is active.
      return ImGui::GetIO().WantTextInput;
    case SDL_WINDOWEVENT:
      if (window_ != nullptr) ImGui_ImplSDL2_ProcessEvent(&event);
      return false;  // the game follows the focus too
    default:
      return false;
  }
}

bool DebugPanelWindow::OnMouse(const SDL_Event& event) {
  const auto overPanel = [this](host::Vec2 point) { return panelRect_ && panelRect_->Contains(point); };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      mouse_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      // Plain movement goes on to the game even over the panel; only a drag that began on the
      // panel is withheld.
      return mouseTaken_;
    case SDL_MOUSEBUTTONDOWN: {
      const host::Vec2 point{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      // The rectangle comes from the last drawn frame, so between opening and the first draw a
      // press still goes to the game.
      if (!overPanel(point)) return false;
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      mouse_ = point;
      pressedSinceFrame_ = true;
      held_ = true;
      mouseTaken_ = true;
      return true;
    }
    case SDL_MOUSEBUTTONUP:
      if (!mouseTaken_) return false;
      // While a left press is held by the panel, releases of other buttons are swallowed without
      // ending it.
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      mouse_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      held_ = false;
      mouseTaken_ = false;
      return true;
    case SDL_MOUSEWHEEL:
      // The wheel is tested against the last stored pointer position, as this code takes none from
      // the wheel event.
      if (!overPanel(mouse_)) return false;
      ImGui::GetIO().MouseWheel += static_cast<float>(event.wheel.y);
      ImGui::GetIO().MouseWheelH += static_cast<float>(event.wheel.x);
      return true;
    default:
      return false;
  }
}

bool DebugPanelWindow::OnKey(const SDL_Event& event) {
  const int key = event.key.keysym.scancode;
  const bool quick = std::find(keysPressedSinceFrame_.begin(), keysPressedSinceFrame_.end(), key) !=
                     keysPressedSinceFrame_.end();
  // A release that follows its press within the same frame is queued instead of being passed on,
  // because the library would otherwise see the key as never down.
  if (event.type == SDL_KEYUP && quick) {
    keysToRelease_.push_back(key);
  } else {
    if (window_ != nullptr) ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_KEYDOWN) keysPressedSinceFrame_.push_back(key);
  }
  return ImGui::GetIO().WantCaptureKeyboard;
}

void DebugPanelWindow::FeedInput() {
  ImGuiIO& io = ImGui::GetIO();
  // Order matters here. If Enter goes down and up before frame 1, its release waits in
  // keysToRelease_; frame 1 moves it to keysReleasing_ with the key still down, and frame 2 clears
  // the key in this loop.
  for (const int key : keysReleasing_) {
    if (key >= 0 && key < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[key] = false;
  }
  keysReleasing_ = std::move(keysToRelease_);
  keysToRelease_.clear();
  keysPressedSinceFrame_.clear();

  // Overwrites the pointer state set by the SDL back end, so this must run after that back end's
  // new-frame call and before ImGui::NewFrame.
  io.MousePos = ImVec2(mouse_.x, mouse_.y);
  // A press and its release between two frames still count as a click.
  io.MouseDown[0] = pressedSinceFrame_ || held_;
  io.MouseDown[1] = false;
  io.MouseDown[2] = false;
  pressedSinceFrame_ = false;
}

void DebugPanelWindow::OnDraw() {
  if (!open_ || context_ == nullptr) return;
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  ImGui_ImplSDLRenderer_NewFrame();
  if (window_ != nullptr) {
    ImGui_ImplSDL2_NewFrame();
  } else {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = kOffscreenFrameSeconds;
  }
  FeedInput();
  ImGui::NewFrame();
  DrawEntries();
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void DebugPanelWindow::DrawEntries() {
  // Run after the frame is built: an entry may register entries, which moves them all.
  std::function<void()> chosen;
  // Rebuilt each frame, so entries in folded sections, or in a collapsed panel, have no rectangle.
  entryRects_.clear();
  ImGui::SetNextWindowPos(ImVec2(16.0f, 16.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(380.0f, 540.0f), ImGuiCond_FirstUseEver);
  bool keepOpen = true;
  if (ImGui::Begin("Debug Panel", &keepOpen)) {
    const std::string* category = nullptr;
    bool sectionOpen = false;
    for (const DebugEntry* entry : panel_.Entries()) {
      // Entries are listed grouped by category, so a change of category is enough to start a new
      // header. The pointer refers into the registry, which therefore must not change during this
      // loop.
      if (category == nullptr || *category != entry->category) {
        category = &entry->category;
        sectionOpen = ImGui::CollapsingHeader(category->c_str(), ImGuiTreeNodeFlags_DefaultOpen);
      }
      if (!sectionOpen) continue;
      if (entry->IsAction()) {
        if (ImGui::Button(entry->name.c_str())) chosen = [this, name = entry->name] { panel_.Invoke(name); };
      } else {
        // The widgets edit this copy, and the registry changes only through SetValue after the
        // frame.
        DebugValue value = entry->get();
        if (entry->set == nullptr) ImGui::BeginDisabled();
        bool changed = false;
        if (auto* flag = std::get_if<bool>(&value)) {
          changed = ImGui::Checkbox(entry->name.c_str(), flag);
        } else if (auto* whole = std::get_if<int>(&value)) {
          // Typing reports a change only on Enter, so half-typed numbers never reach the setter.
          // The step buttons add 1, or 10 for a fast step.
          changed = ImGui::InputInt(entry->name.c_str(), whole, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue);
        } else if (auto* real = std::get_if<float>(&value)) {
          changed = ImGui::InputFloat(entry->name.c_str(), real, 0.0f, 0.0f, "%.2f",
                                      ImGuiInputTextFlags_EnterReturnsTrue);
        } else if (auto* text = std::get_if<std::string>(&value)) {
          std::array<char, 256> buffer{};
          // At most 255 bytes are copied into the zero-filled buffer, which leaves the last byte
          // as the terminator.
          std::strncpy(buffer.data(), text->c_str(), buffer.size() - 1);
          changed = ImGui::InputText(entry->name.c_str(), buffer.data(), buffer.size(),
                                     ImGuiInputTextFlags_EnterReturnsTrue);
          if (changed) *text = buffer.data();
        }
        if (entry->set == nullptr) ImGui::EndDisabled();
        if (changed) {
          // The name is copied because the entry pointer may be stale by the time this runs.
          chosen = [this, name = entry->name, value = std::move(value)] { panel_.SetValue(name, value); };
        }
      }
      entryRects_[entry->name] = LastItemRect();
    }
  }
  // Position and size belong to the current window, so they are read before End, which must be
  // called even when Begin returned false.
  const ImVec2 position = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  panelRect_ = host::Rect{position.x, position.y, size.x, size.y};
  ImGui::End();
  // Comes after the rectangle is stored, since Close has to clear it again.
  if (!keepOpen) Close();
  if (chosen) chosen();
}

}  // namespace platform
