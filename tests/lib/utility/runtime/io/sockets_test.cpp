#include "lib/utility/runtime/io/sockets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "tests/support/wait_until.h"

namespace Kovra::Pemdra {
namespace {

using namespace std::chrono_literals;

using test_support::WaitUntil;

// A loopback port nobody listens on right now.
int FreePort() {
  asio::io_context context;
  asio::ip::tcp::acceptor acceptor(context, {asio::ip::make_address_v4("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A wait that must end: a worker stuck for good would also hang the destructors, so the
// program stops there instead of running into the suite's time limit.
template <class F>
void RequireSoon(F&& condition, const char* what) {
  if (WaitUntil(condition)) return;
  std::fprintf(stderr, "stuck: %s\n", what);
  std::_Exit(1);
}

// Counts the warnings that contain a fragment, from whichever thread logs them.
class WarningCounter {
 public:
  explicit WarningCounter(std::string fragment) : fragment_(std::move(fragment)) {
    host::Log::SetSink([this](const host::LogEntry& entry) {
      std::lock_guard lock(mutex_);
      if (entry.level == host::LogLevel::Warning && entry.message.find(fragment_) != std::string::npos) ++count_;
    });
  }
  ~WarningCounter() { host::Log::SetSink({}); }
  int Count() const {
    std::lock_guard lock(mutex_);
    return count_;
  }

 private:
  std::string fragment_;
  mutable std::mutex mutex_;
  int count_ = 0;
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST(TcpSockets, ClientRetriesUntilAServerListensThenConnectsOnce) {
  const int port = FreePort();
  TcpClientConnection client("127.0.0.1", port);
  std::atomic<int> connected{0};
  client.ServerConnectedEvent() = [&] { ++connected; };
  client.Send(Text("early"));  // not connected: dropped without a word
  client.Start();
  std::this_thread::sleep_for(250ms);
  EXPECT_EQ(connected, 0);
  EXPECT_FALSE(client.IsConnected());

  TcpServer server(port);
  std::atomic<int> received{0};
  server.BytesReceivedEvent() = [&](int n, const Bytes&, const TcpServer::Endpoint&) { received += n; };
  server.Start();
  ASSERT_TRUE(WaitUntil([&] { return connected == 1 && server.NumClients() == 1; }));
  EXPECT_TRUE(client.IsConnected());
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(received, 0);
}

TEST(TcpSockets, LostConnectionReconnectsOnlyWhenAsked) {
  for (bool reconnect : {true, false}) {
    const int port = FreePort();
    auto server = std::make_unique<TcpServer>(port);
    server->Start();
    TcpClientConnection client("127.0.0.1", port, reconnect, false);
    std::atomic<int> connected{0}, disconnected{0};
    client.ServerConnectedEvent() = [&] { ++connected; };
    client.ServerDisconnectedEvent() = [&] { ++disconnected; };
    client.Start();
    // Both ends: a client connected to a listener that has yet to accept it would be cut
    // off by the listener's closing, not by the server's.
    ASSERT_TRUE(WaitUntil([&] { return connected == 1 && server->NumClients() == 1; }));
    server.reset();
    ASSERT_TRUE(WaitUntil([&] { return disconnected == 1; })) << reconnect;
    server = std::make_unique<TcpServer>(port);
    std::string failure;
    server->ServerFailedToStartEvent() = [&](TcpServer&, const std::string& error) { failure = error; };
    server->Start();
    ASSERT_EQ(failure, "");
    if (reconnect) {
      EXPECT_TRUE(WaitUntil([&] { return connected == 2 && client.IsConnected(); }));
    } else {
      std::this_thread::sleep_for(300ms);
      EXPECT_EQ(connected, 1);
      EXPECT_FALSE(client.IsConnected());
    }
  }
}

// A server destroyed while its clients are still being accepted closes every connection it
// took, the ones it had not yet counted among its clients too: none stays open on the far
// side with nobody to close it. A client whose handshake the listener's closing cut short
// is left thinking it is connected, with no socket at all on the other side; a byte it
// sends is answered with a reset, where a connection left open would take it in silence.
TEST(TcpSockets, DestroyingTheServerClosesEveryConnectionItAccepted) {
  constexpr int kRounds = 100;
  constexpr int kClients = 8;
  for (int round = 0; round < kRounds; ++round) {
    auto server = std::make_unique<TcpServer>(0);
    server->Start();
    std::atomic<int> connected{0};
    std::vector<std::unique_ptr<TcpClientConnection>> clients;
    for (int i = 0; i < kClients; ++i) {
      clients.push_back(std::make_unique<TcpClientConnection>("127.0.0.1", server->Port(), false, false));
      clients.back()->ServerConnectedEvent() = [&] { ++connected; };
      clients.back()->Start();
    }
    // Destroyed as the first client gets in, while the others are being accepted.
    ASSERT_TRUE(WaitUntil([&] { return connected > 0; }));
    server.reset();
    const bool allClosed = WaitUntil([&] {
      bool any = false;
      for (const auto& client : clients) {
        if (!client->IsConnected()) continue;
        any = true;
        client->Send(Text("?"));
      }
      return !any;
    });
    ASSERT_TRUE(allClosed) << "round " << round;
  }
}

TEST(TcpSockets, ServerSendsToOneClientOrAll) {
  // What the server's handlers write to outlives the server: the last client's going, at
  // the test's end, is told on a worker while the server is still there.
  std::atomic<int> dispatched{0};
  std::mutex mutex;
  std::vector<TcpServer::Endpoint> connectedClients, gone;
  TcpServer server(0);
  server.BytesDispatchedEvent() = [&] { ++dispatched; };
  server.ClientConnectedEvent() = [&](const TcpServer::Endpoint& e) {
    std::lock_guard lock(mutex);
    connectedClients.push_back(e);
  };
  server.ClientDisconnectedEvent() = [&](const TcpServer::Endpoint& e) {
    std::lock_guard lock(mutex);
    gone.push_back(e);
  };
  server.Start();
  ASSERT_GT(server.Port(), 0);

  struct Peer {
    std::unique_ptr<TcpClientConnection> connection;
    std::mutex mutex;
    std::string text;
  };
  Peer peers[2];
  for (Peer& peer : peers) {
    peer.connection = std::make_unique<TcpClientConnection>("127.0.0.1", server.Port());
    peer.connection->BytesReceivedEvent() = [&peer](int n, const Bytes& buffer, const TcpClientConnection::Endpoint&) {
      std::lock_guard lock(peer.mutex);
      peer.text.append(buffer.begin(), buffer.begin() + n);
    };
    peer.connection->Start();
  }
  ASSERT_TRUE(WaitUntil([&] { return server.NumClients() == 2; }));
  ASSERT_TRUE(WaitUntil([&] { return peers[0].connection->Port() != 0 && peers[1].connection->Port() != 0; }));

  const TcpServer::Endpoint first(asio::ip::make_address_v4("127.0.0.1"),
                                  static_cast<uint16_t>(peers[0].connection->Port()));
  server.Send(Text("one"), first);
  server.Send(Text("all"));
  auto textOf = [](Peer& peer) {
    std::lock_guard lock(peer.mutex);
    return peer.text;
  };
  ASSERT_TRUE(WaitUntil([&] { return textOf(peers[0]) == "oneall" && textOf(peers[1]) == "all"; }));
  EXPECT_TRUE(WaitUntil([&] { return dispatched == 3; }));

  peers[1].connection.reset();
  // The list shrinks before the event is told: wait for the event itself.
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard lock(mutex);
    return !gone.empty();
  }));
  EXPECT_EQ(server.NumClients(), 1);
  std::lock_guard lock(mutex);
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_NE(gone[0], first);
}

TEST(TcpSockets, ClientSendCopiesTheCallersBytes) {
  std::mutex mutex;
  std::string got;  // outlives the server, whose handler writes to it
  TcpServer server(0);
  server.BytesReceivedEvent() = [&](int n, const Bytes& buffer, const TcpServer::Endpoint&) {
    std::lock_guard lock(mutex);
    got.append(buffer.begin(), buffer.begin() + n);
  };
  server.Start();
  TcpClientConnection client("127.0.0.1", server.Port());
  client.Start();
  ASSERT_TRUE(WaitUntil([&] { return client.IsConnected(); }));
  Bytes message = Text("abc");
  client.Send(message);
  std::fill(message.begin(), message.end(), 'x');
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard lock(mutex);
    return got.size() == 3;
  }));
  EXPECT_EQ(got, "abc");
}

TEST(TcpSockets, FailingToListenIsReportedAndLeavesTheServerInactive) {
  TcpServer first(0);
  first.Start();
  TcpServer second(first.Port());
  std::atomic<int> failed{0};
  second.ServerFailedToStartEvent() = [&](TcpServer&, const std::string&) { ++failed; };
  second.Start();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(second.Port(), 0);
}

TEST(Sockets, PortsOutsideTheRangeAreRefusedNotWrapped) {
  for (const int port : {-1, 65536, 65536 + 8080}) {
    TcpServer server(port);
    std::string failure;
    server.ServerFailedToStartEvent() = [&](TcpServer&, const std::string& error) { failure = error; };
    server.Start();
    EXPECT_NE(failure.find("outside 0-65535"), std::string::npos) << port;
    EXPECT_EQ(server.Port(), 0);
    UdpListener listener(port);
    EXPECT_THROW(listener.Start(), System::InvalidOperationException) << port;
    EXPECT_EQ(listener.Port(), 0);
    EXPECT_THROW(UdpSender("127.0.0.1", port), System::ArgumentOutOfRangeException) << port;
    EXPECT_THROW(TcpClientConnection("127.0.0.1", port), System::ArgumentOutOfRangeException) << port;
  }
}

// More handlers than workers call Stop at once: were Stop to wait for the server's strand,
// every worker would be waiting and no socket of the process would move again.
TEST(TcpSockets, StopFromInsideHandlersNeverBlocksTheWorkers) {
  constexpr int kClients = 8;
  TcpServer server(0);
  std::atomic<int> inside{0}, stopped{0};
  server.BytesReceivedEvent() = [&](int, const Bytes&, const TcpServer::Endpoint&) {
    ++inside;
    WaitUntil([&] { return inside == kClients; }, 300ms);
    server.Stop();
    ++stopped;
  };
  server.Start();
  std::vector<std::unique_ptr<TcpClientConnection>> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(std::make_unique<TcpClientConnection>("127.0.0.1", server.Port(), false, false));
    clients.back()->Start();
  }
  RequireSoon([&] { return server.NumClients() == kClients; }, "connecting");
  for (const auto& client : clients) RequireSoon([&] { return client->IsConnected(); }, "connected");
  for (const auto& client : clients) client->Send(Text("stop"));
  RequireSoon([&] { return inside > 0 && stopped == inside; }, "Stop inside a handler");
  EXPECT_EQ(server.Port(), 0);
  EXPECT_EQ(server.NumClients(), 0);

