#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Morvane::Library::Networking {

// A reachability probe of one numeric IPv4 address with a done flag, polled from the
// frame loop without blocking. It sends an ICMP echo over an unprivileged datagram socket
// where the system allows one (net.ipv4.ping_group_range), and otherwise opens a TCP
// connection to `tcpPort`, where only an answer (accepted or refused) counts: a connect
// that fails otherwise never reads as done.
class PingProbe {
 public:
  enum class Method { IcmpEcho, TcpConnect };

  // None, with the reason logged, for an address that is not a numeric IPv4 address or
  // when no socket can be made.
  static std::unique_ptr<PingProbe> Start(const std::string& address, uint16_t tcpPort = 80);
  ~PingProbe();
  PingProbe(const PingProbe&) = delete;
  PingProbe& operator=(const PingProbe&) = delete;

  bool IsDone();
  Method UsedMethod() const { return method_; }

 private:
  enum class State { Waiting, Done, Failed };
  PingProbe(int fd, Method method, uint16_t sequence) : fd_(fd), method_(method), sequence_(sequence) {}

  int fd_;
  Method method_;
  uint16_t sequence_;
  State state_ = State::Waiting;
};

}  // namespace Morvane::Library::Networking
