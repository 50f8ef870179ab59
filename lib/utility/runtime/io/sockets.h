#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>

#include "lib/utility/runtime/io/io_workers.h"
#include "lib/utility/runtime/io/tcp_stream.h"

namespace Kovra::Pemdra {

// Raw bytes over TCP and UDP without framing. Completions and every event run on the I/O
// worker threads, never on the main thread: a handler that touches main-thread state must
// hand the data over itself. Setting an event replaces its handler. Listening sockets bind
// the loopback address unless they are given another one.
inline constexpr const char* kDefaultBindAddress = "127.0.0.1";

// Connects, reads continuously and reconnects. A failed connect is tried again every
// 100 ms while the connection is active. A port outside 0-65535 raises
// System::ArgumentOutOfRangeException.
class TcpClientConnection {
 public:
  using Endpoint = asio::ip::tcp::endpoint;

  TcpClientConnection(std::string serverIp, int port, bool loggingEnabled = false);
  TcpClientConnection(std::string serverIp, int port, bool automaticallyReconnect, bool loggingEnabled);
  ~TcpClientConnection();
  TcpClientConnection(const TcpClientConnection&) = delete;
  TcpClientConnection& operator=(const TcpClientConnection&) = delete;

  void Start();
  void Stop();
  // Stops, waits 100 ms on the calling thread, starts again.
  void Reset();
  // Copies the message; dropped while not connected.
  void Send(const Bytes& message);

  bool IsConnected() const;
  bool AutomaticallyReconnect() const;
  void SetAutomaticallyReconnect(bool reconnect);
  // The local port of the connection, 0 while there is none.
  int Port() const;

  CallbackSlot<void(int count, const Bytes& buffer, const Endpoint& remote)>& BytesReceivedEvent();
  CallbackSlot<void()>& BytesDispatchedEvent();
  CallbackSlot<void()>& ServerConnectedEvent();
  CallbackSlot<void()>& ServerDisconnectedEvent();

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

// Accepts any number of clients and writes to all of them or to one. Stop frees the port
// before it returns and may be called from any handler. A port outside 0-65535 fails to
// start. When accepting fails (at the descriptor limit, say) it is tried again every
// 100 ms, with one warning until a connection is accepted again.
class TcpServer {
 public:
  using Endpoint = asio::ip::tcp::endpoint;

  TcpServer(int port, bool loggingEnabled = false, std::string bindAddress = kDefaultBindAddress);
  ~TcpServer();
  TcpServer(const TcpServer&) = delete;
  TcpServer& operator=(const TcpServer&) = delete;

  void Start();
  void Stop();
  // To every client, or to the one whose remote endpoint is given. The message is copied once.
  void Send(const Bytes& message, const std::optional<Endpoint>& endPoint = std::nullopt);
  int NumClients() const;
  // The listening port (useful with port 0), 0 while not listening.
  int Port() const;

  CallbackSlot<void(int count, const Bytes& buffer, const Endpoint& remote)>& BytesReceivedEvent();
  CallbackSlot<void()>& BytesDispatchedEvent();
  CallbackSlot<void(TcpServer& server)>& ServerStartedEvent();
  CallbackSlot<void(TcpServer& server, const std::string& error)>& ServerFailedToStartEvent();
  // Clients are named by their remote endpoint.
  CallbackSlot<void(const Endpoint& client)>& ClientConnectedEvent();
  CallbackSlot<void(const Endpoint& client)>& ClientDisconnectedEvent();

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

class UdpListener {
 public:
  using Endpoint = asio::ip::udp::endpoint;

  explicit UdpListener(int listenToPort, std::string bindAddress = kDefaultBindAddress);
  ~UdpListener();
  UdpListener(const UdpListener&) = delete;
  UdpListener& operator=(const UdpListener&) = delete;

  // A port that cannot be bound, or one outside 0-65535, raises
  // System::InvalidOperationException. Stop frees the port before it returns and may be
  // called from any handler.
  void Start();
  void Stop();
  int Port() const;

  // Without a handler datagrams are dropped, and receiving goes on.
  CallbackSlot<void(int count, const Bytes& data, const Endpoint& sender)>& BytesReceivedEvent();

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

class UdpSender {
 public:
  // The address must be numeric (System::FormatException otherwise) and the port in
  // 0-65535 (System::ArgumentOutOfRangeException otherwise).
  UdpSender(const std::string& targetIp, int targetPort);
  ~UdpSender();
  UdpSender(const UdpSender&) = delete;
  UdpSender& operator=(const UdpSender&) = delete;

  void Send(const Bytes& msg);
  int Port() const;

  // An empty error code on success.
  CallbackSlot<void(const std::error_code& error)>& OnSendComplete();

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

// One unicast datagram per registered endpoint, in the order they were added.
class UdpMulticastServer {
 public:
  void AddEndPoint(const std::string& ip, int port);
  void Send(const Bytes& message);
  void Start() {}
  void Stop() {}
  size_t Count() const { return connections.size(); }

 private:
  std::vector<std::unique_ptr<UdpSender>> connections;
};

}  // namespace Kovra::Pemdra
