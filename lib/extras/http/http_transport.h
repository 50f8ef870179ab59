#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Morvane::Library::Networking {

// Keys in the order they were added, each once: the order headers and form fields are
// sent in.
using OrderedFields = std::vector<std::pair<std::string, std::string>>;

struct TransferRequest {
  enum class Method { Get, PostForm };
  Method method = Method::Get;
  std::string url;
  OrderedFields headers;
  OrderedFields form;  // PostForm only
};

struct TransferResult {
  bool done = false;
  // Empty only for a transfer that reached the server and got a 2xx answer.
  std::string error;
  long status = 0;
  std::vector<uint8_t> body;
  OrderedFields headers;  // of the final response, after redirects
};

// Transfers on one libcurl multi handle, advanced on the calling (main) thread by Poll,
// which the waiting helpers call each frame. Only http and https are accepted, also for
// redirects; certificates are verified; a transfer that stalls or runs too long fails
// at its time-out; a body larger than the limit fails instead of growing without end.
class HttpTransport {
 public:
  struct Limits {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    size_t maxBodyBytes = 32u << 20;
    long maxRedirects = 5;
  };

  static HttpTransport& Shared();

  explicit HttpTransport(Limits limits);
  HttpTransport();
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  uint64_t Start(const TransferRequest& request);
  // Advances every running transfer without waiting; returns how many are running.
  int Poll();
  // Poll at most once per frame number, however many waiters ask in that frame.
  int PollForFrame(uint64_t frame);
  // Like Poll, but first waits up to `wait` for network activity (benchmarks, tools).
  int PollWait(std::chrono::milliseconds wait);
  bool IsDone(uint64_t id) const;
  // Hands the finished result over and forgets the transfer; none while it runs.
  std::optional<TransferResult> Take(uint64_t id);
  // Stops a transfer and forgets it; its result is never delivered.
  void Cancel(uint64_t id);
  size_t Running() const;

  static std::string UrlEncodeForm(const OrderedFields& form);

  struct Transfer;

 private:
  void CollectFinished();

  Limits limits_;
  void* multi_ = nullptr;
  uint64_t nextId_ = 1;
  uint64_t lastPolledFrame_ = UINT64_MAX;
  int lastRunning_ = 0;
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace Morvane::Library::Networking
