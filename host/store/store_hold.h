#pragma once

namespace host {

class Prefs;
class RegionStore;

// Holds back the commits of the stores while one player action changes them, so that the
// action reaches the disk whole or not at all: a buy that takes the coins and opens the
// prize, a gift that restarts its countdown and pays. Holds nest; when the outermost one
// ends, every store asked to commit meanwhile commits once, the region stores first, since
// a region store journalled in the preferences writes them in the same step (see
// RegionStore::JournalIn). Main thread only, like the stores.
class StoreHold {
 public:
  StoreHold();
  ~StoreHold();
  StoreHold(const StoreHold&) = delete;
  StoreHold& operator=(const StoreHold&) = delete;

  static bool Active();
  // A store whose commit is held asks for it here; the outermost hold's end commits it.
  static void Defer(Prefs& prefs);
  static void Defer(RegionStore& regions);
  // A store that goes away while its commit is held is not committed.
  static void Forget(const void* store);
};

}  // namespace host
