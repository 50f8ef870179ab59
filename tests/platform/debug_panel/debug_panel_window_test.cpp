/*
 * Feeds SDL events to a DebugPanelWindow and checks what it draws, which entries it runs and which
 * events it keeps from the game. The first test calls OnEvent directly and reads pixels back from
 * an offscreen back end. The second opens a window on SDL's dummy driver and sends events through
 * the SDL queue, so the panel and the game compete for them as in play. Entry positions are known
 * only after a frame has been drawn with the panel open, so each test draws before it asks for a
 * rectangle.
 */
#include "platform/debug_panel/debug_panel_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/backend/sdl_backend.h"

namespace platform {
namespace {

// The frame's blue as 8-bit channels, to compare with captured pixels.
const host::Color32 kClear{0, 0, 255, 255};

// A frame with nothing in it but the clear colour, so any other colour in the capture was drawn by
// the panel.
host::DrawList BlueFrame() {
  host::DrawList list;
  list.Reset(host::DrawList::kReferenceCanvas, host::Color::Blue());
  return list;
}

// Motion and button events keep their position in different members of the SDL_Event union, so the
// type must be known before the coordinates are filled in.
SDL_Event Mouse(Uint32 type, host::Vec2 at) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = static_cast<int>(at.x);
    event.motion.y = static_cast<int>(at.y);
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
  }
  return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  // The scancode is derived from the keycode so that code reading either one sees the same key.
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  return event;
}

// Registers one entry of each sort the window has to show: an action, an editable number, a
// read-only text and an editable flag. The callbacks write to the fixture's fields, where the
// tests read the effect.
class DebugPanelWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel.AddAction("God Powers", "Count", [this] { ++counted; });
    panel.AddValue(
        "God Powers", "Coins", [this] { return DebugValue{coins}; },
        [this](const DebugValue& value) { coins = std::get<float>(value); });
    panel.AddValue("Info", "Version", [] { return DebugValue{std::string("1.0.0")}; });
    panel.AddValue(
        "Info", "Verbose", [this] { return DebugValue{verbose}; },
        [this](const DebugValue& value) { verbose = std::get<bool>(value); });
  }

  DebugPanel panel;
  int counted = 0;
  float coins = 120.0f;
  bool verbose = false;
};

TEST_F(DebugPanelWindowTest, DrawsTheEntriesOverTheFrameOffscreenAndAClickOnAButtonRunsIt) {
  DebugPanelWindow window(panel);  // outlives the back end, which detaches it
  auto backend = host::SdlBackend::Create();
  ASSERT_NE(backend, nullptr);
  backend->SetOverlay(&window);
  const host::DrawList frame = BlueFrame();

  backend->Draw(frame);
  EXPECT_FALSE(window.PanelRect()) << "closed, nothing is drawn";
  window.Open();
  backend->Draw(frame);
  ASSERT_TRUE(window.PanelRect());
  for (const char* name : {"Count", "Coins", "Version", "Verbose"}) EXPECT_TRUE(window.EntryRect(name)) << name;

  host::FrameImage image;
  ASSERT_TRUE(backend->CaptureFrame(image));
  const host::Rect panelRect = *window.PanelRect();
  // Sampled four pixels inside the panel's edge, where the panel's own background is expected.
  const host::Color32 inside = image.At(static_cast<int>(panelRect.Center().x), static_cast<int>(panelRect.YMax() - 4));
  const host::Color32 outside = image.At(image.width - 2, image.height - 2);
  EXPECT_FALSE(inside.r == kClear.r && inside.g == kClear.g && inside.b == kClear.b) << "the panel covers the game";
  EXPECT_TRUE(outside.r == kClear.r && outside.g == kClear.g && outside.b == kClear.b) << "the game shows beside it";

  // Press and release between two frames, as a quick click does.
  const host::Vec2 button = window.EntryRect("Count")->Center();
  EXPECT_FALSE(window.OnEvent(Mouse(SDL_MOUSEMOTION, button))) << "moving over the panel is the game's too";
  EXPECT_TRUE(window.OnEvent(Mouse(SDL_MOUSEBUTTONDOWN, button)));
  EXPECT_TRUE(window.OnEvent(Mouse(SDL_MOUSEBUTTONUP, button)));
  // Both halves of the click arrived before this frame, so a second one is drawn to let the
  // release take effect; the count of exactly 1 also shows that the click is not run twice.
  backend->Draw(frame);
  backend->Draw(frame);
  EXPECT_EQ(counted, 1);

  const host::Vec2 checkbox = window.EntryRect("Verbose")->Center();
  EXPECT_TRUE(window.OnEvent(Mouse(SDL_MOUSEBUTTONDOWN, checkbox)));
  // Here a frame falls between press and release, the slower click that the button above did not
  // get.
  backend->Draw(frame);
  EXPECT_TRUE(window.OnEvent(Mouse(SDL_MOUSEBUTTONUP, checkbox)));
  backend->Draw(frame);
  EXPECT_TRUE(verbose) << "a value's field sets it";
  EXPECT_EQ(counted, 1);
}

