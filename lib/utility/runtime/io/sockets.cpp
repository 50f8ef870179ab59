/*
 * Opens, watches and closes TCP and UDP sockets and passes what happens on them to the owner's
 * callback slots. Each public class holds a shared Impl, which pending completions also hold, so a
 * completion that runs after its owner is gone still finds valid state. Public calls set atomic
 * flags and then either post to the Impl's strand (TCP client, UDP sender) or act under a mutex
 * (TCP server, UDP listener). Completions that belong to an earlier start are recognised by a
 * generation number or by the identity of the socket object, and then do nothing.
 */
#include "lib/utility/runtime/io/sockets.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <asio/bind_executor.hpp>
#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include "host/errors/exceptions.h"
#include "host/log/log.h"

namespace Kovra::Pemdra {

using asio::ip::tcp;
using asio::ip::udp;

namespace {

// Also the pause that TcpClientConnection::Reset makes between stopping and starting.
constexpr std::chrono::milliseconds kRetryDelay{100};

// How long a listener that fails to accept waits before it tries again: the usual cause,
// the process at its descriptor limit, lasts until some connection closes.
constexpr std::chrono::milliseconds kAcceptRetryDelay{100};

// A port number as the network takes it; anything outside 0-65535 is refused.
std::optional<uint16_t> CheckedPort(int port) {
  // Port 0 passes: for a listener it lets the system choose a free port. Without the check the
  // cast would wrap, so 70000 would silently become 4464.
  if (port < 0 || port > 65535) return std::nullopt;
  return static_cast<uint16_t>(port);
}

std::string PortOutOfRange(int port) { return "port " + std::to_string(port) + " is outside 0-65535"; }

void WarnDropped(size_t size) {
  host::Log::Warning("Socket message of " + std::to_string(size) +
                     " bytes dropped: it is too large or too much is waiting to be written");
}

}  // namespace

// ---- TCP client ----

struct TcpClientConnection::Impl : std::enable_shared_from_this<Impl> {
  Impl(std::string ip, int p, bool reconnect) : serverIp(std::move(ip)), port(p), autoReconnect(reconnect) {}

  std::string serverIp;
  int port;
  TcpStrand strand{asio::make_strand(IoWorkers::Context())};
  // What the owner wants, set on the calling thread at once; the strand reads it again before each
  // step, because a Stop may come while work is queued.
  std::atomic<bool> isActive{false};
  std::atomic<bool> isConnected{false};
  std::atomic<bool> autoReconnect;
  std::atomic<int> localPort{0};
  // Strand only: which start the completions belong to, so stale ones do nothing.
  uint64_t generation = 0;
  asio::steady_timer retry{strand};
  tcp::resolver resolver{strand};
  // The socket of the latest attempt, kept so that StopOnStrand can close it. Touched on the
  // strand only, and null once connected or stopped.
  std::shared_ptr<tcp::socket> connecting;
  // Guards the stream pointer only: the strand replaces it while Send reads it from the caller's
  // thread.
  std::mutex streamMutex;
  std::shared_ptr<TcpStream> stream;

  CallbackSlot<void(int, const Bytes&, const Endpoint&)> bytesReceived;
  CallbackSlot<void()> bytesDispatched;
  CallbackSlot<void()> serverConnected;
  CallbackSlot<void()> serverDisconnected;

  void StartOnStrand() {
    // Stopping first makes a second Start replace the running connection instead of adding
    // another. It also raises the generation, so the first start goes from 0 to 1 and attempts
    // with 1.
    StopOnStrand();
    if (!isActive) return;
    AttemptConnect(generation);
  }

  void StopOnStrand() {
    // Raised before anything is cancelled or closed. A completion may already be queued with a
    // success result that cancelling can't change, so the number, not the error code, is what
    // marks it as stale.
    ++generation;
    retry.cancel();
    resolver.cancel();
    if (connecting) {
      std::error_code ignored;
      connecting->close(ignored);
      connecting.reset();
    }
    std::shared_ptr<TcpStream> current;
    {
      std::lock_guard lock(streamMutex);
      // Taken out under the lock but closed after it, so Send is not held up while the stream
      // closes.
      current.swap(stream);
    }
    if (current) current->Close();
    localPort = 0;
  }

