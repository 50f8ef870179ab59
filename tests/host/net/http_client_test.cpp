/*
 * Runs HttpClient against LoopbackServer instances on this machine and checks what reaches the
 * caller's callbacks. Get starts a request, WaitForCompletion waits for transfers, and
 * DeliverCompleted runs the callbacks on the thread that calls it. Most checks turn on that split:
 * an answer that has arrived stays in flight until delivered, and one cancelled or abandoned
 * before then never reaches its callback. The servers count connections and requests, which shows
 * what the client really sent.
 */
#include "host/net/http_client.h"

#include <chrono>
#include <memory>
#include <thread>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/host/net/loopback_server.h"
#include "tests/support/wait_until.h"

namespace {

using namespace std::chrono_literals;

// Delivers on this (the main) thread until the request has answered.
std::optional<host::HttpResponse> Fetch(host::HttpClient& client, const std::string& url,
                                        host::HttpRequestOptions options = {}) {
  // Stays empty if the deadline passes, so callers assert on it before they read the response.
  std::optional<host::HttpResponse> result;
  client.Get(url, [&](const host::HttpResponse& r) { result = r; }, options);
  const auto deadline = std::chrono::steady_clock::now() + test_support::kPatience;
  while (!result && std::chrono::steady_clock::now() < deadline) {
    // The wait is kept short so that the deadline is looked at again, and the loop goes on because
    // a completed transfer may belong to another request of the same client.
    client.WaitForCompletion(50ms);
    client.DeliverCompleted();
  }
  return result;
}

TEST(HttpClient, AnswerIsDeliveredOnTheCallingThreadOnly) {
  LoopbackServer server(200, "hello");
  host::HttpClient client;
  bool called = false;
  client.Get(server.Url(), [&](const host::HttpResponse&) { called = true; });
  // Gives the transfer time to finish, so that a callback run straight from a transfer thread
  // would show up in the next check.
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(called) << "nothing runs before the frame delivers it";
  EXPECT_EQ(client.InFlight(), 1u);
  // The delivery inside Fetch serves the whole client, so it also runs the callback of the first
  // request, which is checked below.
  const auto response = Fetch(client, server.Url());
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->Succeeded()) << response->error;
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->body, "hello");
  EXPECT_TRUE(called);
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClient, ABodyPastTheCapStopsTheTransferThere) {
  // 16 MiB against a cap of 64 KiB. The body is cut to exactly 65536 bytes, while the download
  // count also includes what arrived beyond the cap before the transfer stopped. Reaching the cap
  // is no failure.
  LoopbackServer server(200, std::string(16 << 20, 'x'));
  host::HttpClient client;
  host::HttpRequestOptions options;
  options.maxBodyBytes = 64 * 1024;
  const auto response = Fetch(client, server.Url(), options);
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->Succeeded()) << "the server did answer: " << response->error;
  EXPECT_EQ(response->body.size(), options.maxBodyBytes);
  EXPECT_GT(response->bytesDownloaded, options.maxBodyBytes);
  EXPECT_LT(response->bytesDownloaded, size_t{4} << 20) << "the rest was not downloaded";
}

TEST(HttpClient, FailuresCarryAnErrorText) {
  // The 404 server does answer, yet its status counts as a failure like those where no answer
  // comes. The short time-outs keep the stalled cases quick: the hanging server would otherwise
  // hold the test until the client's default runs out.
  host::HttpClient client;
  LoopbackServer missing(404, "nope");
  LoopbackServer hanging(200, "", true);
  LoopbackServer plain;
  const struct {
    std::string url;
    host::HttpRequestOptions options;
    const char* what;
  } cases[] = {
      {missing.Url(), {}, "an HTTP error status"},
      {hanging.Url(), {300ms}, "a time-out"},
      {plain.Url("https"), {2s}, "a TLS handshake with a server that has no certificate"},
      {"file:///etc/hostname", {}, "a scheme other than http and https"},
      {"http://127.0.0.1:1/", {2s}, "a refused connection"},
  };
  for (const auto& c : cases) {
    const auto response = Fetch(client, c.url, c.options);
    // Failures are delivered through the callback too, so an empty result here means that nothing
    // came at all.
    ASSERT_TRUE(response) << c.what;
    EXPECT_FALSE(response->Succeeded()) << c.what;
    EXPECT_FALSE(response->error.empty()) << c.what;
  }
}

TEST(HttpClient, CancelledRequestsAreNotDelivered) {
  LoopbackServer server;
  host::HttpClient client;
  bool called = false;
  const auto id = client.Get(server.Url(), [&](const host::HttpResponse&) { called = true; });
  client.Cancel(id);
  // Gives the transfer time to end in case it was already under way. The result is ignored, as the
  // checks below must hold either way.
  client.WaitForCompletion(5s);
  EXPECT_EQ(client.DeliverCompleted(), 0u);
  EXPECT_FALSE(called);
}