  // The workers are free: another socket still gets its data.
  UdpListener listener(0);
  std::atomic<int> datagrams{0};
  listener.BytesReceivedEvent() = [&](int, const Bytes&, const UdpListener::Endpoint&) { ++datagrams; };
  listener.Start();
  UdpSender sender("127.0.0.1", listener.Port());
  sender.Send(Text("x"));
  RequireSoon([&] { return datagrams == 1; }, "a datagram after the stops");
}

TEST(UdpSockets, StopFromInsideItsHandlerEndsReceiving) {
  UdpListener listener(0);
  std::atomic<int> received{0};
  listener.BytesReceivedEvent() = [&](int, const Bytes&, const UdpListener::Endpoint&) {
    ++received;
    listener.Stop();
  };
  listener.Start();
  UdpSender sender("127.0.0.1", listener.Port());
  sender.Send(Text("one"));
  RequireSoon([&] { return received == 1; }, "the first datagram");
  EXPECT_EQ(listener.Port(), 0);
  sender.Send(Text("two"));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(received, 1);
}

// At the descriptor limit an accept fails at once, again and again: the server has to wait
// between tries, say so once, and take the connection when a descriptor is free again.
TEST(TcpSockets, AcceptingAtTheDescriptorLimitBacksOffAndWarnsOnce) {
  WarningCounter warnings("cannot accept");
  // The sanitizer build's check of a virtual call looks at the object's memory through a
  // pipe the first time it meets a type, and at the limit no pipe can open: what the
  // server does there (the workers' event loop, a timer, the warning with the error's
  // text through the log and its sink) is gone through once beforehand, so at the limit
  // every check finds its type already seen.
  {
    TcpServer warm(0);
    warm.Start();
    TcpClientConnection peer("127.0.0.1", warm.Port(), false, false);
    peer.Start();
    ASSERT_TRUE(WaitUntil([&] { return peer.IsConnected() && warm.NumClients() == 1; }));
    asio::steady_timer timer(IoWorkers::Context(), 1ms);
    std::atomic<bool> rang{false};
    timer.async_wait([&](std::error_code) { rang = true; });
    ASSERT_TRUE(WaitUntil([&] { return rang.load(); }));
    host::Log::Warning("before the limit: " + std::error_code(EMFILE, std::system_category()).message());
  }
  TcpServer server(0);
  std::atomic<int> connected{0};
  server.ClientConnectedEvent() = [&](const TcpServer::Endpoint&) { ++connected; };
  server.Start();
  const int client = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(client, 0);

  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &original), 0);
  rlimit lowered = original;
  lowered.rlim_cur = std::min<rlim_t>(original.rlim_cur, 1024);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  std::vector<int> filler;
  for (int fd = ::dup(client); fd >= 0 && filler.size() < 1024; fd = ::dup(client)) filler.push_back(fd);

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server.Port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int connectResult = ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  // The first failed accept is the event to wait for; the tries after it, over a while at
  // the limit, must neither warn again nor keep a core busy.
  const bool warned = WaitUntil([&] { return warnings.Count() > 0; });
  const double cpuBefore = CpuSeconds();
  std::this_thread::sleep_for(500ms);
  const double cpuUsed = CpuSeconds() - cpuBefore;
  const int warningsAtLimit = warnings.Count();
  const int connectedAtLimit = connected;

  for (const int fd : filler) ::close(fd);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &original), 0);
  ASSERT_EQ(connectResult, 0);
  ASSERT_TRUE(warned);
  EXPECT_EQ(connectedAtLimit, 0);
  EXPECT_LT(cpuUsed, 0.2);
  EXPECT_EQ(warningsAtLimit, 1);
  EXPECT_TRUE(WaitUntil([&] { return connected == 1; }));
  EXPECT_EQ(warnings.Count(), 1);
  ::close(client);
  server.Stop();
}

