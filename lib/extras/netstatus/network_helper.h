#pragma once

#include <functional>
#include <optional>

#include "host/net/reachability.h"
#include "host/schedule/routine.h"
#include "host/util/event.h"

namespace Framework::Net {

// One on/off network status with the value it had before the last refresh.
class NetworkDeviceStatus {
 public:
  explicit NetworkDeviceStatus(std::function<bool()> update);

  void Update();
  bool Status() const { return status_; }
  bool PreviousStatus() const { return previousStatus_; }
  bool HasSwitchOn() const { return !previousStatus_ && status_; }
  bool HasSwitchOff() const { return previousStatus_ && !status_; }
  bool HasChanged() const { return previousStatus_ != status_; }

 private:
  std::function<bool()> update_;
  bool previousStatus_ = false;
  bool status_ = false;
};

// The device's reachability as two statuses, local area network and carrier data, with
// events for changes. Nothing refreshes it by itself: whoever wants the events calls
// Refresh every Tick seconds (a host repeating job is enough).
class NetworkHelper {
 public:
  static constexpr float WaitTime = 1.0f;
  using Handler = host::Event<NetworkHelper&>;

  // The shared instance, reading the host's reachability.
  static NetworkHelper& Current();

  explicit NetworkHelper(std::function<host::NetworkReachability()> reachability);

  float Tick() const { return tick_; }
  void SetTick(float seconds);
  // The wait between two refreshes, rebuilt whenever Tick is written.
  const host::WaitSeconds& RoutineTimer() const { return routineTimer_; }

  bool IsNetworkDeviceOn() const { return localDevice_.Status() || carrierDevice_.Status(); }
  const NetworkDeviceStatus& IsLocalAreaReachable() const { return localDevice_; }
  const NetworkDeviceStatus& IsCarrierReachable() const { return carrierDevice_; }

  Handler& ConnectivityChanged() { return connectivityChanged_; }
  Handler& NetworkLost() { return networkLost_; }
  Handler& NetworkReachable() { return networkReachable_; }

  // The per-tick routine hook; the refresh is driven through Refresh instead.
  std::optional<host::Routine> Update() { return std::nullopt; }

  // Reads both statuses again and announces the change when either moved.
  void Refresh();

 private:
  void AnnounceChange();

  std::function<host::NetworkReachability()> reachability_;
  float tick_ = WaitTime;
  NetworkDeviceStatus localDevice_;
  NetworkDeviceStatus carrierDevice_;
  host::WaitSeconds routineTimer_{WaitTime};
  Handler connectivityChanged_;
  Handler networkLost_;
  Handler networkReachable_;
};

}  // namespace Framework::Net
