/*
 * Turns the command line, a settings file and UTC time texts into checked values, and hands
 * problems back as results for the caller to print. ParseOptions walks the arguments once; its
 * small parsers return nothing for text that does not fit, and it makes that an error naming the
 * flag. A repeated flag overwrites its earlier value, except that screenshots add up. Settings
 * take two steps: reading validates the whole file without changing shared state, and installing
 * then registers the patches with host::Resources, which must happen before the settings are read.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <type_traits>

#include "host/resources/resources.h"
#include "host/time/checked_time.h"
#include "host/util/bounded_json.h"

namespace app {
namespace {

// The number must fill the whole text: "12x" stops at the x and gives nothing, as do an empty
// text, a leading space or plus sign, and a value outside the range of Number, such as "-1" or
// "4294967296" for a 32-bit unsigned seed.
template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  // "nan" and "inf" read as numbers, but no run lasts them and no screenshot waits for them.
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

// "SECONDS:FILE"
std::optional<ScreenshotRequest> ParseScreenshot(const std::string& text) {
  // The first colon divides the text, so the file name may hold more of them: "2.5:out/a:b.png"
  // gives 2.5 seconds and "out/a:b.png". An empty name, as in "3:", is refused here, and an empty
  // time fails as a number.
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return std::nullopt;
  auto seconds = ParseNumber<float>(text.substr(0, colon));
  if (!seconds || *seconds < 0) return std::nullopt;
  return ScreenshotRequest{*seconds, text.substr(colon + 1)};
}

// The device and trusted clocks count nanoseconds in 64 bits and end in April 2262. A run
// goes on from its start, and the game reckons days and weeks ahead of it for its timers
// and notifications, so a start must leave the clock this much room.
constexpr std::chrono::hours kClockRoom{24 * 3653};  // ten years

// A settings name is a bare file name: nothing that could reach outside the settings folder.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

std::variant<SettingsOverrides, ParseError> ReadSettingsFile(const std::filesystem::path& file) {
  std::string why;
  const std::optional<nlohmann::json> parsed = host::ReadBoundedJsonFile(file, {}, &why);
  if (!parsed) return ParseError{"the settings file " + file.string() + " is " + why};
  const nlohmann::json& settings = *parsed;
  if (!settings.is_object()) return ParseError{"the settings file " + file.string() + " is not a JSON object"};
  SettingsOverrides overrides;
  for (const auto& [name, values] : settings.items()) {
    // Each top-level name maps to a patch: {"ads": {"x": 1}} gives one patch named "ads", while
    // {"ads": 1} makes the whole file an error. Whether the name is known is not asked here;
    // installing finds that out.
    if (!values.is_object()) {
      return ParseError{"the settings file " + file.string() + ": \"" + name +
                        "\" must map to an object of the values it overrides"};
    }
    overrides.patches.emplace_back(name, values);
  }
  return overrides;
}

std::vector<std::string> InstallSettingsOverrides(const SettingsOverrides& overrides) {
  std::vector<std::string> unknown;
  for (const auto& [name, patch] : overrides.patches) {
    // The name is tested first, so one with a slash is never made into a resource path. Either
    // refusal only adds the name to the returned list; the other patches are still installed. They
    // stay in the shared resources until ClearJsonOverrides, which RunGame calls at its end.
    if (!IsPlainName(name) || !host::Resources::SetJsonOverride("settings/" + name + ".json", patch)) {
      unknown.push_back(name);
    }
  }
  return unknown;
}

std::optional<std::chrono::system_clock::time_point> ParseUtcTime(const std::string& text) {
  std::string body = text;
  // The Z is optional, because the text is read as UTC with or without it.
  if (!body.empty() && (body.back() == 'Z' || body.back() == 'z')) body.pop_back();
  std::tm parts{};
  const char* end = strptime(body.c_str(), "%Y-%m-%dT%H:%M:%S", &parts);
  // The parse must use up the whole text, so a trailing offset such as "+02:00" or a fraction of a
  // second is refused instead of being dropped.
  if (end == nullptr || *end != '\0') return std::nullopt;
  // A year the system clock cannot hold (before 1970 or after April 2262) would wrap.
  return host::TimePointFromUnixSeconds(static_cast<int64_t>(timegm(&parts)));
}

// The latest start time and the wait's time-out are written out by hand here, so they must change
// together with kClockRoom and kDefaultWaitSeconds, and the build state names with the check in
// ParseOptions.
std::string Usage() {
  return "usage: vemto [options]\n"
         "  -h, --help                 print this usage and exit\n"
         "  --version                  print the version and exit\n"
         "  --headless                 run without a display on a fixed frame clock\n"
         "  --data-dir DIR             where progress is stored (default: XDG data directory)\n"
         "  --seed N                   random seed\n"
         "  --seconds S | --frames N   how long the run lasts (game time; a window runs until closed\n"
         "                             without them)\n"
         "  --device-time T            start time of the device clock (2026-12-26T08:00:00Z;\n"
         "                             2252-04-10T23:47:16Z at the latest)\n"
         "  --trusted-time T           start time of the tamper-resistant clock (as late)\n"
         "  --settings FILE            JSON file overriding settings, platform stand-ins included\n"
         "  --build-state NAME         Development, DevTrackSimulateProduction, Beta or Production;\n"
         "                             Development has the developer tools (in a window F1 opens\n"
         "                             and closes the debug panel)\n"
         "  --autoplay                 play automatically (needs --build-state Development)\n"
         "  --script FILE              scripted input (at most 1 MiB), one line each, at game seconds S:\n"
         "                               S tap [X Y]          a touch; X Y on a 1080x1920 canvas whose\n"
         "                                                    origin is the bottom left (default: centre)\n"
         "                               S press NAME         a press of the button on the object NAME\n"
         "                               S back               the back key\n"
         "                               S pause | S resume   the application paused or resumed\n"
         "                               S focus lost | S focus gained\n"
         "                               S autopilot on|off   the autopilot (needs the autopilot's\n"
         "                                                    build state)\n"
         "                               S debug NAME         runs the developer entry NAME (such as\n"
         "                                                    GiveFreeGiftNow); an unknown one fails\n"
         "                                                    the run with status 1\n"
         "                               S wait UNIT [T]      holds the script until the current screen\n"
         "                                                    unit is UNIT; the script's clock stands\n"
         "                                                    still meanwhile; after T seconds (10) the\n"
         "                                                    run fails with status 1\n"
         "                             blank lines and lines starting with # are skipped\n"
         "  --screenshot S:FILE        write a PNG screenshot at S seconds (repeatable)\n";
}

std::variant<Options, ParseError> ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    // Takes the next argument and moves the loop's index onto it, so the loop goes on behind the
    // value: for "--seed 5 --headless" the index goes from 0 to 1 here, then to 2. Call it once
    // for a flag, since another call would use up another argument.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    // The flag is a reference bound before the index moved, so the message still names the option
    // and not its value.
    auto missing = [&] { return ParseError{"missing or malformed value for " + flag}; };

    if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--version") {
      options.version = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--autoplay") {
      options.autoplay = true;
    } else if (flag == "--data-dir") {
      auto v = value();
      // An empty directory is how PrepareEnvironment recognises that the default path is wanted,
      // so an explicitly empty one is refused rather than silently taken as the default.
      if (!v || v->empty()) return missing();
      options.dataDirectory = *v;
    } else if (flag == "--seed") {
      auto v = value();
      // An absent value and a malformed one both end up as an empty number, so the single test
      // below covers the two.
      auto n = v ? ParseNumber<uint32_t>(*v) : std::nullopt;
      if (!n) return missing();
      options.seed = *n;
    } else if (flag == "--seconds") {
      auto v = value();
      auto n = v ? ParseNumber<float>(*v) : std::nullopt;
      // Zero is allowed and ends the run before its first frame, since the length is checked ahead
      // of each step; the same holds for zero frames.
      if (!n || *n < 0) return missing();
      options.seconds = *n;
    } else if (flag == "--frames") {
      auto v = value();
      auto n = v ? ParseNumber<uint64_t>(*v) : std::nullopt;
      if (!n) return missing();
      options.frames = *n;
    } else if (flag == "--device-time" || flag == "--trusted-time") {
      // Both clocks share one format and one upper limit; only the assignment at the end tells
      // them apart.
      auto v = value();
      auto t = v ? ParseUtcTime(*v) : std::nullopt;
      if (!t) return missing();
      // With nanosecond ticks the clock ends at 2262-04-11T23:47:16.85; 3653 days earlier, with
      // the fraction floored away, is 2252-04-10T23:47:16, the limit that the usage text quotes.
      const auto latest = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::time_point::max() - kClockRoom);
      if (*t > latest) {
        return ParseError{flag + " " + *v + " is too late for the clock, which ends in April 2262: a run starts at " +
                          host::UtcText(latest) + " at the latest"};
      }
      (flag == "--device-time" ? options.deviceTime : options.trustedTime) = *t;
    } else if (flag == "--settings") {
      auto v = value();
      if (!v || v->empty()) return missing();
      options.settingsFile = *v;
    } else if (flag == "--build-state") {
      auto v = value();
      // ReadBuildState later returns nothing for a name it does not find, which would look like no
      // choice at all, so a misspelt state has to be stopped here.
      if (!v || (*v != "Development" && *v != "DevTrackSimulateProduction" && *v != "Beta" &&
                 *v != "Production")) {
        return missing();
      }
      options.buildState = *v;
    } else if (flag == "--script") {
      auto v = value();
      if (!v || v->empty()) return missing();
      // Only the path is kept; RunGame reads the script before it builds the scene and returns 2
      // if that fails.
      options.inputScript = *v;
    } else if (flag == "--screenshot") {
      auto v = value();
      auto request = v ? ParseScreenshot(*v) : std::nullopt;
      if (!request) return missing();
      // Requests stay in command-line order here; ScreenshotTaker sorts them by time.
      options.screenshots.push_back(*request);
    } else {
      return ParseError{"unknown option " + flag};
    }
  }
  // Checked after the loop because the two may come in either order. The run's length test looks
  // at frames first, so without this the seconds would be ignored without a word.
  if (options.seconds && options.frames) return ParseError{"--seconds and --frames exclude each other"};
  return options;
}

}  // namespace app
