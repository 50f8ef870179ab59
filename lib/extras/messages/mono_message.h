/*
 * Sends a message to the components of one object, of its children or of its chain of parents.
 * Each form first checks the attribute type, then gathers components, lets Deliver invoke the
 * matching methods and passes the result to Require, which decides whether silence is an error.
 * The overloads taking a Component forward to that component's object. Arguments travel as
 * std::any, so their types are matched at run time.
 */
#pragma once

#include <any>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/util/type_name.h"
#include "host/errors/exceptions.h"
#include "host/scene/component.h"
#include "lib/extras/injector/type_registry.h"

namespace Morvane::Library::MonoMessage {

// Base of the message attributes; a method registered with one receives that message.
struct MessageRecipient {
  using Base = void;
};

// Components have to derive from this to be considered: Deliver skips the others even if their
// methods carry the attribute.
class IMessageReceiver {
 public:
  virtual ~IMessageReceiver() = default;
};

class MessageException : public std::runtime_error {
 public:
  MessageException() : std::runtime_error("MessageException") {}
  explicit MessageException(const std::string& message) : std::runtime_error(message) {}
};

// Not derived from MessageException, so a handler for that one does not catch a missing receiver.
class MessageDontReceivedException : public std::runtime_error {
 public:
  MessageDontReceivedException() : std::runtime_error("MessageDontReceivedException") {}
  explicit MessageDontReceivedException(const std::string& errorMessage) : std::runtime_error(errorMessage) {}
};

// Delivers a message, named by its attribute type, to the registered public methods of
// the receiving components that carry that attribute. Options: 0 = a receiver is
// required, 1 = none is required.
class MonoMessage {
 public:
  using Parameters = std::vector<std::any>;

  template <class T>
  static void SendMessage(host::SceneObject& sender, int32_t options, const Parameters& parameters = {}) {
    CheckRecipient<T>();
    Require(options, Deliver(ReceiversOf(sender), typeid(T), parameters));
  }
  template <class T>
  static void SendMessageDownwards(host::SceneObject& sender, int32_t options, const Parameters& parameters = {}) {
    CheckRecipient<T>();
    std::vector<host::Component*> all;
    sender.GetComponentsInChildren(all);
    Require(options, Deliver(all, typeid(T), parameters));
  }
  template <class T>
  static void SendMessageUpwards(host::SceneObject& sender, int32_t options, const Parameters& parameters = {}) {
    CheckRecipient<T>();
    bool received = false;
    for (host::SceneObject* level = &sender; level != nullptr; level = level->Parent()) {
      // Deliver stands on the left so that it runs on each level; with received first, the call
      // would be skipped once a level had answered. Results of true, false, true along the chain
      // end as true.
      received = Deliver(ReceiversOf(*level), typeid(T), parameters) || received;
    }
    // Checked once after the climb, so one receiver at any level is enough.
    Require(options, received);
  }

  template <class T>
  static void SendMessage(const host::Component& sender, int32_t options, const Parameters& parameters = {}) {
    SendMessage<T>(sender.Object(), options, parameters);
  }
  template <class T>
  static void SendMessageDownwards(const host::Component& sender, int32_t options, const Parameters& parameters = {}) {
    SendMessageDownwards<T>(sender.Object(), options, parameters);
  }
  template <class T>
  static void SendMessageUpwards(const host::Component& sender, int32_t options, const Parameters& parameters = {}) {
    SendMessageUpwards<T>(sender.Object(), options, parameters);
  }

  // "(void)" for no parameters, else the simple type names: "(Int32,String)"; an empty
  // value reads as "null".
  static std::string PrintTypes(const Parameters* parameters);

 private:
  template <class T>
  static void CheckRecipient() {
    // A wrong T still compiles and fails here at run time, before anything has been delivered.
    if constexpr (!std::is_base_of_v<MessageRecipient, T>) {
      throw System::InvalidOperationException("The type '" + SimpleTypeName<T>() + "' is not a recipient attribute.");
    }
  }
  static std::vector<host::Component*> ReceiversOf(const host::SceneObject& object);
  static bool Deliver(const std::vector<host::Component*>& receivers, std::type_index message,
                      const Parameters& parameters);
  // Only 0 demands a receiver; other values, not just 1, let the message go unanswered.
  static void Require(int32_t options, bool received);
};

}  // namespace Morvane::Library::MonoMessage