  // Resolves the name, then connects, then goes on in Connected; a failure at either step leads to
  // ScheduleRetry. The generation travels with each completion and is compared before anything
  // else is touched.
  void AttemptConnect(uint64_t gen) {
    auto socket = std::make_shared<tcp::socket>(strand);
    connecting = socket;
    resolver.async_resolve(
        serverIp, std::to_string(port),
        asio::bind_executor(strand, [self = shared_from_this(), gen, socket](std::error_code error,
                                                                            tcp::resolver::results_type results) {
          // A cancelled resolve also arrives here with an error; without this test it would
          // schedule a retry for a connection that was stopped.
          if (gen != self->generation || !self->isActive) return;
          if (error) {
            self->ScheduleRetry(gen);
            return;
          }
          // Tries the resolved addresses one after another until one connects; an error means that
          // none did.
          asio::async_connect(*socket, results,
                              asio::bind_executor(self->strand, [self, gen, socket](std::error_code e, const tcp::endpoint&) {
                                self->Connected(gen, socket, e);
                              }));
        }));
  }

  void Connected(uint64_t gen, const std::shared_ptr<tcp::socket>& socket, std::error_code error) {
    // The connect may have succeeded just before a stop, so the socket is closed here rather than
    // handed to a stream.
    if (gen != generation || !isActive) {
      std::error_code ignored;
      socket->close(ignored);
      return;
    }
    if (error) {
      ScheduleRetry(gen);
      return;
    }
    connecting.reset();
    auto connected = std::make_shared<TcpStream>(std::move(*socket), strand);
    {
      std::lock_guard lock(streamMutex);
      stream = connected;
    }
    localPort = connected->LocalPort();
    isConnected = true;
    // The stream, port and flag are set before this call, so the handler can already read Port and
    // Send finds a stream. The stream's callbacks are installed only afterwards, so the connected
    // event comes before any received bytes.
    serverConnected();
    // Weak, because this Impl owns the stream: strong pointers in the stream's callbacks could
    // keep both alive in a cycle.
    std::weak_ptr<Impl> weak = weak_from_this();
    connected->Start({
        [weak](size_t n, const Bytes& buffer, const tcp::endpoint& remote) {
          if (auto self = weak.lock()) self->bytesReceived(static_cast<int>(n), buffer, remote);
        },
        [weak] {
          if (auto self = weak.lock()) self->bytesDispatched();
        },
        [weak, gen] {
          if (auto self = weak.lock()) self->Disconnected(gen);
        },
    });
  }

  // Used when an attempt fails, whatever autoReconnect says: attempts go on every 100 ms until
  // Stop. The autoReconnect flag is read only after an established connection is lost.
  void ScheduleRetry(uint64_t gen) {
    retry.expires_after(kRetryDelay);
    retry.async_wait(asio::bind_executor(strand, [self = shared_from_this(), gen](std::error_code error) {
      // Cancelling gives an error, but a timer that had already expired completes without one; the
      // generation test catches that case.
      if (error || gen != self->generation || !self->isActive) return;
      self->AttemptConnect(gen);
    }));
  }

