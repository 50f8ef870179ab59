/*
 * Turns the text of an input script into a list of events in time order. Loading reads the file up
 * to a size cap and passes the text on to the parser, which takes the time and the verb from a
 * line and leaves the rest of the same word stream to ReadVerb. Errors travel back as plain text:
 * ReadVerb gives the reason, the parser puts the line number before it. The first bad line ends
 * the parse, so a caller gets the whole script or an error, not a part of it.
 */
#include "app/input_script.h"

#include <algorithm>
#include <sstream>

#include "host/util/bounded_json.h"

namespace app {
namespace {

// The verb's own words after the time; an error text when they do not fit.
std::optional<std::string> ReadVerb(std::istringstream& words, const std::string& verb, ScriptedInput& event) {
  if (verb == "tap") {
    event.kind = ScriptedInput::Kind::Tap;
    float x = 0, y = 0;
    // Without coordinates the event keeps the default point of ScriptedInput; once an x is there,
    // a y must follow.
    if (words >> x) {
      if (!(words >> y)) return "tap needs x and y";
      event.point = {x, y};
    }
  } else if (verb == "press") {
    event.kind = ScriptedInput::Kind::PressButton;
    if (!(words >> event.name)) return "press needs an object name";
  } else if (verb == "back") {
    event.kind = ScriptedInput::Kind::Back;
  } else if (verb == "pause") {
    event.kind = ScriptedInput::Kind::Pause;
  } else if (verb == "resume") {
    event.kind = ScriptedInput::Kind::Resume;
  } else if (verb == "focus") {
    std::string state;
    words >> state;
    // A missing word leaves the state empty, so this one test refuses both an absent and a
    // misspelt state.
    if (state != "lost" && state != "gained") return "focus needs 'lost' or 'gained'";
    event.kind = state == "lost" ? ScriptedInput::Kind::FocusLost : ScriptedInput::Kind::FocusGained;
  } else if (verb == "autopilot") {
    std::string state;
    words >> state;
    if (state != "on" && state != "off") return "autopilot needs 'on' or 'off'";
    event.kind = ScriptedInput::Kind::Autopilot;
    event.on = state == "on";
  } else if (verb == "wait") {
    event.kind = ScriptedInput::Kind::WaitForUnit;
    if (!(words >> event.name)) return "wait needs a unit name";
    float timeout = 0;
    if (words >> timeout) {
      if (timeout <= 0) return "a wait's time-out must be positive";
      event.timeoutSeconds = timeout;
    }
  } else if (verb == "debug") {
    event.kind = ScriptedInput::Kind::Debug;
    if (!(words >> event.name)) return "debug needs an entry name";
    // Words split at white space, so the equals sign must stand alone: "CurrentCoins = 500" sets a
    // value, while "CurrentCoins=500" would be taken whole as an entry name. The presence of a
    // value is what later tells setting an entry from running it.
    if (std::string equals; words >> equals) {
      if (equals != "=") return "unexpected '" + equals + "' after debug " + event.name + " (a value is set with =)";
      event.value.emplace();
      if (!(words >> *event.value)) return "debug " + event.name + " = needs a value";
    }
  } else {
    return "unknown action '" + verb + "'";
  }
  // Leftover words are refused rather than ignored: "2 back now" fails with "unexpected 'now'
  // after back".
  std::string extra;
  if (words >> extra) return "unexpected '" + extra + "' after " + verb;
  return std::nullopt;
}

}  // namespace

std::variant<std::vector<ScriptedInput>, std::string> ParseInputScript(const std::string& text) {
  std::vector<ScriptedInput> events;
  std::istringstream lines(text);
  std::string line;
  // The count includes blank and comment lines, so an error names the line as an editor shows it.
  for (int number = 1; std::getline(lines, line); ++number) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    ScriptedInput event;
    std::string verb;
    if (!(words >> event.atSeconds >> verb) || event.atSeconds < 0) {
      return "input script line " + std::to_string(number) + ": expected '<seconds> <action>'";
    }
    if (auto error = ReadVerb(words, verb, event)) {
      return "input script line " + std::to_string(number) + ": " + *error;
    }
    events.push_back(event);
  }
  // ScriptPlayer looks only at the next event, so it relies on this order; stability lets two
  // lines of the same time play as written.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptedInput& a, const ScriptedInput& b) { return a.atSeconds < b.atSeconds; });
  return events;
}

std::variant<std::vector<ScriptedInput>, std::string> LoadInputScript(const std::filesystem::path& file) {
  // As much as a settings file may hold; a file without end (/dev/zero) or of hundreds of
  // megabytes costs no more before it is refused.
  constexpr size_t kMaxBytes = host::JsonLimits{}.maxBytes;
  const std::optional<std::string> text = host::ReadFileAtMost(file, kMaxBytes);
  // Unreadable and oversized files get separate messages, the second one naming the limit.
  if (!text) return "cannot read input script " + file.string();
  if (text->size() > kMaxBytes) {
    return "the input script " + file.string() + " is larger than " + std::to_string(kMaxBytes) + " bytes";
  }
  return ParseInputScript(*text);
}

}  // namespace app
