/*
 * Builds the three command objects together on the first call to any accessor or to StaticInit,
 * then hands them out by reference. Until that first call the test command is not attached, so it
 * misses fires of its signal.
 */
#include "core/startup/pg_com.h"

#include <memory>

#include "core/registry/pg_sig.h"
#include "services/devtools/test_command.h"
#include "services/share/share_game_score_jcom.h"
#include "services/share/share_item_jcommand.h"

namespace {

using Morvane::Library::JSignal::JigCommandExtensions;

struct Commands {
  Commands()
      : Test(JigCommandExtensions::AttachToSignal(new TestCommand(), pgSIG::Mix().TestSignal)),
        ShareItemCommand(std::make_unique<ShareItemJCommand>()),
        ShareGameCom(std::make_unique<ShareGameScoreJCom>()) {}

  // Owns the command made above, since AttachToSignal returns the same pointer it was given.
  std::unique_ptr<pgCOM::JCommand<int>> Test;
  const std::unique_ptr<pgCOM::JCommand<ShareItemsTO>> ShareItemCommand;
  const std::unique_ptr<pgCOM::JCommand<>> ShareGameCom;
};

const Commands& Registry() {
  static const Commands commands;
  return commands;
}

}  // namespace

pgCOM::JCommand<int>& pgCOM::Test() { return *Registry().Test; }
pgCOM::JCommand<ShareItemsTO>& pgCOM::ShareItemCommand() { return *Registry().ShareItemCommand; }
pgCOM::JCommand<>& pgCOM::ShareGameCom() { return *Registry().ShareGameCom; }

void pgCOM::StaticInit() { Registry(); }
