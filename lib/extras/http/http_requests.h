/*
 * Declares callback-based HTTP requests, image downloads and the responses they deliver. Callers
 * hold a request object, add headers or fields and send it; a helper component on its own scene
 * object carries the transfer and calls the action with a response. The request object must live
 * until the answer arrives, since destroying it marks the helper for removal. Both response
 * classes fix success or failure in their constructors and have no setters.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/schedule/routine.h"
#include "lib/extras/http/http_transport.h"
#include "lib/extras/storage/texture_2d.h"

namespace Morvane::Library::Networking {

// On failure only ErrorMessage is filled; on success it is empty and the text, bytes and headers
// are set. Check IsSucceeded first, because an empty text is also a valid successful answer.
class HttpResponse {
 public:
  // A single string means failure: HttpResponse("done") is a failed response whose message is
  // "done".
  explicit HttpResponse(std::string erroMessage) : ErrorMessage_(std::move(erroMessage)) {}
  HttpResponse(std::string responseText, std::vector<uint8_t> responseRawBytes, OrderedFields responseHeaders)
      : IsSucceeded_(true), ResponseText_(std::move(responseText)), ResponseRawBytes_(std::move(responseRawBytes)),
        ResponseHeaders_(std::move(responseHeaders)) {}

  bool IsSucceeded() const { return IsSucceeded_; }
  const std::string& ErrorMessage() const { return ErrorMessage_; }
  const std::string& ResponseText() const { return ResponseText_; }
  const std::vector<uint8_t>& ResponseRawBytes() const { return ResponseRawBytes_; }
  const OrderedFields& ResponseHeaders() const { return ResponseHeaders_; }

 private:
  bool IsSucceeded_ = false;
  std::string ErrorMessage_;
  std::string ResponseText_;
  std::vector<uint8_t> ResponseRawBytes_;
  OrderedFields ResponseHeaders_;
};

using TexturePtr = std::shared_ptr<Textures::Texture2D>;

// The argument type alone selects the outcome: a texture pointer means success, a string means
// failure. The pointer is not checked, so a null one would still count as success.
class HttpTextureResponse {
 public:
  explicit HttpTextureResponse(TexturePtr texture) : IsSucceeded_(true), Texture_(std::move(texture)) {}
  explicit HttpTextureResponse(std::string errorMessage) : ErrorMessage_(std::move(errorMessage)) {}

  bool IsSucceeded() const { return IsSucceeded_; }
  const std::string& ErrorMessage() const { return ErrorMessage_; }
  // Null after a failure. The pointer is shared, so a callback can copy it and keep the texture
  // beyond the response.
  const TexturePtr& Texture() const { return Texture_; }

 private:
  bool IsSucceeded_ = false;
  std::string ErrorMessage_;
  TexturePtr Texture_;
};

using RequestCompletedAction = std::function<void(const HttpResponse&)>;
using TextureDownloadedAction = std::function<void(const HttpTextureResponse&)>;

// Runs transfers for one request object on its hidden scene object. Every send keeps
// its own action, so two sends in flight each answer their own caller. Once marked for
// removal the helper goes at its next fixed step; transfers still running are dropped
// without a callback.
class HttpRequestHelper : public host::Component {
 public:
  void GetRequest(const std::string& url, const OrderedFields& headers, RequestCompletedAction action);
  void PostRequest(const std::string& url, const OrderedFields& headers, const OrderedFields& fields,
                   RequestCompletedAction action);
  // Only sets a flag; until the next fixed step the helper exists and its running transfers can
  // still call back.
  void DestroySceneObject() { destroy = true; }

 protected:
  void OnFixedStep() override;

 private:
  void Send(TransferRequest request, RequestCompletedAction action);

  // Goes from false to true once and is not reset.
  bool destroy = false;
};

// Works like HttpRequestHelper, but decodes the body into a texture before calling the action. Its
// requests carry no headers.
class HttpTextureDowloaderHelper : public host::Component {
 public:
  void DownloadTexture(const std::string& url, TextureDownloadedAction action);
  void DestroySceneObject() { destroy = true; }

 protected:
  void OnFixedStep() override;

 private:
  bool destroy = false;
};

// Adds a header or field; a key that is present fails (remove it first).
void AddUnique(OrderedFields& fields, const std::string& key, const std::string& value);
void RemoveKey(OrderedFields& fields, const std::string& key);

// A reusable GET request: each SendRequest starts another transfer with the headers as they are at
// that moment, and answers through the same action.
class HttpGetRequest {
 public:
  HttpGetRequest(std::string url, RequestCompletedAction requestCompletedAction);
  ~HttpGetRequest();
  // Not copyable, because the destructor retires the helper; a copy would leave two objects
  // sharing one helper, and the first destroyed would cut off the other.
  HttpGetRequest(const HttpGetRequest&) = delete;
  HttpGetRequest& operator=(const HttpGetRequest&) = delete;

  void AddHeader(const std::string& key, const std::string& value) { AddUnique(headers, key, value); }
  void RemoveHeader(const std::string& key) { RemoveKey(headers, key); }
  void SendRequest();

 private:
  std::string url;
  RequestCompletedAction requestCompletedAction;
  // Tested before each use, as the helper's scene object can disappear before this object does.
  host::Ref<HttpRequestHelper> requestHelper;
  OrderedFields headers;
};

// A POST whose fields are sent URL-encoded in the body. Fields and headers are separate lists, so
// one key may occur in both, but only once in each.
class HttpPostRequest {
 public:
  HttpPostRequest(std::string url, RequestCompletedAction requestCompletedAction);
  ~HttpPostRequest();
  HttpPostRequest(const HttpPostRequest&) = delete;
  HttpPostRequest& operator=(const HttpPostRequest&) = delete;

  void AddField(const std::string& key, const std::string& value) { AddUnique(fields, key, value); }
  void RemoveField(const std::string& key) { RemoveKey(fields, key); }
  void AddHeader(const std::string& key, const std::string& value) { AddUnique(headers, key, value); }
  void RemoveHeader(const std::string& key) { RemoveKey(headers, key); }
  void SendRequest();

 private:
  std::string url;
  OrderedFields fields;
  OrderedFields headers;
  RequestCompletedAction requestCompletedAction;
  host::Ref<HttpRequestHelper> requestHelper;
};

// Downloads one image URL, as often as asked. Destroying it drops unfinished downloads in the same
// way as the other request objects.
class HttpTextureDownloader {
 public:
  HttpTextureDownloader(std::string url, TextureDownloadedAction textureDownloadedAction);
  ~HttpTextureDownloader();
  HttpTextureDownloader(const HttpTextureDownloader&) = delete;
  HttpTextureDownloader& operator=(const HttpTextureDownloader&) = delete;

  void DownloadTexture();

 private:
  std::string url;
  TextureDownloadedAction textureDownloadedAction;
  host::Ref<HttpTextureDowloaderHelper> _textureDowloaderHelper;
};

// Decodes a finished transfer: a failure for any transfer error and for bytes that are
// not an image.
HttpTextureResponse ToTextureResponse(TransferResult result);

// Runs the transfer to its end into *out; a routine stopped early cancels it.
host::Routine AwaitTransfer(TransferRequest request, TransferResult* out);

}  // namespace Morvane::Library::Networking

// Downloads images for other components through its one live instance.
class TextureDownloader : public host::Component {
 public:
  using TexturePtr = Morvane::Library::Networking::TexturePtr;

  // Throws when no component is registered, so it should not be called before the component's
  // OnCreate has run.
  static TextureDownloader& Instance();
  // The callback may be empty. It receives null when the download or the decoding fails, and the
  // reason goes to the log.
  void DownloadImageFromUrl(const std::string& url, std::function<void(TexturePtr)> onComplete);
  // Calls back once, after the last download, with one entry per URL in the same order and null
  // for each failure.
  void DownloadImagesFromUrl(const std::vector<std::string>& urls, std::function<void(std::vector<TexturePtr>)> onComplete);

 protected:
  void OnCreate() override;

 private:
  // Set in OnCreate; Instance tests it on every call rather than assuming the component still
  // exists.
  static inline host::Ref<TextureDownloader> _istance;
};
