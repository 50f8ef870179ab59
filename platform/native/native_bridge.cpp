/*
 * Gives callers one process-wide bridge: the recording desktop one, unless UseNativeBridge has put
 * another in its place.
 */
#include "platform/native/native_bridge.h"

#include "host/log/log.h"

namespace platform {
namespace {

// Not owned: an installed bridge must outlive its use here, and null brings the desktop one back.
INativeBridge* chosenBridge = nullptr;

}  // namespace

INativeBridge& NativeBridge() {
  static RecordingNativeBridge desktop;
  return chosenBridge != nullptr ? *chosenBridge : desktop;
}

void UseNativeBridge(INativeBridge* bridge) { chosenBridge = bridge; }

void RecordingNativeBridge::CallStatic(const std::string& className, const std::string& methodName,
                                       const std::vector<std::string>& arguments) {
  std::string text = className + "." + methodName + "(";
  // Arguments a and b add "a", "b" to the text.
  for (size_t i = 0; i < arguments.size(); ++i) text += (i == 0 ? "\"" : ", \"") + arguments[i] + "\"";
  host::Log::Info(text + ") has no native class on this platform.", "NativeBridge");
  calls_.push_back({className, methodName, arguments});
}

}  // namespace platform
