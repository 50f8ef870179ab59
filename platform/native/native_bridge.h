#pragma once

#include <string>
#include <vector>

namespace platform {

// Calls into the phone platform's own classes by name, for the few plugins the game
// reaches that way. Calls are fire-and-forget: a plugin answers, if at all, with
// messages of its own.
class INativeBridge {
 public:
  virtual ~INativeBridge() = default;
  // True where such classes exist at all.
  virtual bool IsAvailable() const = 0;
  // Runs `className.methodName(arguments)` on the platform's UI thread.
  virtual void CallStatic(const std::string& className, const std::string& methodName,
                          const std::vector<std::string>& arguments) = 0;
};

// The desktop has no such classes: calls are logged and kept for inspection, nothing runs.
class RecordingNativeBridge : public INativeBridge {
 public:
  struct Call {
    std::string className;
    std::string methodName;
    std::vector<std::string> arguments;
  };

  bool IsAvailable() const override { return false; }
  void CallStatic(const std::string& className, const std::string& methodName,
                  const std::vector<std::string>& arguments) override;
  const std::vector<Call>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
};

INativeBridge& NativeBridge();
void UseNativeBridge(INativeBridge* bridge);

}  // namespace platform
