/*
 * Sends HTTP requests from scene code and hands the outcome to a callback. A request object
 * creates a persistent scene object with a helper component; sending starts a routine owned by
 * that helper, which waits in AwaitTransfer on the shared HttpTransport and then converts the raw
 * result into a response. TextureDownloader uses the same wait and image decoding, but runs its
 * routines on itself. An empty error string in TransferResult is what marks success throughout.
 */
#include "lib/extras/http/http_requests.h"

#include <algorithm>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/schedule/routine.h"
#include "host/schedule/routine_runner.h"

namespace Morvane::Library::Networking {
namespace {

host::RoutineRunner& Runner() {
  host::RoutineRunner* runner = host::RoutineRunner::TryOf(host::Engine::Current());
  if (runner == nullptr) throw System::InvalidOperationException("HTTP: the engine runs no routines");
  return *runner;
}

host::SceneObject& NewHelperObject(const char* name) {
  host::SceneObject& object = host::Engine::Current().GetScene().CreateObject(name);
  object.MarkPersistent();
  return object;
}

}  // namespace

// The request is taken by value because the routine can outlive its caller's arguments. out is
// written only at the end and must stay valid until then.
host::Routine AwaitTransfer(TransferRequest request, TransferResult* out) {
  HttpTransport& transport = HttpTransport::Shared();
  // A routine dropped with its owner cancels its transfer on the way out.
  struct Guard {
    HttpTransport& transport;
    uint64_t id;
    // After a normal finish Take has already erased the transfer, so this Cancel finds nothing to
    // do. It matters when the routine is destroyed while still waiting.
    ~Guard() { transport.Cancel(id); }
  } guard{transport, transport.Start(request)};
  // Waiting also drives the transport: each check polls before it tests. PollForFrame does the
  // work once per frame number, so many waiting routines share one poll. An id the transport no
  // longer knows counts as done, which ends the wait instead of hanging it.
  co_await host::WaitUntil([&transport, id = guard.id] {
    transport.PollForFrame(host::Engine::Current().Time().FrameCount());
    return transport.IsDone(id);
  });
  // Take gives nothing when the transfer was removed during the wait; that becomes an ordinary
  // failure with status 0.
  std::optional<TransferResult> result = transport.Take(guard.id);
  *out = result ? std::move(*result) : TransferResult{true, "transfer was cancelled", 0, {}, {}};
}

namespace {

// The result lives in this routine's frame, which stays alive while the inner routine fills it
// through the pointer. Dropping the routine before that point means deliver is not called.
host::Routine Deliver(TransferRequest request, std::function<void(TransferResult)> deliver) {
  TransferResult result;
  co_await AwaitTransfer(std::move(request), &result);
  deliver(std::move(result));
}

void StartTransfer(host::Component& owner, TransferRequest request, std::function<void(TransferResult)> deliver) {
  Runner().StartRoutine(&owner, Deliver(std::move(request), std::move(deliver)));
}

// The text is a byte-for-byte copy of the body with no character set conversion, and it must be
// made before the body is moved out. A failed result passes on only its error message.
HttpResponse ToResponse(TransferResult result) {
  if (!result.error.empty()) return HttpResponse(std::move(result.error));
  std::string text(result.body.begin(), result.body.end());
  return HttpResponse(std::move(text), std::move(result.body), std::move(result.headers));
}

}  // namespace

// Keys are compared exactly, so "Accept" and "accept" can stand side by side. Insertion order is
// kept.
void AddUnique(OrderedFields& fields, const std::string& key, const std::string& value) {
  if (std::any_of(fields.begin(), fields.end(), [&](const auto& entry) { return entry.first == key; })) {
    throw System::ArgumentException("An item with the same key has already been added. Key: " + key, "key");
  }
  fields.emplace_back(key, value);
}

// An absent key is no error. Removing a key and adding it again replaces its value but moves it to
// the end.
void RemoveKey(OrderedFields& fields, const std::string& key) {
  std::erase_if(fields, [&](const auto& entry) { return entry.first == key; });
}

// Apply runs only once the bytes have loaded as an image; a load failure is reported with its own
// message rather than a transfer error.
HttpTextureResponse ToTextureResponse(TransferResult result) {
  if (!result.error.empty()) return HttpTextureResponse(std::move(result.error));
  auto texture = std::make_shared<Textures::Texture2D>(2, 2);
  if (!texture->LoadImage(result.body)) return HttpTextureResponse(std::string("the response is not an image"));
  texture->Apply();
  return HttpTextureResponse(std::move(texture));
}

// The action moves into this send's own callback, so it does not depend on the request object
// still existing. It is called untested and must hold a callable.
void HttpRequestHelper::Send(TransferRequest request, RequestCompletedAction action) {
  StartTransfer(*this, std::move(request),
                [action = std::move(action)](TransferResult result) { action(ToResponse(std::move(result))); });
}

void HttpRequestHelper::GetRequest(const std::string& url, const OrderedFields& headers, RequestCompletedAction action) {
  Send(TransferRequest{TransferRequest::Method::Get, url, headers, {}}, std::move(action));
}

void HttpRequestHelper::PostRequest(const std::string& url, const OrderedFields& headers, const OrderedFields& fields,
                                    RequestCompletedAction action) {
  Send(TransferRequest{TransferRequest::Method::PostForm, url, headers, fields}, std::move(action));
}

// Removal waits for this step, so a request object may be destroyed inside its own callback
// without taking down the routine that is running it.
void HttpRequestHelper::OnFixedStep() {
  if (destroy) GetScene().Destroy(Object());
}

void HttpTextureDowloaderHelper::DownloadTexture(const std::string& url, TextureDownloadedAction action) {
  StartTransfer(*this, TransferRequest{TransferRequest::Method::Get, url, {}, {}},
                [action = std::move(action)](TransferResult result) { action(ToTextureResponse(std::move(result))); });
}

void HttpTextureDowloaderHelper::OnFixedStep() {
  if (destroy) GetScene().Destroy(Object());
}

HttpGetRequest::HttpGetRequest(std::string url, RequestCompletedAction requestCompletedAction)
    : url(std::move(url)), requestCompletedAction(std::move(requestCompletedAction)),
      requestHelper(&NewHelperObject("HttpGetRequest").AddComponent<HttpRequestHelper>()) {}

// The helper may already be gone, hence the test. Otherwise it is only marked here, and removed at
// its next fixed step.
HttpGetRequest::~HttpGetRequest() {
  if (HttpRequestHelper* helper = requestHelper.Get()) helper->DestroySceneObject();
}

// The URL, headers and action are copied for this send, so later header changes affect only later
// sends. Without a helper nothing is sent and the action is not called.
void HttpGetRequest::SendRequest() {
  if (HttpRequestHelper* helper = requestHelper.Get()) helper->GetRequest(url, headers, requestCompletedAction);
}

HttpPostRequest::HttpPostRequest(std::string url, RequestCompletedAction requestCompletedAction)
    : url(std::move(url)), requestCompletedAction(std::move(requestCompletedAction)),
      requestHelper(&NewHelperObject("HttpPostRequest").AddComponent<HttpRequestHelper>()) {}

HttpPostRequest::~HttpPostRequest() {
  if (HttpRequestHelper* helper = requestHelper.Get()) helper->DestroySceneObject();
}

// Fields travel as the form body and headers separately. As with GET, both are copied for each
// send.
void HttpPostRequest::SendRequest() {
  if (HttpRequestHelper* helper = requestHelper.Get()) {
    helper->PostRequest(url, headers, fields, requestCompletedAction);
  }
}

HttpTextureDownloader::HttpTextureDownloader(std::string url, TextureDownloadedAction textureDownloadedAction)
    : url(std::move(url)), textureDownloadedAction(std::move(textureDownloadedAction)),
      _textureDowloaderHelper(&NewHelperObject("HttpTextureDownloader").AddComponent<HttpTextureDowloaderHelper>()) {}

HttpTextureDownloader::~HttpTextureDownloader() {
  if (HttpTextureDowloaderHelper* helper = _textureDowloaderHelper.Get()) helper->DestroySceneObject();
}

// Each call starts an independent download with its own copy of the action.
void HttpTextureDownloader::DownloadTexture() {
  if (HttpTextureDowloaderHelper* helper = _textureDowloaderHelper.Get()) {
    helper->DownloadTexture(url, textureDownloadedAction);
  }
}

}  // namespace Morvane::Library::Networking