  void Disconnected(uint64_t gen) {
    // StopOnStrand raises the generation before it closes the stream, so a stream closed that way
    // raises no disconnected event.
    if (gen != generation) return;
    isConnected = false;
    serverDisconnected();
    // Clears the lost stream and raises the generation, which is why the reconnect below passes
    // the member and not gen: a connection made under 1 is followed by an attempt under 2.
    StopOnStrand();
    // A Stop from the owner meanwhile wins over the reconnect.
    if (autoReconnect && isActive) {
      AttemptConnect(generation);
    } else {
      isActive = false;
    }
  }
};

// The third argument here is the logging switch, not the reconnect switch; this overload turns
// reconnecting on.
TcpClientConnection::TcpClientConnection(std::string serverIp, int port, bool loggingEnabled)
    : TcpClientConnection(std::move(serverIp), port, true, loggingEnabled) {}

TcpClientConnection::TcpClientConnection(std::string serverIp, int port, bool automaticallyReconnect, bool)
    : impl_(std::make_shared<Impl>(std::move(serverIp), port, automaticallyReconnect)) {
  if (!CheckedPort(port)) throw System::ArgumentOutOfRangeException("The " + PortOutOfRange(port) + ".", "port");
}

// The slots are emptied first: Reset waits for handlers running on other threads, so none touches
// the owner afterwards. The stop that follows is only posted, and its lambda keeps the Impl alive
// until it has run.
TcpClientConnection::~TcpClientConnection() {
  impl_->bytesReceived.Reset();
  impl_->bytesDispatched.Reset();
  impl_->serverConnected.Reset();
  impl_->serverDisconnected.Reset();
  Stop();
}

// Returns before any connection exists; success is told through ServerConnectedEvent. The flag
// must be set before the post, since StartOnStrand gives up when it is false.
void TcpClientConnection::Start() {
  impl_->isActive = true;
  impl_->isConnected = false;
  asio::post(impl_->strand, [impl = impl_] { impl->StartOnStrand(); });
}

// Send is refused from here on, while the sockets are closed a little later on the strand. Nothing
// is waited for, so a handler may call this.
void TcpClientConnection::Stop() {
  impl_->isActive = false;
  impl_->isConnected = false;
  asio::post(impl_->strand, [impl = impl_] { impl->StopOnStrand(); });
}

void TcpClientConnection::Reset() {
  Stop();
  // Blocks the calling thread for 100 ms. The order doesn't depend on the pause, because the
  // strand runs the posted stop before the posted start.
  std::this_thread::sleep_for(kRetryDelay);
  Start();
}

// Without a connection the message is dropped silently; a warning is logged only when the stream
// refuses it. The bytes are copied into a shared buffer, so the caller may reuse its own at once.
void TcpClientConnection::Send(const Bytes& message) {
  if (!impl_->isActive || !impl_->isConnected) return;
  std::shared_ptr<TcpStream> stream;
  {
    std::lock_guard lock(impl_->streamMutex);
    stream = impl_->stream;
  }
  if (stream && !stream->Write(std::make_shared<const Bytes>(message))) WarnDropped(message.size());
}

bool TcpClientConnection::IsConnected() const { return impl_->isConnected; }
bool TcpClientConnection::AutomaticallyReconnect() const { return impl_->autoReconnect; }
void TcpClientConnection::SetAutomaticallyReconnect(bool reconnect) { impl_->autoReconnect = reconnect; }
// The local end's port, not the server port given to the constructor; 0 while there is no
// connection.
int TcpClientConnection::Port() const { return impl_->localPort; }

CallbackSlot<void(int, const Bytes&, const TcpClientConnection::Endpoint&)>& TcpClientConnection::BytesReceivedEvent() {
  return impl_->bytesReceived;
}
CallbackSlot<void()>& TcpClientConnection::BytesDispatchedEvent() { return impl_->bytesDispatched; }
CallbackSlot<void()>& TcpClientConnection::ServerConnectedEvent() { return impl_->serverConnected; }
CallbackSlot<void()>& TcpClientConnection::ServerDisconnectedEvent() { return impl_->serverDisconnected; }

// ---- TCP server ----

struct TcpServer::Impl : std::enable_shared_from_this<Impl> {
  Impl(int p, std::string address) : port(p), bindAddress(std::move(address)) {}

  int port;
  std::string bindAddress;
  // Accept completions and retries run here; each accepted client gets a strand of its own.
  TcpStrand strand{asio::make_strand(IoWorkers::Context())};
  std::atomic<bool> isActive{false};
  std::atomic<int> listenPort{0};
  // Stop may be called from a handler on a worker, so it closes the listener under this lock
  // rather than waiting for the strand: a worker never blocks on another strand.
  std::mutex acceptorMutex;
  // Its identity does the work of the client's generation number: a completion holding another
  // listener than this one is stale.
  std::shared_ptr<tcp::acceptor> acceptor;
  asio::steady_timer acceptRetry{strand};
  bool acceptFailureLogged = false;  // strand only
  mutable std::mutex clientsMutex;
  std::vector<std::shared_ptr<TcpStream>> clients;

  CallbackSlot<void(int, const Bytes&, const Endpoint&)> bytesReceived;
  CallbackSlot<void()> bytesDispatched;
  CallbackSlot<void(TcpServer&)> serverStarted;
  CallbackSlot<void(TcpServer&, const std::string&)> serverFailedToStart;
  CallbackSlot<void(const Endpoint&)> clientConnected;
  CallbackSlot<void(const Endpoint&)> clientDisconnected;

  bool IsCurrent(const std::shared_ptr<tcp::acceptor>& listener) {
    std::lock_guard lock(acceptorMutex);
    return isActive && listener == acceptor;
  }

