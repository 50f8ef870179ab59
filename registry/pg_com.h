#pragma once

#include <memory>

#include "core/signals/jcommand.h"
#include "registry/types/share_items_to.h"

// The game's command objects, reachable from every layer above the registries. The
// commands themselves live in the layers that know how to do their work, so the layer
// that composes the game hands this registry the way to make them (`SetMaker`); they are
// made once, at first use or when start-up forces the registry. A command the maker left
// out, or every one when there is no maker, only warns when it is run.
class pgCOM {
 public:
  template <class... Args>
  using JCommand = Morvane::Library::JSignal::JCommand<Args...>;

  struct Commands {
    std::unique_ptr<JCommand<int>> Test;  // listens to pgSIG::Mix().TestSignal
    std::unique_ptr<JCommand<ShareItemsTO>> ShareItemCommand;
    std::unique_ptr<JCommand<>> ShareGameCom;
  };
  using Maker = Commands (*)();

  pgCOM() = delete;

  static JCommand<int>& Test();
  static JCommand<ShareItemsTO>& ShareItemCommand();
  static JCommand<>& ShareGameCom();

  // Commands made before by another maker are replaced at once (a replaced command is
  // never run again).
  static void SetMaker(Maker maker);
  static void StaticInit();
};
