// The `vemto` executable: parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "app/options.h"
#include "host/device/application.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  auto parsed = app::ParseOptions(arguments);
  // Parsing covers all arguments before help or version is acted on, so a bad option beside --help
  // still ends here. Status 2 means unusable input, as in RunGame; a run that fails returns 1.
  if (auto* error = std::get_if<app::ParseError>(&parsed)) {
    std::fprintf(stderr, "vemto: %s\n%s", error->message.c_str(), app::Usage().c_str());
    return 2;
  }
  const auto& options = std::get<app::Options>(parsed);
  if (options.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("vemto %s\n", host::Application::Version().c_str());
    return 0;
  }
  return app::RunGame(options);
}
