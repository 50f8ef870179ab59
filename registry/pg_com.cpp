/*
 * Asks the installed maker for the command set, then puts a warn-only command into each slot left
 * null, so the accessors can dereference without a check. One function-local static holds the
 * maker, the commands and the made flag. The accessors and StaticInit go through Made, which
 * builds on first call.
 */
#include "registry/pg_com.h"

#include <string>
#include <utility>

#include "host/log/log.h"

namespace {

template <class... Args>
class MissingCommand final : public pgCOM::JCommand<Args...> {
 public:
  explicit MissingCommand(const char* name) : name_(name) {}
  void Execute(Args...) override {
    host::Log::Warning(std::string("pgCOM: no ") + name_ + " command was registered; nothing runs");
  }

 private:
  const char* name_;
};

template <class... Args>
void FillGap(std::unique_ptr<pgCOM::JCommand<Args...>>& slot, const char* name) {
  if (slot == nullptr) slot = std::make_unique<MissingCommand<Args...>>(name);
}

struct Registry {
  pgCOM::Maker maker = nullptr;
  bool made = false;
  pgCOM::Commands commands;

  void Make() {
    // Assigning over the old set destroys its commands, so a reference obtained from an accessor
    // must not be kept across a change of maker.
    commands = maker != nullptr ? maker() : pgCOM::Commands{};
    FillGap(commands.Test, "Test");
    FillGap(commands.ShareItemCommand, "ShareItemCommand");
    FillGap(commands.ShareGameCom, "ShareGameCom");
    made = true;
  }
  pgCOM::Commands& Made() {
    if (!made) Make();
    return commands;
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

pgCOM::JCommand<int>& pgCOM::Test() { return *TheRegistry().Made().Test; }
pgCOM::JCommand<ShareItemsTO>& pgCOM::ShareItemCommand() { return *TheRegistry().Made().ShareItemCommand; }
pgCOM::JCommand<>& pgCOM::ShareGameCom() { return *TheRegistry().Made().ShareGameCom; }

void pgCOM::SetMaker(Maker maker) {
  Registry& registry = TheRegistry();
  // The same maker again keeps the existing commands; before the first build, a new maker is only
  // stored.
  if (registry.made && registry.maker == maker) return;
  registry.maker = maker;
  if (registry.made) registry.Make();
}

void pgCOM::StaticInit() { TheRegistry().Made(); }