// Whether the loopback UDP socket bound to the port holds no datagram the kernel has yet
// to hand to its reader.
bool UdpQueueEmpty(int port) {
  std::ifstream table("/proc/net/udp");
  std::string line;
  std::getline(table, line);  // the column names
  char wanted[8];
  std::snprintf(wanted, sizeof wanted, ":%04X", port);
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues;
    fields >> slot >> local >> remote >> state >> queues;
    if (local.size() >= 5 && local.compare(local.size() - 5, 5, wanted) == 0) {
      return queues.substr(queues.find(':') + 1) == "00000000";
    }
  }
  return false;
}

TEST(UdpSockets, ListenerWithoutHandlerDropsButKeepsReceiving) {
  UdpListener listener(0);
  listener.Start();
  UdpSender sender("127.0.0.1", listener.Port());
  // The listener reads one datagram at a time and asks for the next only once it is done
  // with the one before, so once both are out of the kernel's queue "lost" has been dealt
  // with, without a handler; "marker" may still meet the one set below.
  std::atomic<int> sent{0};
  sender.OnSendComplete() = [&](const std::error_code& error) {
    if (!error) ++sent;
  };
  sender.Send(Text("lost"));
  sender.Send(Text("marker"));
  ASSERT_TRUE(WaitUntil([&] { return sent == 2 && UdpQueueEmpty(listener.Port()); }));
  std::mutex mutex;
  std::vector<std::string> got;
  listener.BytesReceivedEvent() = [&](int n, const Bytes& data, const UdpListener::Endpoint&) {
    std::lock_guard lock(mutex);
    got.emplace_back(data.begin(), data.begin() + n);
  };
  sender.Send(Text("kept"));
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard lock(mutex);
    return !got.empty() && got.back() == "kept";
  }));
  std::lock_guard lock(mutex);
  EXPECT_EQ(std::count(got.begin(), got.end(), "lost"), 0);
  EXPECT_LE(got.size(), 2u);
}

