#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The publisher's cross-promotion plugin. It is told the name of the object that hears
// its answers before every call, and answers by calling methods of that object by name
// ("callbackDidLoadCrossPromo" and the like) with one text.
class ICrossPromotion {
 public:
  using MessageHandler =
      std::function<void(const std::string& listenerName, const std::string& method, const std::string& text)>;

  virtual ~ICrossPromotion() = default;
  virtual void SetListenerObjectName(const std::string& name) = 0;
  virtual void Show(const std::string& bundleId) = 0;
  virtual void Track(const std::string& bundleId) = 0;
  virtual void Hide() = 0;
  virtual void SetMessageHandler(MessageHandler handler) = 0;
};

// The desktop plugin, and the test fake: it promotes nothing, writes each call to the
// log and keeps it in a list, and sends the answers a test or a developer asks for.
class RecordingCrossPromotion : public ICrossPromotion {
 public:
  struct Call {
    std::string method;
    std::vector<std::string> arguments;
    friend bool operator==(const Call&, const Call&) = default;
  };

  void SetListenerObjectName(const std::string& name) override;
  void Show(const std::string& bundleId) override;
  void Track(const std::string& bundleId) override;
  void Hide() override;
  void SetMessageHandler(MessageHandler handler) override { handler_ = std::move(handler); }

  // Answers as the plugin would, to the listener named last. False when nobody listens.
  bool SendMessage(const std::string& method, const std::string& text);

  const std::vector<Call>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  void Record(std::string method, std::vector<std::string> arguments);

  std::string listenerName_;
  MessageHandler handler_;
  std::vector<Call> calls_;
};

ICrossPromotion& CrossPromotion();
void UseCrossPromotion(ICrossPromotion* plugin);

}  // namespace platform
