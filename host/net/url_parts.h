#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

// The parts of an absolute URL that decide where a request goes, read by libcurl's own URL
// parser, so a check sees exactly the host the transfer will reach: in
// "http://127.0.0.1@elsewhere/" that host is "elsewhere", not the loopback address.
struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // as libcurl gives it; an IPv6 address in brackets, "[::1]"
};

// Nothing when the text is not an absolute URL.
std::optional<UrlParts> ParseUrl(std::string_view url);

// This machine: "localhost", 127.0.0.1 or ::1.
bool IsLoopbackHost(std::string_view host);

// Where a document that steers the game may come from: https from any host, or plain http
// from this machine only (a test's or a developer's server).
bool IsHttpsOrLoopbackUrl(std::string_view url);

}  // namespace host
