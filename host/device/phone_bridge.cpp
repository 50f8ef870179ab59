/*
 * Keeps the current phone bridge and the address handler, one of each for the whole program, in
 * function-local statics that start as null.
 */
#include "host/device/phone_bridge.h"

#include "host/log/log.h"

namespace host {
namespace {

PhoneBridge*& CurrentBridge() {
  static PhoneBridge* bridge = nullptr;
  return bridge;
}

UrlOpener::Handler& CurrentHandler() {
  static UrlOpener::Handler handler = nullptr;
  return handler;
}

}  // namespace

PhoneBridge* PhoneBridge::Current() { return CurrentBridge(); }
// Stores the bare pointer without taking ownership, so the bridge must outlive its use; nullptr
// unsets it.
void PhoneBridge::SetCurrent(PhoneBridge* bridge) { CurrentBridge() = bridge; }

void UrlOpener::Open(const std::string& url) {
  if (UrlOpener::Handler handler = CurrentHandler()) {
    handler(url);
  } else {
    Log::Info("Open address: " + url, "UrlOpener");
  }
}

void UrlOpener::SetHandler(Handler handler) { CurrentHandler() = handler; }

}  // namespace host
