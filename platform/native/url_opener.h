#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens an address outside the game (a browser, a store page). No answer comes back;
// the game can only notice that it lost the foreground.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // False when the address is refused or could not be handed over.
  virtual bool OpenUrl(const std::string& url) = 0;
};

// Only web addresses leave the game: an http or https scheme, a host, and no spaces or
// control characters.
bool IsWebUrl(std::string_view url);

// The desktop opener: hands web addresses to the system's handler program as a single
// argument (no shell ever sees them). With launching off, as in headless runs and tests,
// addresses are only recorded and logged.
class DesktopUrlOpener : public IUrlOpener {
 public:
  struct Settings {
    bool launch = false;
    std::string program = "xdg-open";
  };

  DesktopUrlOpener();  // launches when a display is available
  explicit DesktopUrlOpener(Settings settings) : settings_(std::move(settings)) {}
  ~DesktopUrlOpener();
  DesktopUrlOpener(const DesktopUrlOpener&) = delete;
  DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

  bool OpenUrl(const std::string& url) override;
  void Configure(Settings settings) { settings_ = std::move(settings); }
  // Every address accepted, in order, whether launched or not.
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  bool Launch(const std::string& url);
  // Collects the handler programs that have ended, without waiting for the others.
  void ReapEnded();

  Settings settings_;
  std::vector<std::string> opened_;
  std::vector<int> children_;  // process ids of handlers not yet collected
};

// The test fake: records, accepts what IsWebUrl accepts.
class RecordingUrlOpener : public IUrlOpener {
 public:
  bool OpenUrl(const std::string& url) override {
    requested.push_back(url);
    return IsWebUrl(url);
  }
  std::vector<std::string> requested;
};

IUrlOpener& UrlOpener();
void UseUrlOpener(IUrlOpener* opener);

}  // namespace platform
