#pragma once

#include "core/signals/jcommand.h"
#include "host/log/log.h"

// Stand-in until the score share is built: it needs the photo taken at the loss, the
// localised share text and the share command, none of which exist yet.
class ShareGameScoreJCom : public Morvane::Library::JSignal::JCommand<> {
 public:
  void Execute() override { host::Log::Warning("Sharing the score is not available in this build yet"); }
};
