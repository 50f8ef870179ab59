/*
 * Splits a URL with libcurl's parser and builds the address check on the result.
 * IsHttpsOrLoopbackUrl takes the scheme and host from ParseUrl, and a failure at any step there
 * yields nothing, which the check answers with false.
 */
#include "host/net/url_parts.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "host/net/curl_library.h"

namespace host {
namespace {

struct UrlHandleFree {
  const CurlLibrary* api;
  void operator()(CURLU* handle) const { api->url_cleanup(handle); }
};

std::optional<std::string> Part(const CurlLibrary& api, CURLU* handle, CURLUPart which) {
  char* text = nullptr;
  if (api.url_get(handle, which, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string copy(text);
  // libcurl allocated the text, so its own free must release it, after the copy is made.
  api.free(text);
  return copy;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::optional<UrlParts> ParseUrl(std::string_view url) {
  // Without the parser the transfer would use, no address is vouched for.
  const CurlLibrary* api = CurlLibrary::Get();
  if (api == nullptr) return std::nullopt;
  std::unique_ptr<CURLU, UrlHandleFree> handle(api->url(), UrlHandleFree{api});
  if (!handle) return std::nullopt;
  // libcurl wants a terminated string, and one without a NUL inside.
  const std::string text(url);
  // c_str() would end at the NUL, and libcurl would then judge only the front of the text.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  if (api->url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  std::optional<std::string> scheme = Part(*api, handle.get(), CURLUPART_SCHEME);
  std::optional<std::string> host = Part(*api, handle.get(), CURLUPART_HOST);
  if (!scheme || !host || host->empty()) return std::nullopt;
  return UrlParts{Lower(std::move(*scheme)), std::move(*host)};
}

// Compares whole names, so "localhost.example" does not match.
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
