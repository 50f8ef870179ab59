#include "app/input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace app {

std::variant<std::vector<ScriptedInput>, std::string> ParseInputScript(const std::string& text) {
  std::vector<ScriptedInput> events;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    ScriptedInput event;
    std::string verb;
    if (!(words >> event.atSeconds >> verb) || event.atSeconds < 0) {
      return "input script line " + std::to_string(number) + ": expected '<seconds> <tap|press|back>'";
    }
    if (verb == "tap") {
      float x = 0, y = 0;
      if (words >> x) {
        if (!(words >> y)) return "input script line " + std::to_string(number) + ": tap needs x and y";
        event.point = {x, y};
      }
      event.kind = ScriptedInput::Kind::Tap;
    } else if (verb == "press") {
      event.kind = ScriptedInput::Kind::PressButton;
      if (!(words >> event.buttonName)) {
        return "input script line " + std::to_string(number) + ": press needs an object name";
      }
    } else if (verb == "back") {
      event.kind = ScriptedInput::Kind::Back;
    } else {
      return "input script line " + std::to_string(number) + ": unknown action '" + verb + "'";
    }
    events.push_back(event);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptedInput& a, const ScriptedInput& b) { return a.atSeconds < b.atSeconds; });
  return events;
}

std::variant<std::vector<ScriptedInput>, std::string> LoadInputScript(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return "cannot read input script " + file.string();
  std::ostringstream text;
  text << in.rdbuf();
  return ParseInputScript(text.str());
}

}  // namespace app