// Finger-down and finger-up as the game hears them.
class CountingEvents : public host::BackendEvents {
 public:
  void OnTouch(int, host::TouchPhase phase, host::Vec2) override {
    if (phase == host::TouchPhase::Began) ++began;
    if (phase == host::TouchPhase::Ended) ++ended;
  }
  void OnBackKey() override { ++backKeys; }
  void OnQuit() override {}
  int began = 0;
  int ended = 0;
  int backKeys = 0;
};

// The window path: events come through the back end's queue, the panel has the first say.
TEST_F(DebugPanelWindowTest, WhileOpenTheGameGetsNoTapOnThePanelButEveryOtherTap) {
  DebugPanelWindow window(panel);
  // SDL reads this variable when its video subsystem starts, so it must be set before Create and
  // is removed straight after, leaving other tests unaffected.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  host::SdlBackendOptions options;
  options.mode = host::BackendMode::Window;
  options.vsync = false;
  auto backend = host::SdlBackend::Create(options);
  unsetenv("SDL_VIDEODRIVER");
  if (!backend) GTEST_SKIP() << "no dummy video driver for a window";
  CountingEvents game;
  backend->SetEvents(&game);
  backend->SetOverlay(&window);
  const host::DrawList frame = BlueFrame();
  // SDL_PushEvent copies the event into the queue, so a pointer to the by-value parameter is
  // enough. Polling at once delivers it before the next step.
  auto push = [&backend](SDL_Event event) {
    SDL_PushEvent(&event);
    backend->PollEvents();
  };
  // Draws after the press and again after the release, so the panel sees the two in separate
  // frames.
  auto tap = [&](host::Vec2 at) {
    push(Mouse(SDL_MOUSEBUTTONDOWN, at));
    backend->Draw(frame);
    push(Mouse(SDL_MOUSEBUTTONUP, at));
    backend->Draw(frame);
  };

  // F1 toggles the panel through the same queue as other input; nothing calls Open here.
  push(Key(SDL_KEYDOWN, SDLK_F1));
  push(Key(SDL_KEYUP, SDLK_F1));
  ASSERT_TRUE(window.IsOpen());
  backend->Draw(frame);
  ASSERT_TRUE(window.EntryRect("Count"));
  const host::Vec2 button = window.EntryRect("Count")->Center();
  tap(button);
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(game.began, 0) << "the panel's tap is not the game's";
  EXPECT_EQ(game.ended, 0);

  // Ten pixels in from the far corner of the window, well away from the panel.
  const host::Vec2 beside{static_cast<float>(options.width - 10), static_cast<float>(options.height - 10)};
  tap(beside);
  EXPECT_EQ(game.began, 1) << "beside the panel the game is played as ever";
  EXPECT_EQ(game.ended, 1);

  push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_EQ(game.backKeys, 1) << "keys the panel does not type with stay the game's";

  // Typing into a value's field: the keys are the panel's while it takes them, and an
  // Enter pressed and released between two frames commits it.
  const host::Vec2 field = window.EntryRect("Coins")->Center();
  // The first tap gives the field the keyboard. Escape then leaves the field, which is why it is
  // tapped again before typing.
  tap(field);
  push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_EQ(game.backKeys, 1) << "the field's Escape is not the game's back key";
  backend->Draw(frame);
  tap(field);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL's text member is a fixed array of 32 bytes, so only short literals may be copied in like
  // this.
  std::strcpy(text.text.text, "500");
  push(text);
  backend->Draw(frame);
  // One variable serves for press and release because SDL_PushEvent has already copied the first.
  // Both are queued before a single PollEvents, so no frame comes between them.
  SDL_Event enter = Key(SDL_KEYDOWN, SDLK_RETURN);
  SDL_PushEvent(&enter);
  enter = Key(SDL_KEYUP, SDLK_RETURN);
  SDL_PushEvent(&enter);
  backend->PollEvents();
  backend->Draw(frame);
  backend->Draw(frame);
  EXPECT_FLOAT_EQ(coins, 500.0f);
  // Still 1 from the tap beside the panel: neither tap on the field reached the game.
  EXPECT_EQ(game.began, 1);

  push(Key(SDL_KEYDOWN, SDLK_F1));
  ASSERT_FALSE(window.IsOpen());
  tap(button);
  EXPECT_EQ(counted, 1) << "a closed panel runs nothing";
  // The same spot that ran Count now belongs to the game, so its taps go from 1 to 2.
  EXPECT_EQ(game.began, 2);
}

}  // namespace
}  // namespace platform
