/*
 * Checks how network status is tracked from one refresh to the next and how changes are announced.
 * The tests supply the reachability through lambdas over local variables, so changing a variable
 * and then refreshing simulates a change of network.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/extras/netstatus/network_helper.h"

namespace Framework::Net {
namespace {

using host::NetworkReachability;

TEST(NetworkDeviceStatusTest, TracksSwitchesBetweenRefreshes) {
  bool on = true;
  NetworkDeviceStatus status([&] { return on; });
  EXPECT_TRUE(status.Status());
  // The first reading serves as both current and previous status, so a new object reports no
  // change.
  EXPECT_TRUE(status.PreviousStatus());
  EXPECT_FALSE(status.HasChanged());
  on = false;
  status.Update();
  EXPECT_TRUE(status.HasSwitchOff());
  // A second update with the same reading moves "off" into the previous status too, which ends the
  // switch-off report.
  status.Update();
  EXPECT_FALSE(status.HasChanged());
  on = true;
  status.Update();
  EXPECT_TRUE(status.HasSwitchOn());
}

TEST(NetworkHelperTest, AnnouncesLossAndReachability) {
  NetworkReachability now = NetworkReachability::ReachableViaLocalAreaNetwork;
  NetworkHelper helper([&] { return now; });
  std::string heard;
  const auto listen = [&](const char* tag) {
    // Every handler appends its tag to one string, so the string shows which events were raised
    // and in what order.
    return NetworkHelper::Handler::Handler::FromCallable(&heard, tag, [&heard, tag](NetworkHelper&) { heard += tag; });
  };
  helper.ConnectivityChanged().Add(listen("c"));
  helper.NetworkLost().Add(listen("-"));
  helper.NetworkReachable().Add(listen("+"));
  EXPECT_TRUE(helper.IsNetworkDeviceOn());

  // The network is the one seen at construction, so nothing is announced.
  helper.Refresh();
  EXPECT_EQ(heard, "");
  // Moving from one reachable network to another still counts as a change and announces "+" again,
  // after "c".
  now = NetworkReachability::ReachableViaCarrierDataNetwork;
  helper.Refresh();
  EXPECT_EQ(heard, "c+");
  now = NetworkReachability::NotReachable;
  helper.Refresh();
  EXPECT_EQ(heard, "c+c-");
  EXPECT_FALSE(helper.IsNetworkDeviceOn());
  EXPECT_TRUE(helper.IsCarrierReachable().HasSwitchOff());
}

TEST(NetworkHelperTest, TickRebuildsTheWait) {
  NetworkHelper helper([] { return NetworkReachability::NotReachable; });
  EXPECT_EQ(helper.Tick(), 1.0f);
  helper.SetTick(5);
  EXPECT_EQ(helper.RoutineTimer().seconds, 5.0f);
  EXPECT_FALSE(helper.Update().has_value());
  EXPECT_FALSE(NetworkHelper::Current().IsCarrierReachable().Status());
}

}  // namespace
}  // namespace Framework::Net
