#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/engine/engine.h"

namespace host {

struct HttpResponse {
  long status = 0;            // the HTTP status, 0 when none came
  std::string error;          // empty on success; otherwise why the request failed
  std::string body;           // at most HttpRequestOptions::maxBodyBytes
  // Above maxBodyBytes when the server sent more: the transfer was stopped there.
  size_t bytesDownloaded = 0;

  bool Succeeded() const { return error.empty(); }
};

struct HttpRequestOptions {
  // A request that has not finished by then fails; a hung server never holds a caller.
  std::chrono::milliseconds timeout{10'000};
  size_t maxBodyBytes = 1 << 20;
};

// HTTP(S) GET requests run on worker threads through libcurl (loaded by the first request
// sent, so an offline run never loads it), with certificate checks on,
// only http and https, redirects only to https and at most kMaxRedirects of them, and a
// time-out. AbandonAll, and destroying the client, cut every transfer short instead of
// waiting for it. Results come back on the main
// thread: DeliverCompleted, which the engine calls once per frame, runs the callbacks of
// the requests that have finished. A failure is a response with an error text: transport
// errors, time-outs, certificate failures and HTTP statuses of 400 and up. A client told it
// is offline sends nothing: each request fails at once with kOfflineError, delivered the
// same way.
class HttpClient : public FrameService {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  static constexpr const char* kOfflineError = "offline";
  // The error of a transfer cut short because its client is going away.
  static constexpr const char* kAbandonedError = "abandoned at shutdown";
  // The error of every request when the network library cannot be loaded.
  static constexpr const char* kNoLibraryError = "the network library is unavailable";
  static constexpr long kMaxRedirects = 3;

  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  static HttpClient& Shared();

  // Starts the request; `done` runs on the main thread inside a later DeliverCompleted.
  uint64_t Get(std::string url, Callback done, HttpRequestOptions options = {});
  // Whoever knows whether the machine should count as connected (the platform's stand-in
  // settings for the shared client) says so here; requests already sent run on.
  void SetOffline(bool offline) { offline_.store(offline, std::memory_order_relaxed); }
  bool IsOffline() const { return offline_.load(std::memory_order_relaxed); }
  // The callback of a request not yet delivered is dropped; the transfer ends at its
  // time-out at the latest.
  void Cancel(uint64_t id);

  // Ends every transfer still running through curl's abort callback, drops the callbacks
  // not yet delivered and joins every worker; later requests run as usual. The game calls
  // it before it exits: a transfer left running would meet the TLS library's state as the
  // process's exit handlers free it. Main thread.
  void AbandonAll();

  // Runs the callbacks of finished requests, in the order they finished. Main thread.
  size_t DeliverCompleted();
  // Poll is DeliverCompleted under the name the frame loop uses.
  size_t Poll() { return DeliverCompleted(); }
  // Requests started and not yet delivered.
  size_t InFlight() const;
  // Blocks until a result is waiting to be delivered, or the wait is over (tests).
  bool WaitForCompletion(std::chrono::milliseconds wait);

  void Tick(FramePhase) override { DeliverCompleted(); }

 private:
  struct Finished {
    uint64_t id;
    HttpResponse response;
  };
  struct Pending {
    uint64_t id;
    Callback done;
  };

  using MultiHandle = void;  // libcurl's CURLM, kept out of this header

  HttpResponse Perform(const std::string& url, const HttpRequestOptions& options);
  // Registers a running transfer so the destructor can wake it; false once stopping.
  bool Track(MultiHandle* transfer);
  void Untrack(MultiHandle* transfer);
  void JoinFinishedWorkers();

  mutable std::mutex mutex_;
  std::condition_variable finishedSignal_;
  std::deque<Finished> finished_;
  std::list<Pending> pending_;
  std::list<std::thread> workers_;
  std::deque<std::thread::id> doneWorkers_;
  uint64_t nextId_ = 1;
  std::atomic<bool> offline_{false};
  std::atomic<bool> stopping_{false};
  std::vector<MultiHandle*> transfers_;
};

}  // namespace host