TEST(HttpClient, AnOfflineClientFailsEveryRequestWithoutSendingIt) {
  LoopbackServer server(200, "hello");
  host::HttpClient client;
  // Set before the first Get, so that the server's request count can show that nothing was sent.
  client.SetOffline(true);
  EXPECT_TRUE(client.IsOffline());
  int answers = 0;
  host::HttpResponse first;
  client.Get(server.Url(), [&](const host::HttpResponse& r) {
    first = r;
    ++answers;
  });
  client.Get(server.Url(), [&](const host::HttpResponse&) { ++answers; });
  EXPECT_EQ(answers, 0) << "even an offline failure comes with the frame's delivery";
  // Failed requests count as in flight until they are delivered, just as answered ones do.
  EXPECT_EQ(client.InFlight(), 2u);
  // A wait of zero still returns true, because both requests were complete from the start.
  EXPECT_TRUE(client.WaitForCompletion(0ms)) << "nothing to wait for";
  EXPECT_EQ(client.DeliverCompleted(), 2u);
  EXPECT_EQ(answers, 2);
  EXPECT_FALSE(first.Succeeded());
  EXPECT_EQ(first.error, host::HttpClient::kOfflineError);
  EXPECT_EQ(first.status, 0);
  EXPECT_TRUE(first.body.empty());

  // Cancelled while offline: dropped like any other.
  const auto id = client.Get(server.Url(), [&](const host::HttpResponse&) { ++answers; });
  client.Cancel(id);
  EXPECT_EQ(client.DeliverCompleted(), 0u);
  EXPECT_EQ(server.Requests(), 0) << "no request left the machine";

  client.SetOffline(false);
  const auto response = Fetch(client, server.Url());
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->Succeeded()) << response->error;
  // Only the request made after going back online was counted. The server counts before it
  // replies, so the number is settled once the answer is here.
  EXPECT_EQ(server.Requests(), 1);
}

TEST(HttpClient, RedirectsLeadOnlyToHttps) {
  // Must come first, as its port goes into the Location header of the second server.
  LoopbackServer target(200, "followed");
  LoopbackServer redirecting(302, "", false, "Location: " + target.Url() + "\r\n");
  host::HttpClient client;
  const auto response = Fetch(client, redirecting.Url(), {2s});
  ASSERT_TRUE(response);
  // The first request may use plain http to this machine, but a redirect may not, even though its
  // target is on the same machine.
  EXPECT_FALSE(response->Succeeded()) << "a redirect to plain http is refused";
  EXPECT_EQ(target.Requests(), 0) << "the redirect's host never hears from the client";
}

// Quitting must not wait for a server that never answers: the client's destruction cuts
// the transfer short however long its time-out.
TEST(HttpClient, DestroyingTheClientAbandonsStalledTransfersAtOnce) {
  // The first round destroys the client once the server has read the request, the second right
  // after Get, when the connection may not even exist.
  for (const bool waitForTheRequest : {true, false}) {
    SCOPED_TRACE(waitForTheRequest ? "while waiting for the answer" : "while connecting");
    LoopbackServer stalling(200, "", /*hang=*/true);
    auto client = std::make_unique<host::HttpClient>();
    bool called = false;
    client->Get(stalling.Url(), [&](const host::HttpResponse&) { called = true; }, {10s});
    if (waitForTheRequest) {
      // The server counts a request after it has finished reading, so from here on the client can
      // only be waiting for the answer.
      ASSERT_TRUE(test_support::WaitUntil([&] { return stalling.Requests() != 0; }));
      ASSERT_EQ(stalling.Requests(), 1);
    }
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    // Well short of the 10 s time-out it would otherwise wait for, with room for a
    // loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_FALSE(called);
  }
}

// What the game does before it exits: a TLS handshake with a server that never answers is
// ended at once, its answer never delivered, and the client serves the next run as before.
TEST(HttpClient, AbandonAllEndsEveryTransferAndLeavesTheClientUsable) {
  LoopbackServer stalling(200, "", /*hang=*/true);
  LoopbackServer answering(200, "fine");
  host::HttpClient client;
  int called = 0;
  for (int i = 0; i < 3; ++i) {
    // The time-out of 60 s is far above the limit checked below, so running into it cannot pass
    // for a prompt end.
    client.Get(stalling.Url("https"), [&](const host::HttpResponse&) { ++called; }, {60s});
  }
  // Connections are counted rather than requests, since a handshake brings the server no HTTP
  // request. One is enough: the server takes its clients one at a time, and the others wait in its
  // queue.
  ASSERT_TRUE(test_support::WaitUntil([&] { return stalling.Connections() >= 1; })) << "a handshake under way";
  const auto start = std::chrono::steady_clock::now();
  client.AbandonAll();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_EQ(client.InFlight(), 0u);
  // Nothing may be left over for a later delivery, so this call must not run any of the three
  // callbacks.
  client.DeliverCompleted();
  EXPECT_EQ(called, 0);

  std::optional<host::HttpResponse> answer;
  client.Get(answering.Url(), [&](const host::HttpResponse& response) { answer = response; });
  // Would time out if the abandoned transfers still counted as pending or the client no longer
  // took on work.
  ASSERT_TRUE(client.WaitForCompletion(10s));
  client.DeliverCompleted();
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->Succeeded()) << answer->error;
  EXPECT_EQ(answer->body, "fine");
}

}  // namespace
