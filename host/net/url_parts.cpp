#include "host/net/url_parts.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <curl/curl.h>

namespace host {
namespace {

struct UrlHandleFree {
  void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

std::optional<std::string> Part(CURLU* handle, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(handle, which, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string copy(text);
  curl_free(text);
  return copy;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::optional<UrlParts> ParseUrl(std::string_view url) {
  std::unique_ptr<CURLU, UrlHandleFree> handle(curl_url());
  if (!handle) return std::nullopt;
  // libcurl wants a terminated string, and one without a NUL inside.
  const std::string text(url);
  if (text.find('\0') != std::string::npos) return std::nullopt;
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  std::optional<std::string> scheme = Part(handle.get(), CURLUPART_SCHEME);
  std::optional<std::string> host = Part(handle.get(), CURLUPART_HOST);
  if (!scheme || !host || host->empty()) return std::nullopt;
  return UrlParts{Lower(std::move(*scheme)), std::move(*host)};
}

bool IsLoopbackHost(std::string_view host) {
  const std::string name = Lower(std::string(host));
  return name == "localhost" || name == "127.0.0.1" || name == "[::1]" || name == "::1";
}

bool IsHttpsOrLoopbackUrl(std::string_view url) {
  const std::optional<UrlParts> parts = ParseUrl(url);
  if (!parts) return false;
  return parts->scheme == "https" || (parts->scheme == "http" && IsLoopbackHost(parts->host));
}

}  // namespace host
