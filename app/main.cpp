// The `vemto` executable. Until the game's scene exists it runs the host's demo scene.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/engine/engine.h"

namespace {

// Turns slowly so a screenshot shows the frame loop ran.
class DemoSpinner : public host::Component {
 protected:
  void OnUpdate() override {
    GetTransform().Rotate({0, 0, 90.0f * host::Engine::Current().Time().DeltaTime()});
  }
};

int Usage() {
  std::fputs("usage: vemto [--headless] [--seconds N]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  float seconds = 5.0f;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") continue;
    if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::strtof(argv[++i], nullptr);
      continue;
    }
    if (arg == "--screenshot" && i + 1 < argc) {
      ++i;
      continue;
    }
    return Usage();
  }
  host::Engine engine;
  engine.GetScene().CreateObject("DemoSpinner").AddComponent<DemoSpinner>();
  engine.StepSeconds(seconds);
  engine.Quit();
  std::printf("{\"frames\":%llu,\"gameSeconds\":%.3f}\n",
              static_cast<unsigned long long>(engine.Time().FrameCount()), engine.Time().Time());
  return 0;
}
