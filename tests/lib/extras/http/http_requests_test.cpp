/*
 * Runs the HTTP request classes against a local server and steps an engine by hand until their
 * callbacks arrive. A request object puts a helper in the scene, the transfer advances while
 * frames are stepped, and the callback stores the answer for the checks. The server's record of
 * received requests shows what was really sent. One test bypasses the engine and polls a transport
 * of its own to reach the limits on time and body size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/schedule/routine_runner.h"
#include "lib/extras/http/http_requests.h"
#include "tests/lib/extras/http/loopback_http_server.h"
#include "tests/support/wait_until.h"

namespace Morvane::Library::Networking {
namespace {

// Gives each test its own engine, runner and server. The runner is built from the engine, so
// engine_ has to be declared before it.
class HttpRequestsTest : public ::testing::Test {
 protected:
  // Steps one frame about every millisecond until the condition holds, and returns false once the
  // limit has passed. The condition is tested before the deadline, so an answer that arrives in
  // the last frame still counts.
  template <class Condition>
  bool PumpUntil(Condition condition, std::chrono::seconds limit = test_support::kPatience) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine_.StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // The size and the red pixel are what the texture test looks for after decoding.
  static std::vector<uint8_t> SmallPng() {
    Textures::Texture2D texture(3, 2);
    texture.SetPixel(0, 0, {255, 0, 0, 255});
    return texture.EncodeToPNG();
  }

  host::Engine engine_;
  host::RoutineRunner routines_{engine_};
  test_support::LoopbackHttpServer server_;
};

TEST_F(HttpRequestsTest, GetSendsOnlyTheHeadersAddedAndReturnsBodyAndHeaders) {
  std::vector<HttpResponse> answers;
  // The callback writes to answers by reference, so answers is declared before the requests and
  // outlives them.
  HttpGetRequest plain(server_.Url("/text"), [&](const HttpResponse& r) { answers.push_back(r); });
  HttpGetRequest withHeader(server_.Url("/text"), [&](const HttpResponse& r) { answers.push_back(r); });
  withHeader.AddHeader("X-Custom", "42");
  // A repeated header name is refused and the first value stays: the server later sees 42.
  EXPECT_THROW(withHeader.AddHeader("X-Custom", "43"), System::ArgumentException);
  // The second request is sent only after the first has been answered, so index 0 of both answers
  // and server requests belongs to plain.
  plain.SendRequest();
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 1; }));
  withHeader.SendRequest();
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 2; }));

  ASSERT_TRUE(answers[0].IsSucceeded());
  EXPECT_EQ(answers[0].ResponseText(), "hello");
  EXPECT_EQ(answers[0].ResponseRawBytes().size(), 5u);
  bool sawHeader = false;
  // The comparison is evaluated before |=, so one matching header sets the flag and later ones
  // cannot clear it.
  for (const auto& [key, value] : answers[0].ResponseHeaders()) sawHeader |= key == "X-Test" && value == "yes";
  EXPECT_TRUE(sawHeader);
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Header("X-Custom"), "");
  EXPECT_EQ(requests[1].Header("X-Custom"), "42");
  // The helper object is still in the scene because both requests are alive.
  ASSERT_NE(engine_.GetScene().FindObjectByName("HttpGetRequest"), nullptr);
}

TEST_F(HttpRequestsTest, PostSendsTheFormUrlEncodedInOrderWithItsHeaders) {
  std::optional<HttpResponse> answer;
  HttpPostRequest post(server_.Url("/echo"), [&](const HttpResponse& r) { answer = r; });
  // The space must arrive as %20 and the ampersand in the next field as %26, otherwise "10&up"
  // would read as two fields.
  post.AddField("name", "Ann Lee");
  post.AddField("score", "10&up");
  post.AddHeader("X-Token", "t");
  post.SendRequest();
  ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->IsSucceeded()) << answer->ErrorMessage();
  EXPECT_EQ(answer->ResponseText(), "POST\nname=Ann%20Lee&score=10%26up");
  const auto request = server_.Requests().at(0);
  // The test never sets this header; the post adds it for the form body.
  EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(request.Header("X-Token"), "t");
}

TEST_F(HttpRequestsTest, FailuresAnswerOnceWithAnErrorText) {
  // A server is started just to obtain a port and is destroyed at the end of the block, which
  // leaves that port without a listener.
  int closedPort = 0;
  {
    test_support::LoopbackHttpServer gone;
    // The scheme, host and colon take up 17 characters, so with an empty path only the port digits
    // remain.
    closedPort = std::stoi(gone.Url("").substr(17));
  }
  const std::vector<std::string> urls = {
      "http://127.0.0.1:" + std::to_string(closedPort) + "/text",  // nothing listens
      server_.Url("/status/404"),
      server_.Url("/redirect-file"),  // only http and https are followed
      "file:///etc/hostname",
  };
  for (const std::string& url : urls) {
    std::vector<HttpResponse> answers;
    HttpGetRequest request(url, [&](const HttpResponse& r) { answers.push_back(r); });
    request.SendRequest();
    ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); })) << url;
    // Extra frames after the first answer give a wrongly repeated callback the chance to show up.
    engine_.StepFrames(3);
    ASSERT_EQ(answers.size(), 1u) << url;
    EXPECT_FALSE(answers[0].IsSucceeded()) << url;
    EXPECT_FALSE(answers[0].ErrorMessage().empty()) << url;
    // The 404 answer does carry a body, "nope", but a failed response does not expose it as text.
    EXPECT_TRUE(answers[0].ResponseText().empty()) << url;
  }
}

TEST_F(HttpRequestsTest, TwoSendsInFlightAnswerTheirOwnCallers) {
  // Uses the component directly, so that one helper carries two transfers at the same time.
  host::SceneObject& object = engine_.GetScene().CreateObject("helper");
  HttpRequestHelper& helper = object.AddComponent<HttpRequestHelper>();
  std::vector<std::string> answers;
  helper.GetRequest(server_.Url("/text"), {}, [&](const HttpResponse& r) { answers.push_back("a:" + r.ResponseText()); });
  helper.PostRequest(server_.Url("/echo"), {}, {{"k", "v"}},
                     [&](const HttpResponse& r) { answers.push_back("b:" + r.ResponseText()); });
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 2; }));
  // Either transfer may finish first. The prefixes tie each body to its callback, so after sorting
  // a mix-up would still show, for example as "b:hello".
  std::sort(answers.begin(), answers.end());
  EXPECT_EQ(answers, (std::vector<std::string>{"a:hello", "b:POST\nk=v"}));
}

TEST_F(HttpRequestsTest, ReleasingARequestRemovesItsHelperWithoutACallback) {
  int calls = 0;
  {
    HttpGetRequest request(server_.Url("/stall"), [&](const HttpResponse&) { ++calls; });
    request.SendRequest();
    // The server records a request before it stalls, so from here the transfer is known to be in
    // flight when the block ends and releases the request.
    ASSERT_TRUE(PumpUntil([&] { return server_.Requests().size() == 1; }));
  }
  // The helper may need some frames to disappear, so the scene is pumped instead of checked at
  // once.
  ASSERT_TRUE(PumpUntil([&] { return engine_.GetScene().FindObjectByName("HttpGetRequest") == nullptr; }));
  engine_.StepFrames(5);
  EXPECT_EQ(calls, 0);
  // The released transfer must also be gone from the shared transport, not just lose its callback.
  EXPECT_EQ(HttpTransport::Shared().Running(), 0u);
}

TEST_F(HttpRequestsTest, TransportTimesOutAStalledServerAndRefusesOversizedBodies) {
  // The third limit is the body size that the error text below quotes: "hello" has 5 bytes and
  // only 4 are allowed.
  HttpTransport transport(HttpTransport::Limits{std::chrono::milliseconds(500), std::chrono::milliseconds(300), 4, 5});
  const uint64_t stalled = transport.Start({TransferRequest::Method::Get, server_.Url("/stall"), {}, {}});
  const uint64_t large = transport.Start({TransferRequest::Method::Get, server_.Url("/text"), {}, {}});
  const auto end = std::chrono::steady_clock::now() + test_support::kPatience;
  // No engine drives this transport, so the loop polls it until both transfers are done. The
  // deadline keeps a hanging transfer from blocking the test run.
  while ((!transport.IsDone(stalled) || !transport.IsDone(large)) && std::chrono::steady_clock::now() < end) {
    transport.PollWait(std::chrono::milliseconds(20));
  }
  const auto timedOut = transport.Take(stalled);
  ASSERT_TRUE(timedOut.has_value());
  EXPECT_FALSE(timedOut->error.empty());
  const auto refused = transport.Take(large);
  ASSERT_TRUE(refused.has_value());
  EXPECT_NE(refused->error.find("larger than 4 bytes"), std::string::npos) << refused->error;
  EXPECT_TRUE(refused->body.empty());
}

TEST_F(HttpRequestsTest, TextureDownloadsDecodeImagesAndFailOnJunk) {
  server_.SetImage(SmallPng());
  std::vector<HttpTextureResponse> answers;
  HttpTextureDownloader good(server_.Url("/image"), [&](const HttpTextureResponse& r) { answers.push_back(r); });
  // This address answers 200 with plain text, so the transfer itself works and the failure has to
  // come from decoding.
  HttpTextureDownloader junk(server_.Url("/text"), [&](const HttpTextureResponse& r) { answers.push_back(r); });
  good.DownloadTexture();
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 1; }));
  junk.DownloadTexture();
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 2; }));
  ASSERT_TRUE(answers[0].IsSucceeded());
  EXPECT_EQ(answers[0].Texture()->Width(), 3);
  EXPECT_EQ(answers[0].Texture()->GetPixel32(0, 0).r, 255);
  EXPECT_FALSE(answers[1].IsSucceeded());
  EXPECT_EQ(answers[1].Texture(), nullptr);
}

TEST_F(HttpRequestsTest, TextureDownloaderFetchesAListInOrderAndNeedsAnInstance) {
  // The inner try checks the message and throws again, so that the outer macro can check the type.
  // It must come before a downloader is added to the scene.
  EXPECT_THROW(
      {
        try {
          TextureDownloader::Instance();
        } catch (const System::MissingComponentException& e) {
          EXPECT_STREQ(e.what(),
                       "Stai cercando di accedere all'istanza dell'ImageDownloader ma non è stata trovata, controlla "
                       "negli Small helpers in cross");
          throw;
        }
      },
      System::MissingComponentException);

  server_.SetImage(SmallPng());
  engine_.GetScene().CreateObject("downloader").AddComponent<TextureDownloader>();
  // Capturing starts before the downloads, so the error from the second one is counted.
  host::LogCapture log;
  std::optional<std::vector<TextureDownloader::TexturePtr>> result;
  TextureDownloader::Instance().DownloadImagesFromUrl(
      {server_.Url("/image"), server_.Url("/status/500"), server_.Url("/image")},
      [&](std::vector<TextureDownloader::TexturePtr> textures) { result = std::move(textures); });
  ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
  // A failed download keeps its place as a null entry, so results still line up with the
  // addresses, and the third is fetched despite the failure before it.
  ASSERT_EQ(result->size(), 3u);
  EXPECT_NE((*result)[0], nullptr);
  EXPECT_EQ((*result)[1], nullptr);
  EXPECT_NE((*result)[2], nullptr);
  EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Error attempting to load profile image: HTTP 500"));

  // With nothing to fetch the callback runs before the call returns; no frame is stepped here.
  bool calledAtOnce = false;
  TextureDownloader::Instance().DownloadImagesFromUrl({}, [&](std::vector<TextureDownloader::TexturePtr> t) {
    calledAtOnce = t.empty();
  });
  EXPECT_TRUE(calledAtOnce);
}

}  // namespace
}  // namespace Morvane::Library::Networking
