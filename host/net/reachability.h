#pragma once

namespace host {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// How the device reaches networks. A desktop has no carrier data: any interface that is
// up, running and not a loopback counts as a local-area network.
NetworkReachability CurrentReachability();

}  // namespace host
