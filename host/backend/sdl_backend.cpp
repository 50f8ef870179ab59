/*
 * Runs drawing, input and capture over SDL, either in a window or on an offscreen surface. Create
 * builds a State that owns the SDL objects, picks a renderer and hands it to the frame renderer,
 * which does the drawing. PollEvents offers each SDL event to the overlay first and translates the
 * rest into touches and back end events, with positions mapped to the canvas of the last drawn
 * frame. Draw renders a list, lets the overlay draw on top and presents it in window mode;
 * captures read the renderer's pixels back.
 */
#include "host/backend/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "host/backend/image_file.h"
#include "host/backend/sdl_frame_renderer.h"
#include "host/backend/touch_tracker.h"
#include "host/backend/x_window_watch.h"
#include "host/input/keyboard.h"
#include "host/log/log.h"

namespace host {

namespace {

constexpr int kLargestOutput = 16384;
constexpr const char* kLogContext = "SdlBackend";

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// What the OpenGL driver behind an SDL renderer calls itself; empty when it is not an
// OpenGL one.
std::string OpenGlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // The prefix test accepts names such as "opengl" and "opengles2" alike.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return {};
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  // glGetString answers only for a current context, so without one the name stays empty, which
  // callers cannot tell from a renderer that is not OpenGL.
  if (getString == nullptr || SDL_GL_GetCurrentContext() == nullptr) return {};
  const unsigned char* name = getString(kGlRenderer);
  return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// Drivers that rasterise on the processor: without a GPU, SDL's own software renderer
// draws the same frames for a fraction of their time and memory.
bool DrawsWithoutGpu(const std::string& openGlRenderer) {
  std::string lower = openGlRenderer;
  // Taking the character as unsigned matters: tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Matched anywhere in the lowered name, so "Software Rasterizer" is caught by the last entry. An
  // empty name matches none and counts as drawing with a GPU.
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "software"}) {
    if (lower.find(software) != std::string::npos) return true;
  }
  return false;
}

std::filesystem::path ChooseFont(const std::filesystem::path& given, bool bold) {
  return given.empty() ? ConfiguredFontPath(bold) : given;
}

}  // namespace

std::filesystem::path ConfiguredFontPath(bool bold) {
  const char* fromEnvironment = std::getenv(bold ? "VEMTO_FONT_BOLD" : "VEMTO_FONT");
  // A variable that is set but empty counts as unset and falls through to the default path.
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  return DefaultFontPath(bold);
}

// Without a device node OpenGL can only draw on the processor, and loading it just to
// find that out would leave more memory behind than the game itself uses.
bool GpuDevicePresent() {
  std::error_code ignored;
  for (const char* node : {"/dev/dri", "/dev/nvidiactl", "/dev/dxg"}) {
    // The error code form does not throw; a node that cannot be examined counts as absent.
    if (std::filesystem::exists(node, ignored)) return true;
  }
  return false;
}

std::filesystem::path DefaultFontPath(bool bold) {
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Owns the window, surface, renderer and frame renderer, while `events` and `overlay` are borrowed
// from the caller. A State may be destroyed half built when Create fails, so the destructor tests
// what was made.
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
  XWindowWatch windowWatch;
  // Keeps the loss of the window from being reported again on later polls.
  bool windowLossTold = false;

  ~State() {
    // The overlay goes first, while the window and renderer it was attached to still exist.
    if (overlay != nullptr) overlay->OnDetach();
    frames.reset();  // its textures belong to the renderer
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (window != nullptr) {
      windowWatch.BeforeDestroy();
      SDL_DestroyWindow(window);
    }
    // While the display connection holds, the watch stops before SDL closes it; once the
    // connection is lost, stopping waits until SDL has quit video.
    if (!windowWatch.DisplayLost()) windowWatch.Stop();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    windowWatch.Stop();
  }

  Vec2 Output() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
  }

  // Window coordinates differ from output pixels on high-density displays.
  Vec2 WindowToOutput(int x, int y) const {
    // Scales by the ratio of the two sizes: in an 800x600 window with a 1600x1200 output, the
    // click (400, 300) lands on (800, 600).
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const Vec2 output = Output();
    if (width <= 0 || height <= 0) return {};
    return {static_cast<float>(x) * output.x / static_cast<float>(width),
            static_cast<float>(y) * output.y / static_cast<float>(height)};
  }

  // The fit is worked out anew on each call, so a resize takes effect at once. With a 100x100
  // canvas on a 200x100 output the scale is 1 and the left bar 50 wide, so output point (60, 40)
  // becomes canvas point (10, 40).
  Vec2 ToCanvas(Vec2 outputPoint) const { return Letterbox::Fit(canvas, Output()).ToCanvas(outputPoint); }
  bool InsideCanvas(Vec2 point) const { return Rect{0.0f, 0.0f, canvas.x, canvas.y}.Contains(point); }

  void Translate(const SDL_Event& event);
  // The window and its renderer; false, with the reason logged, when either fails.
  bool OpenWindow();
  bool CreateWindow();
  void LogRenderer(const std::string& why) const;
};

