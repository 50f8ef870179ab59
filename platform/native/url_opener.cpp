#include "platform/native/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "platform/native/stand_in_overlay.h"

extern char** environ;

namespace platform {
namespace {

constexpr const char* kLogContext = "UrlOpener";
constexpr size_t kMaxUrlLength = 2048;

IUrlOpener* chosenOpener = nullptr;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Where the phone would have gone, told on the stand-ins' overlay.
void TellOpening(const std::string& url) {
  StandInOverlay::Shared().ShowNotice(host::Format(host::Localization::Shared().Translate("StandIns/Opening"), url));
}

}  // namespace

bool IsWebUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  return true;
}

IUrlOpener& UrlOpener() {
  static DesktopUrlOpener desktop;
  return chosenOpener != nullptr ? *chosenOpener : desktop;
}

void UseUrlOpener(IUrlOpener* opener) { chosenOpener = opener; }

DesktopUrlOpener::DesktopUrlOpener() : settings_{HasDisplay(), "xdg-open"} {}

bool DesktopUrlOpener::OpenUrl(const std::string& url) {
  if (!IsWebUrl(url)) {
    host::Log::Warning("Refused to open an address that is not a web address.", kLogContext);
    return false;
  }
  opened_.push_back(url);
  if (!settings_.launch) {
    host::Log::Info("Would open " + url, kLogContext);
    TellOpening(url);
    return true;
  }
  host::Log::Info("Opening " + url, kLogContext);
  if (Launch(url)) return true;
  // No program to hand it to: the player still sees where the game would have gone.
  TellOpening(url);
  return false;
}

bool DesktopUrlOpener::Launch(const std::string& url) {
  std::string program = settings_.program;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (failure != 0) {
    host::Log::Warning("Cannot start " + program + ": " + std::strerror(failure), kLogContext);
    return false;
  }
  // The handler may run for as long as the browser does, so nothing waits for it: it is
  // collected at a later opening or when the opener goes, and one still running then is
  // left to the system, which collects it once the game has ended.
  ReapEnded();
  children_.push_back(child);
  return true;
}

void DesktopUrlOpener::ReapEnded() {
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    pid_t reaped = 0;
    while ((reaped = waitpid(child, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    return reaped != 0;  // ended and collected, or not ours to wait for any more
  });
}

DesktopUrlOpener::~DesktopUrlOpener() { ReapEnded(); }

}  // namespace platform
