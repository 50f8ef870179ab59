#include "host/backend/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <system_error>

#include "host/backend/image_file.h"
#include "host/backend/sdl_frame_renderer.h"
#include "host/backend/touch_tracker.h"
#include "host/input/keyboard.h"
#include "host/log/log.h"

namespace host {

namespace {

constexpr int kLargestOutput = 16384;
constexpr const char* kLogContext = "SdlBackend";

std::filesystem::path ChooseFont(const std::filesystem::path& given, const char* variable, bool bold) {
  if (!given.empty()) return given;
  if (const char* fromEnvironment = std::getenv(variable); fromEnvironment != nullptr && *fromEnvironment != '\0') {
    return fromEnvironment;
  }
  return DefaultFontPath(bold);
}

}  // namespace

std::filesystem::path DefaultFontPath(bool bold) {
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

struct SdlBackend::State {
  SdlBackendOptions options;
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlFrameRenderer> frames;
  TouchTracker touches;
  BackendEvents* events = nullptr;
  BackendOverlay* overlay = nullptr;
  bool hasFrame = false;
  Vec2 canvas = DrawList::kReferenceCanvas;
  // A presented window frame cannot be read back, so a capture draws this copy again.
  DrawList lastFrame;
  FrameImage screenshot;

  ~State() {
    if (overlay != nullptr) overlay->OnDetach();
    frames.reset();  // its textures belong to the renderer
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Vec2 Output() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
  }

  // Window coordinates differ from output pixels on high-density displays.
  Vec2 WindowToOutput(int x, int y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const Vec2 output = Output();
    if (width <= 0 || height <= 0) return {};
    return {static_cast<float>(x) * output.x / static_cast<float>(width),
            static_cast<float>(y) * output.y / static_cast<float>(height)};
  }

  Vec2 ToCanvas(Vec2 outputPoint) const { return Letterbox::Fit(canvas, Output()).ToCanvas(outputPoint); }
  bool InsideCanvas(Vec2 point) const { return Rect{0.0f, 0.0f, canvas.x, canvas.y}.Contains(point); }

  void Translate(const SDL_Event& event);
};

void SdlBackend::State::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      if (events != nullptr) events->OnQuit();
      break;
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_F12) Keyboard::SetHeld(Key::F12, false);
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F12) Keyboard::SetHeld(Key::F12, true);
      if (event.key.repeat == 0 &&
          (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && events != nullptr) {
        events->OnBackKey();
      }
      break;
    // Touch screens also report their fingers as a mouse; those copies are dropped here
    // because the finger events already carry them.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        const Vec2 position = ToCanvas(WindowToOutput(event.button.x, event.button.y));
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          touches.Down({true, 0}, position, InsideCanvas(position));
        } else {
          touches.Up({true, 0}, position);
        }
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        touches.Move({true, 0}, ToCanvas(WindowToOutput(event.motion.x, event.motion.y)));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 output = Output();
      const Vec2 position = ToCanvas({event.tfinger.x * output.x, event.tfinger.y * output.y});
      const PointerKey key{false, static_cast<int64_t>(event.tfinger.fingerId)};
      if (event.type == SDL_FINGERDOWN) {
        touches.Down(key, position, InsideCanvas(position));
      } else if (event.type == SDL_FINGERMOTION) {
        touches.Move(key, position);
      } else {
        touches.Up(key, position);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        touches.CancelAll();
        if (events != nullptr) events->OnFocusChanged(false);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        if (events != nullptr) events->OnFocusChanged(true);
      }
      break;
    default: break;
  }
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options) {
  if (options.width <= 0 || options.height <= 0 || options.width > kLargestOutput || options.height > kLargestOutput) {
    Log::Error("Back end size out of range: " + std::to_string(options.width) + "x" + std::to_string(options.height),
               kLogContext);
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->options = options;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

  if (options.mode == BackendMode::Window) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("No display for a window: ") + SDL_GetError(), kLogContext);
      return nullptr;
    }
    state->videoStarted = true;
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (state->window == nullptr) {
      Log::Error(std::string("Window could not be created: ") + SDL_GetError(), kLogContext);
      return nullptr;
    }
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    state->renderer = SDL_CreateRenderer(state->window, -1, flags);
    if (state->renderer == nullptr) state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
  } else {
    // A software renderer on a surface needs no video subsystem, so no display either.
    state->surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGB888);
    if (state->surface == nullptr) {
      Log::Error(std::string("Offscreen image could not be created: ") + SDL_GetError(), kLogContext);
      return nullptr;
    }
    state->renderer = SDL_CreateSoftwareRenderer(state->surface);
  }
  if (state->renderer == nullptr) {
    Log::Error(std::string("Renderer could not be created: ") + SDL_GetError(), kLogContext);
    return nullptr;
  }
  state->frames = std::make_unique<SdlFrameRenderer>(
      state->renderer,
      FontPaths{ChooseFont(options.font, "VEMTO_FONT", false), ChooseFont(options.boldFont, "VEMTO_FONT_BOLD", true)},
      options.textCacheCapacity, options.plainShapes);
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(state)));
}

SdlBackend::SdlBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}
SdlBackend::~SdlBackend() = default;

BackendMode SdlBackend::Mode() const { return state_->options.mode; }

void SdlBackend::SetEvents(BackendEvents* events) {
  state_->events = events;
  state_->touches.SetEvents(events);
}

void SdlBackend::PollEvents() {
  if (!state_->videoStarted) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (state_->overlay != nullptr && state_->overlay->OnEvent(event)) continue;
    state_->Translate(event);
  }
}

void SdlBackend::SetOverlay(BackendOverlay* overlay) {
  if (overlay == state_->overlay) return;
  if (state_->overlay != nullptr) state_->overlay->OnDetach();
  state_->overlay = overlay;
  if (overlay != nullptr) overlay->OnAttach(state_->window, state_->renderer);
}

void SdlBackend::Draw(const DrawList& list) {
  state_->frames->Draw(list);
  state_->canvas = list.CanvasSize();
  state_->hasFrame = true;
  if (state_->overlay != nullptr) state_->overlay->OnDraw();
  if (state_->window != nullptr) {
    state_->lastFrame = list;
    SDL_RenderPresent(state_->renderer);
  }
}

std::optional<Rect> SdlBackend::PlaceText(const DrawList& list, const TextCommand& command) {
  return state_->frames->PlaceText(list, command);
}

Vec2 SdlBackend::OutputSize() const { return state_->Output(); }
Letterbox SdlBackend::LastLetterbox() const { return state_->frames->LastLetterbox(); }
size_t SdlBackend::CachedTextCount() const { return state_->frames->CachedTextCount(); }
size_t SdlBackend::LastKeptCommands() const { return state_->frames->LastKeptCommands(); }

bool SdlBackend::CaptureFrame(FrameImage& image) {
  if (!state_->hasFrame) return false;
  if (state_->window != nullptr) state_->frames->Draw(state_->lastFrame);
  const Vec2 output = state_->Output();
  image.width = static_cast<int>(output.x);
  image.height = static_cast<int>(output.y);
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  if (SDL_RenderReadPixels(state_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                           image.width * static_cast<int>(sizeof(Color32))) != 0) {
    Log::Error(std::string("Frame could not be read back: ") + SDL_GetError(), kLogContext);
    return false;
  }
  return true;
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& path) {
  FrameImage& image = state_->screenshot;
  if (!CaptureFrame(image)) {
    Log::Error("No frame to save as a screenshot: " + path.string(), kLogContext);
    return false;
  }
  return SavePng(image, path);
}

}  // namespace host
