/*
 * Gives tests a real HTTP peer by running a blocking accept loop on a thread of its own. The
 * constructor binds and listens before it starts the thread, so a client can connect as soon as
 * the object exists. The thread serves one connection at a time and polls a stop flag wherever it
 * waits, which is how the destructor ends it.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// A tiny HTTP server on 127.0.0.1 for tests: it answers every request with a fixed
// status, extra header lines ("Location: ...\r\n") and body, or, when told to hang, reads
// the request and never answers.
class LoopbackServer {
 public:
  explicit LoopbackServer(int status = 200, std::string body = "ok", bool hang = false, std::string headers = "")
      : status_(status), body_(std::move(body)), hang_(hang), headers_(std::move(headers)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, so several servers can run side by side; getsockname
    // then reads back which it was.
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    // Set before the join, which would otherwise never return. The listener is closed only
    // afterwards, as the thread still polls it until then.
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // The scheme changes only the text: an https URL leads to the same port, which still speaks no
  // TLS.
  std::string Url(const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + "/";
  }
  int Requests() const { return requests_; }
  // Connections taken, whether or not a whole request came over them yet.
  int Connections() const { return connections_; }

 private:
  bool WaitReadable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    while (!stop_) {
      // Waits 20 ms at a time so that the stop flag is noticed soon. False is returned only when
      // stopping.
      if (::poll(&entry, 1, 20) > 0) return true;
    }
    return false;
  }

  void Serve() {
    while (WaitReadable(listener_)) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      ++connections_;
      std::string request;
      char buffer[1024];
      // A request may arrive in pieces, so they are gathered until the blank line that ends the
      // headers. A request body is not waited for.
      while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
      }
      // Counted before the reply goes out, so a client that holds its answer finds it included.
      ++requests_;
      if (hang_) {
        while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } else {
        // The extra headers go in as they are, so each must bring its own line end. MSG_NOSIGNAL
        // keeps a client that hangs up early from killing the test process with SIGPIPE.
        const std::string reply = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: " +
                                  std::to_string(body_.size()) + "\r\nConnection: close\r\n" + headers_ + "\r\n" + body_;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      }
      ::close(client);
    }
  }

  int status_;
  std::string body_;
  bool hang_;
  std::string headers_;
  int listener_ = -1;
  uint16_t port_ = 0;
  // Atomic, like the counters, because the test's thread and the serving thread both use it.
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::atomic<int> connections_{0};
  std::thread thread_;
};
