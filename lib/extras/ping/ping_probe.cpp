#include "lib/extras/ping/ping_probe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "host/log/log.h"

namespace Morvane::Library::Networking {
namespace {

uint16_t Checksum(const uint8_t* data, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < length; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
  if (length % 2 != 0) sum += static_cast<uint32_t>(data[length - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

// Says once per run which probe the system allows.
void NoteMethod(PingProbe::Method method) {
  static std::atomic<int> noted{-1};
  const int value = static_cast<int>(method);
  if (noted.exchange(value) == value) return;
  host::Log::Info(method == PingProbe::Method::IcmpEcho
                      ? "Ping: ICMP echo over an unprivileged datagram socket"
                      : "Ping: unprivileged ICMP is not allowed here; probing with a TCP connect instead");
}

}  // namespace

std::unique_ptr<PingProbe> PingProbe::Start(const std::string& address, uint16_t tcpPort) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) {
    host::Log::Error("Ping: '" + address + "' is not a numeric IPv4 address");
    return nullptr;
  }
  static std::atomic<uint16_t> sequences{1};
  const uint16_t sequence = sequences.fetch_add(1);

  const int icmp = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (icmp >= 0) {
    uint8_t packet[16] = {};
    packet[0] = ICMP_ECHO;
    packet[6] = static_cast<uint8_t>(sequence >> 8);
    packet[7] = static_cast<uint8_t>(sequence & 0xFF);
    const uint16_t sum = Checksum(packet, sizeof packet);
    packet[2] = static_cast<uint8_t>(sum >> 8);
    packet[3] = static_cast<uint8_t>(sum & 0xFF);
    if (::sendto(icmp, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) ==
        static_cast<ssize_t>(sizeof packet)) {
      NoteMethod(Method::IcmpEcho);
      return std::unique_ptr<PingProbe>(new PingProbe(icmp, Method::IcmpEcho, sequence));
    }
    ::close(icmp);
  }

  const int tcp = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (tcp < 0) {
    host::Log::Error(std::string("Ping: no socket: ") + std::strerror(errno));
    return nullptr;
  }
  target.sin_port = htons(tcpPort);
  NoteMethod(Method::TcpConnect);
  auto probe = std::unique_ptr<PingProbe>(new PingProbe(tcp, Method::TcpConnect, sequence));
  if (::connect(tcp, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
    probe->state_ = State::Done;
  } else if (errno != EINPROGRESS) {
    // A refusal proves a route to the address; any other error at once (no route, an
    // address no host can hold) means nothing was reached.
    probe->state_ = errno == ECONNREFUSED ? State::Done : State::Failed;
  }
  return probe;
}

PingProbe::~PingProbe() { ::close(fd_); }

bool PingProbe::IsDone() {
  if (state_ != State::Waiting) return state_ == State::Done;
  if (method_ == Method::IcmpEcho) {
    uint8_t reply[128];
    for (;;) {
      const ssize_t got = ::recv(fd_, reply, sizeof reply, MSG_DONTWAIT);
      if (got < 8) return false;
      // Datagram ping sockets hand over the ICMP message without the IP header.
      if (reply[0] == ICMP_ECHOREPLY && (reply[6] << 8 | reply[7]) == sequence_) {
        state_ = State::Done;
        return true;
      }
    }
  }
  pollfd waiting{fd_, POLLOUT, 0};
  if (::poll(&waiting, 1, 0) <= 0) return false;
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  // A writable socket without a pending error is connected only when it has a peer; a
  // connect that ended in an error already reported reads the same way otherwise.
  sockaddr_in peer{};
  socklen_t peerLength = sizeof peer;
  const bool connected = error == 0 && ::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0;
  state_ = connected || error == ECONNREFUSED ? State::Done : State::Failed;
  return state_ == State::Done;
}

}  // namespace Morvane::Library::Networking
