/*
 * Answers from the system's interface list alone and sends no traffic, so a local link without
 * internet access still counts as reachable.
 */
#include "host/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace host {

NetworkReachability CurrentReachability() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
  bool found = false;
  for (const ifaddrs* entry = interfaces; entry != nullptr && !found; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    // An interface without an address has a null ifa_addr and is passed over.
    found = entry->ifa_addr != nullptr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(interfaces);
  return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace host
