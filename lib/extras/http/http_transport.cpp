/*
 * Runs HTTP transfers on one libcurl multi handle without a thread of its own. Start configures a
 * transfer and returns an id, but data moves only while someone polls; the body and header
 * callbacks then fill the transfer's result. When libcurl reports an end, CollectFinished settles
 * status and error, after which IsDone turns true and Take hands the result out. A transfer stays
 * in the table until it is taken, cancelled or the transport is destroyed.
 */
#include "lib/extras/http/http_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "host/errors/exceptions.h"

namespace Morvane::Library::Networking {

// Everything one transfer needs for its lifetime. libcurl holds raw pointers to this object, its
// error buffer, its post body and its header list, so it must stay at one address until the handle
// is cleaned up.
struct HttpTransport::Transfer {
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string postBody;
  size_t maxBodyBytes = 0;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  TransferResult result;

  // The easy handle goes first because it still refers to the header list. A running handle must
  // be detached from the multi handle before this runs.
  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headerList != nullptr) curl_slist_free_all(headerList);
  }
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<HttpTransport::Transfer*>(user);
  const size_t bytes = size * count;
  // The stored size never exceeds the limit, so the subtraction cannot wrap. With a limit of 10
  // and 8 bytes stored, a chunk of 2 fits and a chunk of 3 ends the transfer.
  if (bytes > transfer.maxBodyBytes - transfer.result.body.size()) {
    transfer.tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  transfer.result.body.insert(transfer.result.body.end(), data, data + bytes);
  return bytes;
}

std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

// libcurl calls this once per header line. Every path returns the full length, since any other
// value would abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<HttpTransport::Transfer*>(user);
  const std::string_view line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    transfer.result.headers.clear();  // a new response (after a redirect or a 100)
    return size * count;
  }
  // Only the first colon separates, so a value such as a URL keeps its own. The blank line that
  // ends the headers has no colon and is skipped.
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return size * count;
  std::string key = Trim(line.substr(0, colon));
  std::string value = Trim(line.substr(colon + 1));
  // Names are matched with their exact case, so spellings that differ in case stay separate
  // entries.
  auto it = std::find_if(transfer.result.headers.begin(), transfer.result.headers.end(),
                         [&](const auto& entry) { return entry.first == key; });
  if (it == transfer.result.headers.end()) {
    transfer.result.headers.emplace_back(std::move(key), std::move(value));
  } else {
    it->second = std::move(value);  // the last value of a repeated header wins
  }
  return size * count;
}

// Must run before the first libcurl handle is created; call_once keeps that true for several
// transports.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpTransport& HttpTransport::Shared() {
  static HttpTransport transport;
  return transport;
}

HttpTransport::HttpTransport() : HttpTransport(Limits{}) {}

HttpTransport::HttpTransport(Limits limits) : limits_(limits) {
  GlobalInit();
  multi_ = curl_multi_init();
  if (multi_ == nullptr) throw System::InvalidOperationException("HTTP: libcurl could not be started");
}

// The order matters: handles leave the multi handle, then clearing the table cleans them up, and
// the multi handle goes last.
HttpTransport::~HttpTransport() {
  for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(multi_, transfer->easy);
  transfers_.clear();
  curl_multi_cleanup(multi_);
}

// Joins name=value pairs with '&' in the given order. The pair "a b" and "1&2" becomes
// "a%20b=1%262", so separators inside a value cannot be mistaken for real ones. An empty form
// gives an empty string.
std::string HttpTransport::UrlEncodeForm(const OrderedFields& form) {
  std::string body;
  CURL* easy = curl_easy_init();
  for (const auto& [name, value] : form) {
    if (!body.empty()) body += '&';
    // The explicit length keeps embedded zero bytes. For an empty string libcurl measures the text
    // itself, which works because data() is null-terminated.
    char* n = curl_easy_escape(easy, name.data(), static_cast<int>(name.size()));
    char* v = curl_easy_escape(easy, value.data(), static_cast<int>(value.size()));
    body += n != nullptr ? n : "";
    body += '=';
    body += v != nullptr ? v : "";
    curl_free(n);
    curl_free(v);
  }
  curl_easy_cleanup(easy);
  return body;
}

