#pragma once

#include "core/signals/jcommand.h"
#include "host/log/log.h"
#include "core/types/share_items_to.h"

// Stand-in until the sharing subsystem is built: the native share sheet is not wired yet,
// so a request is only reported.
class ShareItemJCommand : public Morvane::Library::JSignal::JCommand<ShareItemsTO> {
 public:
  void Execute(ShareItemsTO /*request*/) override {
    host::Log::Warning("Sharing is not available in this build yet");
  }
};
