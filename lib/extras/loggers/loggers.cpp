/*
 * Turns a logger's deferred text into one line for the host log, once the manager's switch and the
 * logger's own are both on.
 */
#include "lib/extras/loggers/loggers.h"

#include <string_view>

#include "host/loc/format.h"

void Logger::Write(host::LogLevel level, const LogFunc& produce, const ArgsFunc* argsFunc, bool format) const {
  const LoggersManager* manager = LoggersManager::Instance();
  if (manager == nullptr || !manager->AreLogActive || !IsActive) return;
  std::string text = produce ? produce() : std::string();
  if (!prefix.empty()) {
    const std::string_view parts[] = {prefix, text};
    text = host::FormatText("{0}: {1}", parts);
  }
  if (format) {
    std::vector<std::string> values;
    if (argsFunc != nullptr) {
      values.reserve(argsFunc->size());
      // An empty argument function still adds an empty string, so the arguments after it keep
      // their index in the format.
      for (const auto& argument : *argsFunc) values.push_back(argument ? argument() : std::string());
    }
    std::vector<std::string_view> views(values.begin(), values.end());
    text = host::FormatText(text, views);
  }
  host::Log::Write(level, text);
}
