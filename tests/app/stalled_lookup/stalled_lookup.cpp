// Loaded ahead of the C library (LD_PRELOAD) into a game a test starts: a name server that
// never answers, for the names under "stalls.invalid" alone. The lookup of such a name
// leaves the file named by VEMTO_STALLED_LOOKUP_MARK behind, so the test knows it began,
// and then never returns; every other name is looked up as usual.
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace {

bool Stalls(const char* name) {
  constexpr std::string_view kZone = "stalls.invalid";
  const std::string_view text = name != nullptr ? name : "";
  return text.size() >= kZone.size() && text.substr(text.size() - kZone.size()) == kZone;
}

}  // namespace

extern "C" int getaddrinfo(const char* name, const char* service, const addrinfo* hints, addrinfo** found) {
  if (Stalls(name)) {
    if (const char* mark = std::getenv("VEMTO_STALLED_LOOKUP_MARK")) {
      const int file = open(mark, O_WRONLY | O_CREAT, 0600);
      if (file >= 0) close(file);
    }
    for (;;) pause();
  }
  using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
  static const auto next = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
  return next(name, service, hints, found);
}