bool SdlBackend::State::CreateWindow() {
  // Made hidden and without its name, watched, and only then named and shown: other programs
  // find the window by its name, a window manager once it is shown, and showing waits on the
  // server; a kill that came before the watch would meet Xlib's own exit.
  window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    Log::Error(std::string("Window could not be created: ") + SDL_GetError(), kLogContext);
    return false;
  }
  windowWatch.Start(window);
  SDL_SetWindowTitle(window, options.title.c_str());
  SDL_ShowWindow(window);
  return true;
}

// Tries an accelerated renderer first and falls back to SDL's software one, with `why` collecting
// the reason for the log. A renderer asked for through the hint is accepted as it comes, without
// the GPU checks that the default choice goes through.
bool SdlBackend::State::OpenWindow() {
  if (!CreateWindow()) return false;
  const Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
  std::string why;
  // SDL_GetHint also reads the environment variable of that name, so a user's setting arrives here
  // without being passed in.
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) {
    renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer != nullptr) {
      LogRenderer("as $SDL_RENDER_DRIVER asks");
      return true;
    }
    why = std::string("the renderer $SDL_RENDER_DRIVER asks for failed: ") + SDL_GetError();
  } else if (!GpuDevicePresent()) {
    why = "no GPU device";
  } else if (renderer = SDL_CreateRenderer(window, -1, flags); renderer == nullptr) {
    why = std::string("no GPU renderer: ") + SDL_GetError();
  } else {
    const std::string openGl = OpenGlRendererName(renderer);
    if (!DrawsWithoutGpu(openGl)) {
      LogRenderer(openGl);
      return true;
    }
    why = "the OpenGL driver draws without a GPU: " + openGl;
    // The window was remade for OpenGL; a fresh one lets the driver go with it.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    // Cleared because CreateWindow can fail right after, and the State destructor would then
    // destroy the same renderer again.
    renderer = nullptr;
    if (!CreateWindow()) return false;
  }
  // Shown through the window system's own shared image, not through OpenGL after all.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer != nullptr) LogRenderer(why);
  return renderer != nullptr;
}

void SdlBackend::State::LogRenderer(const std::string& why) const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  Log::Info(std::string("Drawing with the ") + info.name + " renderer" + (why.empty() ? "" : " (" + why + ")"),
            kLogContext);
}

// Touches are tracked even with no event listener set, so each direct use of `events` needs its
// own null check.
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
      // Holding the key down sends repeats, which are skipped so that one press gives one back
      // action. Escape and the Android back key are treated alike.
      if (event.key.repeat == 0 &&
          (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && events != nullptr) {
        events->OnBackKey();
      }
      break;
    // Touch screens also report their fingers as a mouse; those copies are dropped here
    // because the finger events already carry them.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID) {
        const Vec2 position = ToCanvas(WindowToOutput(event.button.x, event.button.y));
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // The left button also acts as a finger. Its key is marked as the mouse, so it cannot
        // clash with a real finger whose id is 0.
        if (event.button.button == SDL_BUTTON_LEFT) {
          if (down) {
            touches.Down({true, 0}, position, InsideCanvas(position));
          } else {
            // Unlike a press, a release is passed on without an inside test, so a drag that ends
            // over the bars still finishes.
            touches.Up({true, 0}, position);
          }
        }
        // Renumbers SDL's buttons to left 0, right 1, middle 2; extra buttons become -1 and are
        // dropped.
        const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                           : event.button.button == SDL_BUTTON_RIGHT ? 1
                           : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
        if (button >= 0 && events != nullptr) {
          // The position goes out before the button, so a listener already has the right place
          // when the click arrives.
          events->OnPointerMoved(position);
          events->OnMouseButton(button, down);
        }
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        const Vec2 position = ToCanvas(WindowToOutput(event.motion.x, event.motion.y));
        touches.Move({true, 0}, position);
        if (events != nullptr) events->OnPointerMoved(position);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID && events != nullptr) {
        // A flipped wheel reports reversed signs; turning them back makes -1 read as 1, the same
        // as on an ordinary wheel.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        events->OnWheel({flip * static_cast<float>(event.wheel.x), flip * static_cast<float>(event.wheel.y)});
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 output = Output();
      // SDL gives finger positions as fractions of the window, so 0.5 across a 1920 pixel output
      // is 960. They scale by the output size directly and skip the window coordinates.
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
        // With the focus gone the matching releases may never arrive, so open touches are ended
        // here instead of staying down.
        touches.CancelAll();
        if (events != nullptr) events->OnFocusChanged(false);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        if (events != nullptr) events->OnFocusChanged(true);
      }
      break;
    default: break;
  }
}

