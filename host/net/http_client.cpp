#include "host/net/http_client.h"

#include <algorithm>

#include "host/net/curl_library.h"

namespace host {

namespace {

struct Body {
  std::string* text;
  size_t* received;
  size_t limit;
  bool overflowed = false;
};

// Past the limit the transfer is stopped, not merely left unkept: a server that sends
// without end costs neither memory nor the bandwidth of the rest.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const size_t bytes = size * count;
  *body->received += bytes;
  const size_t room = body->limit > body->text->size() ? body->limit - body->text->size() : 0;
  body->text->append(data, std::min(bytes, room));
  if (*body->received <= body->limit) return bytes;
  body->overflowed = true;
  return 0;
}

// curl asks this between the steps of a transfer, the connection and the TLS handshake
// included; a non-zero answer ends the transfer there.
int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() { AbandonAll(); }

// Quitting never waits on the network: every transfer still running is woken, its abort
// callback ends it, and the joins below return as soon as the workers notice.
void HttpClient::AbandonAll() {
  std::list<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // A transfer is only tracked once the library has been loaded.
    for (CURLM* transfer : transfers_) CurlLibrary::Get()->multi_wakeup(transfer);
    workers.swap(workers_);
    pending_.clear();
  }
  for (auto& worker : workers) worker.join();
  std::lock_guard lock(mutex_);
  finished_.clear();
  doneWorkers_.clear();
  stopping_ = false;
}

bool HttpClient::Track(CURLM* transfer) {
  std::lock_guard lock(mutex_);
  if (stopping_) return false;
  transfers_.push_back(transfer);
  return true;
}

void HttpClient::Untrack(CURLM* transfer) {
  std::lock_guard lock(mutex_);
  std::erase(transfers_, transfer);
}

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

HttpResponse HttpClient::Perform(const std::string& url, const HttpRequestOptions& options) {
  HttpResponse response;
  const CurlLibrary* api = CurlLibrary::Get();
  if (api == nullptr) {
    response.error = kNoLibraryError;
    return response;
  }
  CURL* curl = api->easy_init();
  CURLM* transfer = api->multi_init();
  if (curl == nullptr || transfer == nullptr) {
    api->multi_cleanup(transfer);
    api->easy_cleanup(curl);
    response.error = "cannot start a request";
    return response;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  Body body{&response.body, &response.bytesDownloaded, options.maxBodyBytes};
  api->easy_setopt(curl, CURLOPT_URL, url.c_str());
  api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect may only lead to a verified host: never down from https to http, and only
  // a few hops, so a server cannot bounce the client around.
  api->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  api->easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  api->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  api->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  api->easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
  api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs must not raise signals in a threaded program
  api->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  api->easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  api->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &AbortWhenStopping);
  api->easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
  api->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  // A transfer ended while its name lookup still runs (abandoned, or timed out) leaves the
  // lookup's thread to finish by itself: waiting for it would hold this worker, and with it
  // the game's exit, for as long as the name server stays silent (seconds per try).
  api->easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
  api->multi_add_handle(transfer, curl);

  // The multi interface rather than one blocking call: its wait can be woken, so a client
  // that is going away ends the transfer at once instead of at the time-out.
  CURLcode result = CURLE_OK;
  bool abandoned = !Track(transfer);
  int running = 1;
  while (running > 0) {
    if (api->multi_perform(transfer, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    // The step after the wake-up has run the abort callback; a transfer it did not end
    // is left all the same.
    if (abandoned) break;
    if (running > 0) api->multi_poll(transfer, nullptr, 0, 1000, nullptr);
    abandoned = stopping_.load();
  }
  int left = 0;
  while (const CURLMsg* message = api->multi_info_read(transfer, &left)) {
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  }
  Untrack(transfer);
  api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  api->multi_remove_handle(transfer, curl);
  api->easy_cleanup(curl);
  api->multi_cleanup(transfer);
  // A body cut at the limit is an answer like any other: the caller sees how much came.
  if (result == CURLE_WRITE_ERROR && body.overflowed) result = CURLE_OK;
  if (abandoned) {
    response.error = kAbandonedError;
  } else if (result != CURLE_OK) {
    response.error = errorText[0] != '\0' ? errorText : api->easy_strerror(result);
  } else if (response.status >= 400) {
    response.error = "HTTP " + std::to_string(response.status);
  }
  return response;
}

uint64_t HttpClient::Get(std::string url, Callback done, HttpRequestOptions options) {
  const bool offline = IsOffline();
  // Loaded here, before the lock and on the caller's thread rather than on the first
  // worker, so a missing library fails the request at once, like being offline.
  const bool loaded = !offline && CurlLibrary::Get() != nullptr;
  std::lock_guard lock(mutex_);
  const uint64_t id = nextId_++;
  pending_.push_back({id, std::move(done)});
  if (!loaded) {
    // No worker and no connection: the failure waits for the next delivery like any answer.
    HttpResponse response;
    response.error = offline ? kOfflineError : kNoLibraryError;
    finished_.push_back({id, std::move(response)});
    finishedSignal_.notify_all();
    return id;
  }
  workers_.emplace_back([this, id, url = std::move(url), options] {
    HttpResponse response = Perform(url, options);
    std::lock_guard workerLock(mutex_);
    finished_.push_back({id, std::move(response)});
    doneWorkers_.push_back(std::this_thread::get_id());
    finishedSignal_.notify_all();
  });
  return id;
}

void HttpClient::Cancel(uint64_t id) {
  std::lock_guard lock(mutex_);
  pending_.remove_if([id](const Pending& p) { return p.id == id; });
}

void HttpClient::JoinFinishedWorkers() {
  std::list<std::thread> done;
  {
    std::lock_guard lock(mutex_);
    for (const auto workerId : doneWorkers_) {
      const auto it = std::find_if(workers_.begin(), workers_.end(),
                                   [&](const std::thread& t) { return t.get_id() == workerId; });
      if (it != workers_.end()) done.splice(done.end(), workers_, it);
    }
    doneWorkers_.clear();
  }
  for (auto& worker : done) worker.join();
}

size_t HttpClient::DeliverCompleted() {
  JoinFinishedWorkers();
  size_t delivered = 0;
  for (;;) {
    Callback callback;
    HttpResponse response;
    {
      std::lock_guard lock(mutex_);
      if (finished_.empty()) break;
      Finished next = std::move(finished_.front());
      finished_.pop_front();
      const auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == next.id; });
      if (it == pending_.end()) continue;  // cancelled
      callback = std::move(it->done);
      pending_.erase(it);
      response = std::move(next.response);
    }
    // Outside the lock: a callback may start new requests.
    if (callback) callback(response);
    ++delivered;
  }
  return delivered;
}

size_t HttpClient::InFlight() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

bool HttpClient::WaitForCompletion(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  return finishedSignal_.wait_for(lock, wait, [&] { return !finished_.empty(); });
}

}  // namespace host
