/*
 * Installing only hands over a function's address; the commands are built when that function is
 * called.
 */
#include "shell/startup/game_commands.h"

#include <memory>

#include "registry/pg_com.h"
#include "registry/pg_sig.h"
#include "services/devtools/test_command.h"
#include "services/share/share_game_score_jcom.h"
#include "services/share/share_item_jcommand.h"

namespace {

pgCOM::Commands MakeGameCommands() {
  pgCOM::Commands commands;
  // Test takes ownership of the pointer AttachToSignal returns. Building the set reaches into
  // pgSIG, so the signals must be usable by then.
  commands.Test.reset(Morvane::Library::JSignal::JigCommandExtensions::AttachToSignal(new TestCommand(),
                                                                                    pgSIG::Mix().TestSignal));
  commands.ShareItemCommand = std::make_unique<ShareItemJCommand>();
  commands.ShareGameCom = std::make_unique<ShareGameScoreJCom>();
  return commands;
}

}  // namespace

void InstallGameCommands() { pgCOM::SetMaker(&MakeGameCommands); }