  // Keeps one accept pending at a time. The lock is held while the accept is started, so that Stop
  // can't close the same listener meanwhile; the completion never runs inside async_accept, so it
  // can't meet the lock held by this call.
  void AcceptNext(const std::shared_ptr<tcp::acceptor>& listener) {
    std::lock_guard lock(acceptorMutex);
    if (!isActive || listener != acceptor) return;
    // With a strand per connection, the workers can serve several clients at once, while each
    // client's own completions stay in order.
    TcpStrand clientStrand = asio::make_strand(IoWorkers::Context());
    listener->async_accept(
        clientStrand, asio::bind_executor(strand, [self = shared_from_this(), listener, clientStrand](
                                                      std::error_code error, tcp::socket socket) {
          if (error) {
            // Closing the listener also ends the pending accept with an error; the listener is
            // then no longer current and the chain ends without a log line or a retry.
            if (self->IsCurrent(listener)) self->AcceptLater(listener, error);
            return;
          }
          auto stream = std::make_shared<TcpStream>(std::move(socket), clientStrand);
          if (!self->Register(listener, stream)) {
            stream->Close();
            return;
          }
          // Ends a run of failures, so the next run is logged again.
          self->acceptFailureLogged = false;
          self->Accepted(stream);
          // Comes after the connected handler, so a slow handler delays the next accept.
          self->AcceptNext(listener);
        }));
  }

  // Trying again at once would fail again at once and keep a core busy.
  void AcceptLater(const std::shared_ptr<tcp::acceptor>& listener, std::error_code error) {
    // One line for each run of failures; at a retry every 100 ms there would otherwise be about
    // ten a second.
    if (!acceptFailureLogged) {
      acceptFailureLogged = true;
      host::Log::Warning("TcpServer on port " + std::to_string(listenPort) + " cannot accept a connection (" +
                         error.message() + "); trying again every " + std::to_string(kAcceptRetryDelay.count()) +
                         " ms");
    }
    acceptRetry.expires_after(kAcceptRetryDelay);
    // The error is ignored because AcceptNext itself checks that the listener is still current,
    // which covers a cancelled wait as well.
    acceptRetry.async_wait(asio::bind_executor(strand, [self = shared_from_this(), listener](std::error_code) {
      self->AcceptNext(listener);
    }));
  }

  void CloseAcceptor() {
    std::lock_guard lock(acceptorMutex);
    if (!acceptor) return;
    std::error_code ignored;
    acceptor->close(ignored);
    // Clearing the pointer makes every completion of this listener stale. The object itself lives
    // on until the pending completion that holds it has run.
    acceptor.reset();
  }

  // A connection joins the clients only while its listener is still the open one, checked
  // under the lock Stop closes the listener with: Stop then either finds it among the
  // clients and closes it, or it is refused here. A connection accepted just before a Stop
  // (or a destruction) is never left open with nobody to close it.
  bool Register(const std::shared_ptr<tcp::acceptor>& listener, const std::shared_ptr<TcpStream>& stream) {
    std::lock_guard lock(acceptorMutex);
    if (!isActive || listener != acceptor) return false;
    // Taken while the acceptor lock is held; code that needs both locks must keep this order.
    std::lock_guard clientsLock(clientsMutex);
    clients.push_back(stream);
    return true;
  }

  void Accepted(const std::shared_ptr<TcpStream>& stream) {
    clientConnected(stream->Remote());
    std::weak_ptr<Impl> weak = weak_from_this();
    // Weak, since a strong pointer in the stream's own callback could keep the stream alive by
    // itself.
    std::weak_ptr<TcpStream> weakStream = stream;
    stream->Start({
        [weak](size_t n, const Bytes& buffer, const tcp::endpoint& remote) {
          if (auto self = weak.lock()) self->bytesReceived(static_cast<int>(n), buffer, remote);
        },
        [weak] {
          if (auto self = weak.lock()) self->bytesDispatched();
        },
        [weak, weakStream] {
          auto self = weak.lock();
          auto lost = weakStream.lock();
          if (self && lost) self->ClientDisconnected(lost);
        },
    });
  }