// Returns null after any failed step; the local State then goes out of scope and releases whatever
// was already made.
std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options) {
  if (options.width <= 0 || options.height <= 0 || options.width > kLargestOutput || options.height > kLargestOutput) {
    Log::Error("Back end size out of range: " + std::to_string(options.width) + "x" + std::to_string(options.height),
               kLogContext);
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->options = options;
  // SDL reads this hint when a texture is created, so it has to be set before the frame renderer
  // makes any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

  if (options.mode == BackendMode::Window) {
    // Stops SDL from inventing finger events out of the mouse. Translate already turns the left
    // button into a touch, so a click would otherwise count twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("No display for a window: ") + SDL_GetError(), kLogContext);
      return nullptr;
    }
    // Set before the window is opened, so that a failure there still shuts the video subsystem
    // down again.
    state->videoStarted = true;
    if (!state->OpenWindow()) return nullptr;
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
      FontPaths{ChooseFont(options.font, false), ChooseFont(options.boldFont, true)},
      options.textCacheCapacity, options.plainShapes);
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(state)));
}

SdlBackend::SdlBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because the owning pointer needs the complete State type to delete it.
SdlBackend::~SdlBackend() = default;

BackendMode SdlBackend::Mode() const { return state_->options.mode; }

// The touch tracker keeps its own pointer to the listener, so both must change together; passing
// null detaches both.
void SdlBackend::SetEvents(BackendEvents* events) {
  state_->events = events;
  state_->touches.SetEvents(events);
}

void SdlBackend::PollEvents() {
  // An offscreen back end never started video and has no events of its own to collect.
  if (!state_->videoStarted) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // An event the overlay claims goes no further, so neither touches nor listeners see it.
    if (state_->overlay != nullptr && state_->overlay->OnEvent(event)) continue;
    state_->Translate(event);
  }
  // A window destroyed from outside sends no event of its own; it ends the run the way
  // closing it does.
  if (state_->windowWatch.Lost() && !state_->windowLossTold) {
    state_->windowLossTold = true;
    Log::Warning(state_->windowWatch.DisplayLost() ? "The connection to the display was lost: quitting"
                                                   : "The window was destroyed from outside: quitting",
                 kLogContext);
    if (state_->events != nullptr) state_->events->OnQuit();
  }
}

void SdlBackend::SetOverlay(BackendOverlay* overlay) {
  if (overlay == state_->overlay) return;
  // The old overlay is detached before the new one attaches, so the two never share the renderer.
  // Offscreen, the window handed to OnAttach is null.
  if (state_->overlay != nullptr) state_->overlay->OnDetach();
  state_->overlay = overlay;
  if (overlay != nullptr) overlay->OnAttach(state_->window, state_->renderer);
}

void SdlBackend::Draw(const DrawList& list) {
  state_->frames->Draw(list);
  // Input that arrives after this frame is mapped with the canvas size the player actually sees.
  state_->canvas = list.CanvasSize();
  state_->hasFrame = true;
  if (state_->overlay != nullptr) state_->overlay->OnDraw();
  if (state_->window != nullptr) {
    // Kept even when the window is lost and presenting is skipped, so a later capture has a list
    // to draw. Offscreen needs no copy, since the surface retains its pixels.
    state_->lastFrame = list;
    if (!state_->windowWatch.Lost()) SDL_RenderPresent(state_->renderer);
  }
}

std::optional<Rect> SdlBackend::PlaceText(const DrawList& list, const TextCommand& command) {
  return state_->frames->PlaceText(list, command);
}

Vec2 SdlBackend::OutputSize() const { return state_->Output(); }
Letterbox SdlBackend::LastLetterbox() const { return state_->frames->LastLetterbox(); }
std::string SdlBackend::RendererName() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(state_->renderer, &info) == 0 ? info.name : "";
}
size_t SdlBackend::CachedTextCount() const { return state_->frames->CachedTextCount(); }
size_t SdlBackend::LastKeptCommands() const { return state_->frames->LastKeptCommands(); }

bool SdlBackend::CaptureFrame(FrameImage& image) {
  if (!state_->hasFrame) return false;
  // Only the list is drawn again, without the overlay and without presenting, so the window shows
  // no extra frame.
  if (state_->window != nullptr) state_->frames->Draw(state_->lastFrame);
  const Vec2 output = state_->Output();
  image.width = static_cast<int>(output.x);
  image.height = static_cast<int>(output.y);
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  // The pitch is exactly one packed row, so the read fills the pixel list without gaps.
  if (SDL_RenderReadPixels(state_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                           image.width * static_cast<int>(sizeof(Color32))) != 0) {
    Log::Error(std::string("Frame could not be read back: ") + SDL_GetError(), kLogContext);
    return false;
  }
  return true;
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& path) {
  // One buffer serves successive screenshots, so repeated saves at the same size reuse its
  // storage.
  FrameImage& image = state_->screenshot;
  if (!CaptureFrame(image)) {
    Log::Error("No frame to save as a screenshot: " + path.string(), kLogContext);
    return false;
  }
  return SavePng(image, path);
}

}  // namespace host