namespace {

using Morvane::Library::Networking::TransferRequest;
using Morvane::Library::Networking::TransferResult;

// One image into *out: the texture, or none after logging why.
host::Routine FetchImage(std::string url, TextureDownloader::TexturePtr* out) {
  TransferResult result;
  // Named rather than a temporary in the co_await: g++ 12 destroys such temporaries twice.
  TransferRequest request{TransferRequest::Method::Get, std::move(url), {}, {}};
  co_await Morvane::Library::Networking::AwaitTransfer(std::move(request), &result);
  // Transfer errors and undecodable bytes both end up as a failed response here. On failure *out
  // is left untouched, which is null for both callers.
  auto response = Morvane::Library::Networking::ToTextureResponse(std::move(result));
  if (response.IsSucceeded()) {
    *out = response.Texture();
  } else {
    host::Log::Error("Error attempting to load profile image: " + response.ErrorMessage());
  }
}

// A failed download still calls back, with a null texture.
host::Routine DownloadOne(std::string url, std::function<void(TextureDownloader::TexturePtr)> onComplete) {
  TextureDownloader::TexturePtr texture;
  co_await FetchImage(std::move(url), &texture);
  if (onComplete) onComplete(std::move(texture));
}

host::Routine DownloadAll(std::vector<std::string> urls,
                          std::function<void(std::vector<TextureDownloader::TexturePtr>)> onComplete) {
  std::vector<TextureDownloader::TexturePtr> textures(urls.size());
  // The downloads run one after another. The vector is sized beforehand, so the element pointers
  // stay valid across waits and positions match the URLs: if the second of three fails, the result
  // is texture, null, texture.
  for (size_t i = 0; i < urls.size(); ++i) co_await FetchImage(urls[i], &textures[i]);
  if (onComplete) onComplete(std::move(textures));
}

}  // namespace

TextureDownloader& TextureDownloader::Instance() {
  if (TextureDownloader* instance = _istance.Get()) return *instance;
  throw System::MissingComponentException(
      "Stai cercando di accedere all'istanza dell'ImageDownloader ma non è stata trovata, controlla negli Small "
      "helpers in cross");
}

// The most recently created component becomes the instance, replacing any earlier one.
void TextureDownloader::OnCreate() { _istance = this; }

void TextureDownloader::DownloadImageFromUrl(const std::string& url, std::function<void(TexturePtr)> onComplete) {
  host::RoutineRunner::Current().StartRoutine(this, DownloadOne(url, std::move(onComplete)));
}

void TextureDownloader::DownloadImagesFromUrl(const std::vector<std::string>& urls,
                                              std::function<void(std::vector<TexturePtr>)> onComplete) {
  // An empty list calls back at once, before this method returns; otherwise the callback comes
  // from the routine.
  if (urls.empty()) {
    if (onComplete) onComplete({});
    return;
  }
  host::RoutineRunner::Current().StartRoutine(this, DownloadAll(urls, std::move(onComplete)));
}
