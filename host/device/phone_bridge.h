#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {

class BridgeObject;

// A value crossing the bridge to the phone platform's classes.
using BridgeValue = std::variant<std::monostate, int32_t, int64_t, std::string, std::shared_ptr<BridgeObject>>;

// An object or class on the phone's side, reached by member names.
class BridgeObject {
 public:
  virtual ~BridgeObject() = default;
  virtual BridgeValue Call(std::string_view method, const std::vector<BridgeValue>& arguments) = 0;
  virtual BridgeValue Get(std::string_view field) = 0;
};

// The host's bridge to the phone platform: classes by name, new objects by class name.
// A desktop build has none; a missing class, method or field is the bridge's error.
class PhoneBridge {
 public:
  virtual ~PhoneBridge() = default;
  virtual std::shared_ptr<BridgeObject> FindClass(std::string_view className) = 0;
  // The class through which the host runs the application on the phone.
  virtual std::shared_ptr<BridgeObject> PlayerClass() = 0;
  virtual std::shared_ptr<BridgeObject> New(std::string_view className, const std::vector<BridgeValue>& arguments) = 0;

  // The bridge in use, or nullptr.
  static PhoneBridge* Current();
  static void SetCurrent(PhoneBridge* bridge);
};

// Opens an address outside the application (a store page, a web page). Without a
// handler the request is only logged: nothing is launched on its own.
class UrlOpener {
 public:
  using Handler = void (*)(const std::string& url);
  static void Open(const std::string& url);
  static void SetHandler(Handler handler);
};

}  // namespace host