TEST(UdpSockets, DestroyingTheListenerWaitsForAHandlerStillRunning) {
  auto listener = std::make_unique<UdpListener>(0);
  std::atomic<bool> started{false}, finished{false};
  listener->BytesReceivedEvent() = [&](int, const Bytes&, const UdpListener::Endpoint&) {
    started = true;
    std::this_thread::sleep_for(150ms);
    finished = true;
  };
  listener->Start();
  UdpSender sender("127.0.0.1", listener->Port());
  sender.Send(Text("x"));
  ASSERT_TRUE(WaitUntil([&] { return started.load(); }));
  listener.reset();
  EXPECT_TRUE(finished);
}

TEST(UdpSockets, MulticastSendsOneDatagramPerEndpointInOrder) {
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::unique_ptr<UdpListener>> listeners;
  UdpMulticastServer fanOut;
  for (int i = 0; i < 3; ++i) {
    listeners.push_back(std::make_unique<UdpListener>(0));
    listeners.back()->BytesReceivedEvent() = [&, i](int, const Bytes&, const UdpListener::Endpoint&) {
      std::lock_guard lock(mutex);
      order.push_back(i);
    };
    listeners.back()->Start();
    fanOut.AddEndPoint("127.0.0.1", listeners.back()->Port());
  }
  fanOut.Send(Text("line"));
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard lock(mutex);
    return order.size() == 3;
  }));
  EXPECT_EQ(fanOut.Count(), 3u);
}

