/*
 * Turns simulated touches and back presses into injected input followed by enough frames for the
 * game to see them, so a caller can check the result straight after the call.
 */
#include "tests/support/headless_harness.h"

#include "host/ui/input_dispatcher.h"

namespace test_support {
namespace {

host::HostRuntimeOptions OptionsFor(float frameSeconds, uint32_t seed) {
  host::HostRuntimeOptions options;
  options.engine.frameSeconds = frameSeconds;
  options.engine.seed = seed;
  return options;
}

}  // namespace

// The data directory is declared before the runtime, so it exists before boot and is removed only
// after shutdown.
HeadlessHarness::HeadlessHarness(float frameSeconds, uint32_t seed)
    : dataDirectory_("vemto-harness"), runtime_(OptionsFor(frameSeconds, seed)) {}

void HeadlessHarness::Tap(host::Vec2 screenPosition) {
  runtime_.GetInput().Injector().Tap(screenPosition);
  Step(2);
}

void HeadlessHarness::PressBack() {
  runtime_.GetInput().Injector().PressBack();
  Step();
}

bool HeadlessHarness::TapButton(std::string_view objectName) {
  host::InputDispatcher* dispatcher = Scene().FindFirstActive<host::InputDispatcher>();
  if (dispatcher == nullptr || !dispatcher->TapButton(objectName)) return false;
  Step(2);
  return true;
}

}  // namespace test_support
