#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/backend/backend_events.h"
#include "host/backend/backend_overlay.h"
#include "host/backend/draw_list.h"
#include "host/backend/letterbox.h"

namespace host {

enum class BackendMode {
  Window,     // a resizable window on the display, the canvas letterboxed into it
  Offscreen,  // a software renderer drawing into memory; needs no display
};

struct SdlBackendOptions {
  BackendMode mode = BackendMode::Offscreen;
  // The offscreen image's size, or the window's initial size.
  int width = 540;
  int height = 960;
  std::string title = "vemto";
  // Empty: $VEMTO_FONT (and $VEMTO_FONT_BOLD), else the system's DejaVu Sans.
  std::filesystem::path font;
  std::filesystem::path boldFont;
  size_t textCacheCapacity = 256;
  bool vsync = true;
  // Shapes and gradients blended triangle by triangle, as the renderer does unaided:
  // slower, the picture to compare the usual drawing with.
  bool plainShapes = false;
};

// A frame read back from the output, top row first.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
  Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// The host's one back end: draws draw lists, turns window events into phone input, and
// takes screenshots. Main thread only.
class SdlBackend {
 public:
  // Nothing, with the reason logged, when the mode cannot start (e.g. a window without a
  // display); the caller may fall back to offscreen.
  static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options = {});
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  BackendMode Mode() const;
  void SetEvents(BackendEvents* events);
  // Delivers the window's pending events to the events sink; offscreen there are none.
  void PollEvents();
  // Drawn over every frame and asked first about every event; nullptr removes it. The
  // overlay is told when it is attached and detached (at the latest when the back end goes,
  // so it must outlive the back end or be removed before it goes).
  // A window's screenshot is drawn again from the game's frame, so it shows no overlay.
  void SetOverlay(BackendOverlay* overlay);

  // Draws the frame and shows it.
  void Draw(const DrawList& list);
  // The output in pixels (the window's drawable size, which may differ from its size on a
  // high-density display) and where the last frame's canvas sat in it.
  Vec2 OutputSize() const;
  Letterbox LastLetterbox() const;

  // The last drawn frame. False, with nothing read, before the first frame.
  bool CaptureFrame(FrameImage& image);
  // The last drawn frame as a PNG, creating missing folders; false when it cannot be written.
  bool SaveScreenshot(const std::filesystem::path& path);

  // The SDL renderer drawing the frames ("software", "opengl", …). A window draws with the
  // software one when the machine has no GPU: a software OpenGL driver would draw the same
  // frames at several times the processor time and memory.
  std::string RendererName() const;
  size_t CachedTextCount() const;
  // Where a text command of the list lands on the canvas, fitted as it is drawn; none when
  // it draws nothing.
  std::optional<Rect> PlaceText(const DrawList& list, const TextCommand& command);
  // How many leading commands of the last frame were not drawn but copied back from the
  // frame before, which began with the same ones.
  size_t LastKeptCommands() const;

 private:
  struct State;
  explicit SdlBackend(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// Whether the machine shows a GPU device node (/dev/dri, a closed driver's /dev/nvidiactl,
// a virtual machine's /dev/dxg).
bool GpuDevicePresent();

// The fonts the back end uses when the options and the environment name none.
std::filesystem::path DefaultFontPath(bool bold);
// The font used when the options name none: $VEMTO_FONT ($VEMTO_FONT_BOLD), else the default.
std::filesystem::path ConfiguredFontPath(bool bold);

}  // namespace host