  // Removal from the list decides who reports the loss: the event is raised only if the stream was
  // still listed. Stop empties the list before closing, so clients it drops raise no event, and a
  // second call for the same stream does nothing.
  void ClientDisconnected(const std::shared_ptr<TcpStream>& stream) {
    bool listed = false;
    {
      std::lock_guard lock(clientsMutex);
      auto it = std::find(clients.begin(), clients.end(), stream);
      if (it != clients.end()) {
        clients.erase(it);
        listed = true;
      }
    }
    // Called outside the lock, so the handler may call Send or NumClients.
    if (listed) clientDisconnected(stream->Remote());
  }
};

// Opens nothing and checks nothing; a bad port or address is reported when Start is called.
TcpServer::TcpServer(int port, bool, std::string bindAddress)
    : impl_(std::make_shared<Impl>(port, std::move(bindAddress))) {}

// Slots first, as in the client's destructor, so that closing the connections can't call into an
// owner that is going away.
TcpServer::~TcpServer() {
  impl_->bytesReceived.Reset();
  impl_->bytesDispatched.Reset();
  impl_->clientConnected.Reset();
  impl_->clientDisconnected.Reset();
  impl_->serverStarted.Reset();
  impl_->serverFailedToStart.Reset();
  Stop();
}

// Failures are reported through ServerFailedToStartEvent with a text instead of being raised. A
// port out of range returns before any state changes.
void TcpServer::Start() {
  const std::optional<uint16_t> port = CheckedPort(impl_->port);
  if (!port) {
    impl_->serverFailedToStart(*this, PortOutOfRange(impl_->port));
    return;
  }
  impl_->isActive = true;
  try {
    auto listener = std::make_shared<tcp::acceptor>(impl_->strand);
    // The address must be an IPv4 literal; a host name or IPv6 text throws here and is reported as
    // a failed start.
    const tcp::endpoint endpoint(asio::ip::make_address_v4(impl_->bindAddress), *port);
    listener->open(endpoint.protocol());
    // On POSIX systems this lets a restarted server bind its port while old connections still
    // linger in TIME_WAIT.
    listener->set_option(asio::socket_base::reuse_address(true));
    listener->bind(endpoint);
    listener->listen();
    // Read back from the socket because port 0 is replaced by the one the system chose.
    impl_->listenPort = listener->local_endpoint().port();
    impl_->CloseAcceptor();
    {
      std::lock_guard lock(impl_->acceptorMutex);
      // Must be set before AcceptNext, which does nothing for a listener that is not the current
      // one.
      impl_->acceptor = listener;
    }
    impl_->AcceptNext(listener);
    impl_->serverStarted(*this);
  } catch (const std::exception& error) {
    impl_->isActive = false;
    impl_->serverFailedToStart(*this, std::string(error.what()));
  }
}

void TcpServer::Stop() {
  impl_->isActive = false;
  impl_->listenPort = 0;
  // The listener goes first, so a dropped client that reconnects at once cannot reach it.
  impl_->CloseAcceptor();
  std::vector<std::shared_ptr<TcpStream>> clients;
  {
    std::lock_guard lock(impl_->clientsMutex);
    // Swapped out so that NumClients is 0 at once and the streams are closed without holding the
    // lock.
    clients.swap(impl_->clients);
  }
  for (const auto& client : clients) client->Close();
}

// Goes to every client, or only to those whose remote address and port equal endPoint. All writes
// share one copy of the bytes.
void TcpServer::Send(const Bytes& message, const std::optional<Endpoint>& endPoint) {
  const auto shared = std::make_shared<const Bytes>(message);
  size_t dropped = 0;
  {
    std::lock_guard lock(impl_->clientsMutex);
    for (const auto& client : impl_->clients) {
      if (endPoint && client->Remote() != *endPoint) continue;
      if (!client->Write(shared)) ++dropped;
    }
  }
  // One warning for the call, however many clients refused the message: two refusals out of three
  // still give one line.
  if (dropped > 0) WarnDropped(message.size());
}

int TcpServer::NumClients() const {
  std::lock_guard lock(impl_->clientsMutex);
  return static_cast<int>(impl_->clients.size());
}

int TcpServer::Port() const { return impl_->listenPort; }

CallbackSlot<void(int, const Bytes&, const TcpServer::Endpoint&)>& TcpServer::BytesReceivedEvent() {
  return impl_->bytesReceived;
}
CallbackSlot<void()>& TcpServer::BytesDispatchedEvent() { return impl_->bytesDispatched; }
CallbackSlot<void(TcpServer&)>& TcpServer::ServerStartedEvent() { return impl_->serverStarted; }
CallbackSlot<void(TcpServer&, const std::string&)>& TcpServer::ServerFailedToStartEvent() {
  return impl_->serverFailedToStart;
}
CallbackSlot<void(const TcpServer::Endpoint&)>& TcpServer::ClientConnectedEvent() { return impl_->clientConnected; }
CallbackSlot<void(const TcpServer::Endpoint&)>& TcpServer::ClientDisconnectedEvent() {
  return impl_->clientDisconnected;
}

// ---- UDP ----

namespace {
// Room for the largest datagram IPv4 can carry.
constexpr size_t kMaxDatagram = 65536;
}  // namespace

struct UdpListener::Impl : std::enable_shared_from_this<Impl> {
  // Socket, buffer and sender address live together, so a pending receive that holds the Receiver
  // keeps valid memory to write to even after Replace has dropped it.
  struct Receiver {
    // The largest IPv4 payload is 65535 - 20 - 8 = 65507 bytes, so no datagram is cut short by
    // this buffer.
    explicit Receiver(TcpStrand& strand) : socket(strand), buffer(kMaxDatagram) {}
    udp::socket socket;
    Bytes buffer;
    udp::endpoint sender;
  };

