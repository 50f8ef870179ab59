/*
 * Polls a reachability function into two on/off statuses and raises events when either differs
 * from its previous reading.
 */
#include "lib/extras/netstatus/network_helper.h"

#include <utility>

namespace Framework::Net {

NetworkDeviceStatus::NetworkDeviceStatus(std::function<bool()> update) : update_(std::move(update)) {
  status_ = update_();
  // Equal values keep the first reading from counting as a change.
  previousStatus_ = status_;
}

void NetworkDeviceStatus::Update() {
  previousStatus_ = status_;
  status_ = update_();
}

NetworkHelper& NetworkHelper::Current() {
  static NetworkHelper current(&host::CurrentReachability);
  return current;
}

// The statuses call reachability_ while they are being constructed, so it must be initialised
// before them.
NetworkHelper::NetworkHelper(std::function<host::NetworkReachability()> reachability)
    : reachability_(std::move(reachability)),
      localDevice_([this] { return reachability_() == host::NetworkReachability::ReachableViaLocalAreaNetwork; }),
      carrierDevice_([this] { return reachability_() == host::NetworkReachability::ReachableViaCarrierDataNetwork; }) {}

void NetworkHelper::SetTick(float seconds) {
  tick_ = seconds;
  routineTimer_ = host::WaitSeconds{seconds};
}

void NetworkHelper::Refresh() {
  localDevice_.Update();
  carrierDevice_.Update();
  if (localDevice_.HasChanged() || carrierDevice_.HasChanged()) AnnounceChange();
}

void NetworkHelper::AnnounceChange() {
  connectivityChanged_.Raise(*this);
  // Moving from the local network to carrier data turns one status off and the other on, which
  // counts as reachable, not lost.
  if (localDevice_.HasSwitchOn() || carrierDevice_.HasSwitchOn()) {
    networkReachable_.Raise(*this);
  } else {
    networkLost_.Raise(*this);
  }
}

}  // namespace Framework::Net
