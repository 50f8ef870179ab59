/*
 * The constructor binds a listening socket and starts an accept thread, which hands each client to
 * a new thread. That thread parses the request, records it, writes the answer and closes the
 * connection. One mutex guards the thread list, the recorded requests and the image, while the
 * stop flag and the served counter are atomic. Destruction raises the stop flag, which also ends
 * stalled answers, and then joins the threads.
 */
#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the HTTP tests and benchmark: one thread
// per connection, one request per connection, answers chosen by path.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test_support {

// The threads keep a pointer to this object, so it has to stay where it is; its mutex and atomics
// already rule out copying and moving.
class LoopbackHttpServer {
 public:
  struct Request {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Compares names without regard to case and returns the first match. A missing header gives an
    // empty string, the same as a header with no value.
    std::string Header(const std::string& name) const {
      for (const auto& [key, value] : headers) {
        if (Lower(key) == Lower(name)) return value;
      }
      return {};
    }
  };

  // Paths: /text, /status/<code>, /image, /stall, /redirect-file, /echo.
  LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so several servers can run side by side.
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 128) != 0) {
      throw std::runtime_error("loopback server: bind failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    // getsockname has filled in the port actually chosen, in network byte order.
    port_ = ntohs(address.sin_port);
    // Started last, once the socket is listening and the port is known, because the thread uses
    // listener_ straight away.
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  ~LoopbackHttpServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    // The accept thread is the only one that adds to connections_, so once it has ended the list
    // no longer grows.
    acceptor_.join();
    std::lock_guard lock(mutex_);
    for (std::thread& t : connections_) t.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void SetImage(std::vector<uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    image_ = std::move(bytes);
  }
  // Returns a copy made under the lock, so tests can read it while other connections are still
  // adding requests.
  std::vector<Request> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  int Served() const { return served_.load(); }

 private:
  static std::string Lower(std::string text) {
    // The cast to unsigned char is required: tolower is undefined for negative char values other
    // than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  void AcceptLoop() {
    while (!stopping_) {
      pollfd waiting{listener_, POLLIN, 0};
      // Waits at most 50 ms at a time, so the loop notices stopping_ even when no client connects.
      if (::poll(&waiting, 1, 50) <= 0) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::lock_guard lock(mutex_);
      connections_.emplace_back([this, client] { Serve(client); });
    }
  }

  // Returns false if the client closes or an error occurs before the whole request is in, and the
  // caller then sends no answer.
  bool ReadRequest(int client, Request& request) {
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    // Searches all data so far and not just the newest piece, since the blank line may be split
    // between two reads.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return false;
      data.append(buffer, static_cast<size_t>(got));
    }
    const std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    request.method = first.substr(0, first.find(' '));
    // The target lies between the first and the last space. In "GET /text HTTP/1.1" these are at 3
    // and 9, so 9 - 3 - 1 gives the 5 characters of "/text".
    request.target = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
    while (lineEnd != std::string::npos) {
      const size_t next = head.find("\r\n", lineEnd + 2);
      // Skips the two line-break characters. The last header has no break after it, because head
      // stops before the blank line, so it takes the rest.
      const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
      const size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        request.headers.emplace_back(line.substr(0, colon), value);
      }
      lineEnd = next;
    }
    const std::string lengthText = request.Header("Content-Length");
    // Without a length the body is taken as complete, so a GET does not wait for more data.
    const size_t length = lengthText.empty() ? 0 : std::stoul(lengthText);
    // Reads may have gone past the 4-character separator, and those bytes are the start of the
    // body.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < length) {
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return false;
      request.body.append(buffer, static_cast<size_t>(got));
    }
    return true;
  }

  // Each line in extraHeaders must bring its own line break, because the blank line that ends the
  // headers follows directly.
  static void Send(int client, int status, const std::string& body, const std::string& extraHeaders = "") {
    std::string response = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    size_t sent = 0;
    while (sent < response.size()) {
      // send may accept only part of the data, hence the offset. MSG_NOSIGNAL turns a vanished
      // client into an error return instead of a signal that would end the process.
      const ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  void Serve(int client) {
    Request request;
    if (ReadRequest(client, request)) {
      {
        std::lock_guard lock(mutex_);
        // Recorded before answering, so a test that has its response, or waits on a stalled one,
        // can already find the request.
        requests_.push_back(request);
      }
      const std::string& path = request.target;
      if (path == "/text") {
        Send(client, 200, "hello", "X-Test: yes\r\n");
      } else if (path.rfind("/status/", 0) == 0) {
        // "/status/" is 8 characters long, so "/status/404" yields 404.
        Send(client, std::atoi(path.c_str() + 8), "nope");
      } else if (path == "/image") {
        std::vector<uint8_t> image;
        {
          // Copies the image under the lock and sends it afterwards, so a slow client does not
          // hold up the other threads.
          std::lock_guard lock(mutex_);
          image = image_;
        }
        Send(client, 200, std::string(image.begin(), image.end()), "Content-Type: image/png\r\n");
      } else if (path == "/stall") {
        while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } else if (path == "/redirect-file") {
        Send(client, 302, "", "Location: file:///etc/hostname\r\n");
      } else if (path == "/echo") {
        Send(client, 200, request.method + "\n" + request.body);
      } else {
        Send(client, 404, "missing");
      }
      ++served_;
    }
    ::close(client);
  }

  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> served_{0};
  std::thread acceptor_;
  // Mutable so that the const method Requests() can lock it.
  mutable std::mutex mutex_;
  // Finished threads stay in the list until the destructor joins them.
  std::list<std::thread> connections_;
  std::vector<Request> requests_;
  std::vector<uint8_t> image_;
};

}  // namespace test_support