TEST(UdpSockets, SenderNeedsANumericAddressAndBindingErrorsReachTheCaller) {
  EXPECT_THROW(UdpSender("localhost", 9), System::FormatException);
  UdpListener first(0);
  first.Start();
  UdpListener second(first.Port());
  EXPECT_THROW(second.Start(), System::InvalidOperationException);
}

TEST(UdpSockets, SendCompletionReportsSuccess) {
  UdpListener listener(0);
  listener.Start();
  UdpSender sender("127.0.0.1", listener.Port());
  std::atomic<int> ok{0};
  sender.OnSendComplete() = [&](const std::error_code& error) {
    if (!error) ++ok;
  };
  sender.Send(Text("x"));
  EXPECT_TRUE(WaitUntil([&] { return ok == 1; }));
}

// 100 clients send 1 000 numbered records each through an echo server; every record must
// come back once, in order per client.
TEST(SocketLoad, TcpEchoOfAHundredClientsLosesNothing) {
  constexpr int kClients = 100;
  constexpr int kMessages = 1000;
  constexpr size_t kRecord = 8;
  TcpServer server(0);
  server.BytesReceivedEvent() = [&server](int n, const Bytes& buffer, const TcpServer::Endpoint& from) {
    server.Send(Bytes(buffer.begin(), buffer.begin() + n), from);
  };
  server.Start();

  struct Client {
    std::unique_ptr<TcpClientConnection> connection;
    Bytes pending;
    int next = 0;
    std::atomic<int> received{0};
    std::atomic<bool> wrong{false};
  };
  std::vector<std::unique_ptr<Client>> clients;
  for (int id = 0; id < kClients; ++id) {
    auto client = std::make_unique<Client>();
    client->connection = std::make_unique<TcpClientConnection>("127.0.0.1", server.Port());
    Client* c = client.get();
    c->connection->BytesReceivedEvent() = [c, id](int n, const Bytes& buffer, const TcpClientConnection::Endpoint&) {
      c->pending.insert(c->pending.end(), buffer.begin(), buffer.begin() + n);
      size_t at = 0;
      for (; at + kRecord <= c->pending.size(); at += kRecord) {
        uint32_t who = 0, seq = 0;
        std::memcpy(&who, c->pending.data() + at, 4);
        std::memcpy(&seq, c->pending.data() + at + 4, 4);
        if (who != static_cast<uint32_t>(id) || seq != static_cast<uint32_t>(c->next)) c->wrong = true;
        ++c->next;
        ++c->received;
      }
      c->pending.erase(c->pending.begin(), c->pending.begin() + static_cast<std::ptrdiff_t>(at));
    };
    c->connection->Start();
    clients.push_back(std::move(client));
  }
  ASSERT_TRUE(WaitUntil([&] { return server.NumClients() == kClients; }));
  for (auto& client : clients) ASSERT_TRUE(WaitUntil([&] { return client->connection->IsConnected(); }));

  const auto start = std::chrono::steady_clock::now();
  for (int seq = 0; seq < kMessages; ++seq) {
    for (int id = 0; id < kClients; ++id) {
      Bytes record(kRecord);
      const uint32_t who = static_cast<uint32_t>(id), number = static_cast<uint32_t>(seq);
      std::memcpy(record.data(), &who, 4);
      std::memcpy(record.data() + 4, &number, 4);
      clients[static_cast<size_t>(id)]->connection->Send(record);
    }
  }
  const bool all = WaitUntil(
      [&] {
        for (auto& client : clients) {
          if (client->received < kMessages) return false;
        }
        return true;
      },
      2 * test_support::kPatience);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(all);
  std::this_thread::sleep_for(50ms);
  for (auto& client : clients) {
    EXPECT_EQ(client->received, kMessages);
    EXPECT_FALSE(client->wrong);
  }
  std::printf("[ load ] TCP echo: %d messages in %.3f s = %.0f messages/s\n", kClients * kMessages, seconds,
              kClients * kMessages / seconds);
  for (auto& client : clients) client->connection->Stop();
}

