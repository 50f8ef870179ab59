/*
 * Hands out one process-wide plugin, falling back to a desktop one that logs and lists its calls
 * and passes requested answers to the installed handler.
 */
#include "platform/crosspromo/cross_promotion.h"

#include "host/log/log.h"

namespace platform {
namespace {

constexpr const char* kLogContext = "CrossPromo";

// Not owned: an installed plugin must outlive its use here. Passing null brings the desktop one
// back.
ICrossPromotion* chosenPlugin = nullptr;

}  // namespace

ICrossPromotion& CrossPromotion() {
  static RecordingCrossPromotion desktop;
  return chosenPlugin != nullptr ? *chosenPlugin : desktop;
}

void UseCrossPromotion(ICrossPromotion* plugin) { chosenPlugin = plugin; }

void RecordingCrossPromotion::Record(std::string method, std::vector<std::string> arguments) {
  std::string line = "Cross-promotion call " + method + "(";
  for (size_t i = 0; i < arguments.size(); ++i) line += (i == 0 ? "" : ", ") + arguments[i];
  host::Log::Info(line + ")", kLogContext);
  // The moves come last because the log line above reads both values.
  calls_.push_back({std::move(method), std::move(arguments)});
}

void RecordingCrossPromotion::SetListenerObjectName(const std::string& name) {
  listenerName_ = name;
  Record("SetListenerObjectName", {name});
}

void RecordingCrossPromotion::Show(const std::string& bundleId) { Record("Show", {bundleId}); }

void RecordingCrossPromotion::Track(const std::string& bundleId) { Record("Track", {bundleId}); }

void RecordingCrossPromotion::Hide() { Record("Hide", {}); }

bool RecordingCrossPromotion::SendMessage(const std::string& method, const std::string& text) {
  // An answer needs a handler and a non-empty listener name; Clear touches neither, so answers
  // still work after the call list is emptied.
  if (!handler_ || listenerName_.empty()) return false;
  handler_(listenerName_, method, text);
  return true;
}

}  // namespace platform
