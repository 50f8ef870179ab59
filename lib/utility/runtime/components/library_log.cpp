/*
 * Passes info messages on to the host log, dropping them above level NORMAL.
 */
#include "lib/utility/runtime/components/library_log.h"

#include "host/log/log.h"

namespace Kovra::Debugx {

void LibraryLog::Info(std::string_view message) {
  if (debug && level <= Level::NORMAL) host::Log::Info("LOG INFO : " + std::string(message));
}

}  // namespace Kovra::Debugx