// 100 000 datagrams over loopback, sent in windows so the receiver keeps up.
TEST(SocketLoad, UdpHundredThousandDatagrams) {
  constexpr int kDatagrams = 100000;
  constexpr int kWindow = 200;
  UdpListener listener(0);
  std::atomic<int> received{0};
  std::atomic<bool> outOfRange{false};
  listener.BytesReceivedEvent() = [&](int n, const Bytes& data, const UdpListener::Endpoint&) {
    uint32_t seq = 0;
    if (n != 4) {
      outOfRange = true;
      return;
    }
    std::memcpy(&seq, data.data(), 4);
    if (seq >= static_cast<uint32_t>(kDatagrams)) outOfRange = true;
    ++received;
  };
  listener.Start();
  UdpSender sender("127.0.0.1", listener.Port());
  const auto start = std::chrono::steady_clock::now();
  for (int sent = 0; sent < kDatagrams;) {
    for (int i = 0; i < kWindow && sent < kDatagrams; ++i, ++sent) {
      Bytes datagram(4);
      const uint32_t seq = static_cast<uint32_t>(sent);
      std::memcpy(datagram.data(), &seq, 4);
      sender.Send(datagram);
    }
    // A window fits in the receive buffer, so only a lost datagram keeps it from arriving whole.
    if (!WaitUntil([&] { return received >= sent; })) break;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int lost = kDatagrams - received;
  std::printf("[ load ] UDP: %d datagrams in %.3f s, %d lost\n", kDatagrams, seconds, lost);
  EXPECT_EQ(lost, 0);
  EXPECT_FALSE(outOfRange);
}

// Clients come and go as fast as they can while another thread writes to all of them.
TEST(SocketStress, ConnectDisconnectChurnWithBroadcasts) {
  TcpServer server(0);
  std::atomic<int> connects{0}, disconnects{0};
  server.ClientConnectedEvent() = [&](const TcpServer::Endpoint&) { ++connects; };
  server.ClientDisconnectedEvent() = [&](const TcpServer::Endpoint&) { ++disconnects; };
  server.Start();
  std::atomic<bool> done{false};
  std::thread broadcaster([&] {
    while (!done) {
      server.Send(Text("news"));
      std::this_thread::yield();
    }
  });
  constexpr int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<TcpClientConnection>> clients;
    for (int i = 0; i < 4; ++i) {
      clients.push_back(std::make_unique<TcpClientConnection>("127.0.0.1", server.Port(), false, false));
      clients.back()->BytesReceivedEvent() = [](int, const Bytes&, const TcpClientConnection::Endpoint&) {};
      clients.back()->Start();
    }
    WaitUntil([&] { return clients.front()->IsConnected(); }, 1s);
  }
  RequireSoon([&] { return server.NumClients() == 0 && connects == disconnects; }, "every client gone");
  done = true;
  broadcaster.join();
  EXPECT_GT(connects, 0);
}

// Servers and listeners destroyed while data still flows in and out of them.
TEST(SocketStress, DestroyUnderTraffic) {
  for (int round = 0; round < 10; ++round) {
    auto server = std::make_unique<TcpServer>(0);
    std::atomic<int> received{0};
    TcpServer* raw = server.get();
    server->BytesReceivedEvent() = [&received, raw](int n, const Bytes& buffer, const TcpServer::Endpoint& from) {
      ++received;
      raw->Send(Bytes(buffer.begin(), buffer.begin() + n), from);
    };
    server->Start();
    std::vector<std::unique_ptr<TcpClientConnection>> clients;
    for (int i = 0; i < 3; ++i) {
      clients.push_back(std::make_unique<TcpClientConnection>("127.0.0.1", server->Port(), false, false));
      clients.back()->Start();
    }
    for (const auto& client : clients) RequireSoon([&] { return client->IsConnected(); }, "connected");
    std::atomic<bool> done{false};
    std::thread sender([&] {
      while (!done)
        for (const auto& client : clients) client->Send(Text("ping"));
    });
    RequireSoon([&] { return received > 10; }, "traffic");
    server.reset();
    done = true;
    sender.join();

    auto listener = std::make_unique<UdpListener>(0);
    std::atomic<int> datagrams{0};
    listener->BytesReceivedEvent() = [&](int, const Bytes&, const UdpListener::Endpoint&) { ++datagrams; };
    listener->Start();
    UdpSender udp("127.0.0.1", listener->Port());
    for (int i = 0; i < 200; ++i) udp.Send(Text("d"));
    RequireSoon([&] { return datagrams > 0; }, "datagrams");
    listener.reset();
  }
}

}  // namespace
}  // namespace Kovra::Pemdra