// Throws only when no handle can be made; later network trouble is reported through the result.
// The request is not needed after this returns.
uint64_t HttpTransport::Start(const TransferRequest& request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->maxBodyBytes = limits_.maxBodyBytes;
  CURL* easy = curl_easy_init();
  if (easy == nullptr) throw System::InvalidOperationException("HTTP: no transfer handle");
  transfer->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirect targets are limited separately, so a server cannot lead the transfer to another
  // scheme such as file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 requires the certificate to match the host name, in addition to the chain check above.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for timeouts, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.totalTimeout.count()));
  // Refuses a body whose announced length is too large before reading it. OnBody enforces the same
  // limit when no length is announced.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  // Lets CollectFinished get from a finished easy handle back to its transfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  for (const auto& [key, value] : request.headers) {
    transfer->headerList = curl_slist_append(transfer->headerList, (key + ": " + value).c_str());
  }
  if (request.method == TransferRequest::Method::PostForm) {
    transfer->postBody = UrlEncodeForm(request.form);
    transfer->headerList =
        curl_slist_append(transfer->headerList, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl does not copy this data, so the body is stored in the transfer first. The size is
    // set separately, so the body is not measured as a C string.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody.size()));
  }
  if (transfer->headerList != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

  const uint64_t id = nextId_++;
  const CURLMcode added = curl_multi_add_handle(multi_, easy);
  // A transfer that could not be added is stored as already done with an error, so callers see it
  // through IsDone and Take like any other failure.
  if (added != CURLM_OK) {
    transfer->result.done = true;
    transfer->result.error = curl_multi_strerror(added);
  }
  transfers_.emplace(id, std::move(transfer));
  return id;
}

int HttpTransport::Poll() { return PollWait(std::chrono::milliseconds(0)); }

// Repeated calls with one frame number return the remembered count: three routines waiting in
// frame 120 cause one poll.
int HttpTransport::PollForFrame(uint64_t frame) {
  if (frame == lastPolledFrame_) return lastRunning_;
  lastPolledFrame_ = frame;
  return lastRunning_ = Poll();
}

// A positive wait blocks until there is network activity or the time is up; zero just does what
// can be done now. Finished transfers are collected before returning.
int HttpTransport::PollWait(std::chrono::milliseconds wait) {
  if (transfers_.empty()) return 0;
  if (wait.count() > 0) curl_multi_poll(multi_, nullptr, 0, static_cast<int>(wait.count()), nullptr);
  int running = 0;
  curl_multi_perform(multi_, &running);
  CollectFinished();
  return running;
}

void HttpTransport::CollectFinished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    curl_multi_remove_handle(multi_, message->easy_handle);
    if (transfer == nullptr) continue;
    TransferResult& result = transfer->result;
    result.done = true;
    curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &result.status);
    const CURLcode code = message->data.result;
    // Tested first because the abort from OnBody reaches libcurl as a plain write error, which
    // would hide the real cause.
    if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = "response body larger than " + std::to_string(transfer->maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
      // The buffer usually says more than the generic text for the code, but it can be empty.
      result.error = transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer : curl_easy_strerror(code);
    } else if (result.status < 200 || result.status > 299) {
      result.error = "HTTP " + std::to_string(result.status);
    }
    // A failure keeps its status and headers but not its body, so an error page is not mistaken
    // for content. A 404 leaves "HTTP 404" and no bytes.
    if (!result.error.empty()) result.body.clear();
  }
}

// Unknown ids, including taken and cancelled ones, count as done so that a waiter cannot wait
// forever.
bool HttpTransport::IsDone(uint64_t id) const {
  auto it = transfers_.find(id);
  return it == transfers_.end() || it->second->result.done;
}

// Works once per transfer: the result is moved out before the entry is erased, and a second call
// gives nothing. Before the end it gives nothing and leaves the transfer running.
std::optional<TransferResult> HttpTransport::Take(uint64_t id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end() || !it->second->result.done) return std::nullopt;
  TransferResult result = std::move(it->second->result);
  transfers_.erase(it);
  return result;
}

void HttpTransport::Cancel(uint64_t id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  // A running handle must leave the multi handle before erasing cleans it up; a finished one was
  // already detached, or was never added.
  if (!it->second->result.done) curl_multi_remove_handle(multi_, it->second->easy);
  transfers_.erase(it);
}

// Finished transfers that nobody has taken yet are not counted.
size_t HttpTransport::Running() const {
  return static_cast<size_t>(std::count_if(transfers_.begin(), transfers_.end(),
                                           [](const auto& entry) { return !entry.second->result.done; }));
}

}  // namespace Morvane::Library::Networking
