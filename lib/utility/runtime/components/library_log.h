#pragma once

#include <string>
#include <string_view>

// The switches of the library's loggers and their colour-line callback. The loggers
// themselves (PMLogger, MDebug) sit above the runtime helpers, which log through this
// same state: setting a logger's switch or level is seen here.
namespace Kovra::Debugx {

class LibraryLog {
 public:
  enum class Level { LOW = 0, NORMAL = 1, HIGH = 2, HIGHER = 3, HIGHEST = 4 };
  using ColorDelegate = void (*)(const std::string& color, const std::string& message);

  static void NoColorLine(const std::string&, const std::string&) {}

  static inline bool debug = true;
  static inline Level level = Level::NORMAL;
  // Does nothing until the colour lines are switched on.
  static inline ColorDelegate colorDelegate = &NoColorLine;

  // "LOG INFO : " + message while the switch is on and the level is at most NORMAL.
  static void Info(std::string_view message);
  static void Red(std::string_view message) { colorDelegate("FF4747", std::string(message)); }
  static void Green(std::string_view message) { colorDelegate("46eb5d", std::string(message)); }
};

}  // namespace Kovra::Debugx