  Impl(int p, std::string address) : port(p), bindAddress(std::move(address)) {}

  int port;
  std::string bindAddress;
  TcpStrand strand{asio::make_strand(IoWorkers::Context())};
  std::atomic<bool> isActive{false};
  std::atomic<int> boundPort{0};
  // As for the TCP listener: Stop closes the socket under this lock, never waiting for the strand.
  std::mutex receiverMutex;
  std::shared_ptr<Receiver> receiver;
  CallbackSlot<void(int, const Bytes&, const Endpoint&)> bytesReceived;

  bool IsCurrent(const std::shared_ptr<Receiver>& current) {
    std::lock_guard lock(receiverMutex);
    return isActive && current == receiver;
  }

  // Closes the present socket and installs the next one; null just closes. The closed socket's
  // pending receive then finds itself no longer current and ends its chain.
  void Replace(std::shared_ptr<Receiver> next) {
    std::lock_guard lock(receiverMutex);
    if (receiver) {
      std::error_code ignored;
      receiver->socket.close(ignored);
    }
    receiver = std::move(next);
  }

  // Only one receive is pending for a Receiver, and the next starts after the handler returns, so
  // buffer and sender are not overwritten while they are being read.
  void ReceiveNext(const std::shared_ptr<Receiver>& current) {
    std::lock_guard lock(receiverMutex);
    if (!isActive || current != receiver) return;
    current->socket.async_receive_from(
        asio::buffer(current->buffer), current->sender,
        asio::bind_executor(strand, [self = shared_from_this(), current](std::error_code error, size_t n) {
          if (!self->IsCurrent(current)) return;
          // An error on a socket that is still current skips only the delivery; the next receive
          // is started all the same. Testing the slot avoids a copy when no handler is set.
          if (!error && self->bytesReceived) {
            // Cut to the received length: a 12-byte datagram gives 12 bytes, not the whole
            // 65536-byte buffer.
            const Bytes data(current->buffer.begin(), current->buffer.begin() + static_cast<std::ptrdiff_t>(n));
            try {
              self->bytesReceived(static_cast<int>(n), data, current->sender);
            } catch (...) {
              // The handler's failure is its own; receiving goes on.
            }
          }
          self->ReceiveNext(current);
        }));
  }
};

UdpListener::UdpListener(int listenToPort, std::string bindAddress)
    : impl_(std::make_shared<Impl>(listenToPort, std::move(bindAddress))) {}

UdpListener::~UdpListener() {
  impl_->bytesReceived.Reset();
  Stop();
}

// Unlike TcpServer::Start, this raises InvalidOperationException on failure. A port out of range
// raises before any state changes, so a listener already running goes on.
void UdpListener::Start() {
  const std::optional<uint16_t> port = CheckedPort(impl_->port);
  if (!port) throw System::InvalidOperationException("UdpListener cannot listen: " + PortOutOfRange(impl_->port));
  impl_->isActive = true;
  auto receiver = std::make_shared<Impl::Receiver>(impl_->strand);
  try {
    const udp::endpoint endpoint(asio::ip::make_address_v4(impl_->bindAddress), *port);
    receiver->socket.open(endpoint.protocol());
    std::error_code ignored;
    // Asks for 4 << 20 = 4194304 bytes to ride out bursts. A refusal is ignored, as receiving
    // works with a smaller buffer too.
    receiver->socket.set_option(asio::socket_base::receive_buffer_size(4 << 20), ignored);
    receiver->socket.bind(endpoint);
    impl_->boundPort = receiver->socket.local_endpoint().port();
  } catch (const std::exception& error) {
    impl_->isActive = false;
    throw System::InvalidOperationException(std::string("UdpListener cannot listen: ") + error.what());
  }
  // Installed before the first receive, since ReceiveNext ignores a Receiver that is not the
  // current one.
  impl_->Replace(receiver);
  impl_->ReceiveNext(receiver);
}

// Closes the socket on the calling thread and doesn't wait for a running handler. The lock is not
// held during handlers, so one may call this.
void UdpListener::Stop() {
  impl_->isActive = false;
  impl_->boundPort = 0;
  impl_->Replace(nullptr);
}

int UdpListener::Port() const { return impl_->boundPort; }

CallbackSlot<void(int, const Bytes&, const UdpListener::Endpoint&)>& UdpListener::BytesReceivedEvent() {
  return impl_->bytesReceived;
}

struct UdpSender::Impl : std::enable_shared_from_this<Impl> {
  TcpStrand strand{asio::make_strand(IoWorkers::Context())};
  udp::socket socket{strand};
  // Set in the constructor before anything is posted and not changed here afterwards, so the
  // strand reads it without a lock.
  udp::endpoint ep;
  CallbackSlot<void(const std::error_code&)> onSendComplete;
};

UdpSender::UdpSender(const std::string& targetIp, int targetPort) : impl_(std::make_shared<Impl>()) {
  std::error_code error;
  // Takes an IPv4 literal only; names are not resolved.
  const asio::ip::address_v4 address = asio::ip::make_address_v4(targetIp, error);
  if (error) throw System::FormatException("An invalid IP address was specified.");
  const std::optional<uint16_t> port = CheckedPort(targetPort);
  if (!port) throw System::ArgumentOutOfRangeException("The " + PortOutOfRange(targetPort) + ".", "targetPort");
  impl_->ep = udp::endpoint(address, *port);
  std::error_code ignored;
  // A failure to open is not raised here; later sends then complete with an error, which
  // OnSendComplete receives.
  impl_->socket.open(udp::v4(), ignored);
}

UdpSender::~UdpSender() {
  impl_->onSendComplete.Reset();
  // Posted, because the socket is used on its strand only. Sends posted earlier are started first,
  // but their results reach nobody, as the slot is already empty.
  asio::post(impl_->strand, [impl = impl_] {
    std::error_code ignored;
    impl->socket.close(ignored);
  });
}

void UdpSender::Send(const Bytes& msg) {
  auto data = std::make_shared<const Bytes>(msg);
  // The completion holds both impl and data, since the buffer passed to async_send_to must stay
  // valid until the send ends, even if the sender is destroyed meanwhile.
  asio::post(impl_->strand, [impl = impl_, data] {
    impl->socket.async_send_to(asio::buffer(*data), impl->ep,
                               asio::bind_executor(impl->strand, [impl, data](std::error_code error, size_t) {
                                 // Called after each send, failed or not; success is a code that
                                 // tests false.
                                 impl->onSendComplete(error);
                               }));
  });
}

// The target's port, unlike UdpListener::Port, which gives the local one.
int UdpSender::Port() const { return impl_->ep.port(); }

CallbackSlot<void(const std::error_code&)>& UdpSender::OnSendComplete() { return impl_->onSendComplete; }

// A bad address or port raises from the UdpSender constructor before the list changes. Adding the
// same target twice sends it each message twice.
void UdpMulticastServer::AddEndPoint(const std::string& ip, int port) {
  connections.push_back(std::make_unique<UdpSender>(ip, port));
}

// Sends a separate datagram to each target; no multicast group is joined or addressed here.
void UdpMulticastServer::Send(const Bytes& message) {
  for (const auto& sender : connections) sender->Send(message);
}

}  // namespace Kovra::Pemdra
