/*
 * Turns two inspector switches into memory requests: an edit sets a flag, and OnUpdate clears it
 * before acting, so each edit runs once.
 */
#include "services/devtools/gc_god_power.h"

#include "host/resources/unused_resources.h"
#include "host/runtime/memory_reclaim.h"

void GCGodPower::OnCreate() {
  inspector_.Field("triggerGC", triggerGC);
  inspector_.Field("unloadUnused", unloadUnused);
}

void GCGodPower::OnDestroy() { inspector_.Clear(); }

void GCGodPower::OnUpdate() {
  if (triggerGC) {
    triggerGC = false;
    host::MemoryReclaim::Request();
  }
  if (unloadUnused) {
    unloadUnused = false;
    host::UnusedResources::Unload();
  }
}
