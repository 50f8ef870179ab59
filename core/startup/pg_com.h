#pragma once

#include "core/signals/jcommand.h"
#include "core/types/share_items_to.h"

// The game's command objects, made once, at first use or when start-up forces the
// registry. The test command listens to pgSIG::Mix().TestSignal; the two share commands
// are run directly by the sharing code.
class pgCOM {
 public:
  template <class... Args>
  using JCommand = Morvane::Library::JSignal::JCommand<Args...>;

  pgCOM() = delete;

  static JCommand<int>& Test();
  static JCommand<ShareItemsTO>& ShareItemCommand();
  static JCommand<>& ShareGameCom();

  static void StaticInit();
};
