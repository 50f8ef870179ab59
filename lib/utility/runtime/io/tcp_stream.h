#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <asio/strand.hpp>

namespace Kovra::Pemdra {

using Bytes = std::vector<uint8_t>;
using TcpStrand = asio::strand<asio::io_context::executor_type>;

// One connected TCP socket: a read loop into a fixed buffer and writes that go out one at a
// time, in the order they were sent, from a queue. Everything touching the socket runs on
// the stream's strand; the handlers it is given hold no strong reference to their owner, so
// completions arriving after the owner went do nothing.
class TcpStream : public std::enable_shared_from_this<TcpStream> {
 public:
  // The largest message one Send takes, and the most bytes waiting to be written per socket.
  static constexpr size_t kMaxMessageBytes = 16u << 20;
  static constexpr size_t kMaxQueuedBytes = 64u << 20;

  struct Handlers {
    // Called with the buffer locked; the next read begins once it returns.
    std::function<void(size_t count, const Bytes& buffer, const asio::ip::tcp::endpoint& remote)> received;
    std::function<void()> dispatched;
    // The peer closed the connection or reading failed; called once.
    std::function<void()> lost;
  };

  TcpStream(asio::ip::tcp::socket socket, TcpStrand strand);

  void Start(Handlers handlers);
  // False, with nothing queued, when the message or the queue would be too large.
  bool Write(std::shared_ptr<const Bytes> message);
  // Shuts the connection down and closes the socket; no handler runs afterwards.
  void Close();

  const asio::ip::tcp::endpoint& Remote() const { return remote_; }
  uint16_t LocalPort() const { return localPort_; }
  std::mutex& BufferLock() { return bufferLock_; }

 private:
  void ReadNext();
  void WriteNext();
  void Lose();

  asio::ip::tcp::socket socket_;
  TcpStrand strand_;
  asio::ip::tcp::endpoint remote_;
  uint16_t localPort_ = 0;
  Bytes buffer_;
  std::mutex bufferLock_;
  Handlers handlers_;
  std::deque<std::shared_ptr<const Bytes>> queue_;
  std::atomic<size_t> queuedBytes_{0};
  bool writing_ = false;
  bool closed_ = false;
};

}  // namespace Kovra::Pemdra
