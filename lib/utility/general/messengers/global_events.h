#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "host/scene/component.h"
#include "host/util/delegate.h"
#include "host/util/event.h"

namespace Kovra::Utils::X27274 {

// The application's fixed events, each with an ordered list of handlers.
class GlobalEvents {
 public:
  enum class Events : int32_t {
    PLAYFAB_CONNECTED = 0,
    PLAYFAB_FAILED = 1,
    PHOTON_FAILED = 2,
    PHOTON_JOINED_LOBBY = 3,
    PHOTON_JOINED_ROOM = 4,
    PLAYFAB_GOT_NEWS = 5,
    PLAYFAB_GOT_READONLY_DATA = 6,
    PLAYFAB_PHOTON_AUTHENTICATED = 7,
    RESET_UI = 8,
    PLAYFAB_BANNED = 9,
  };
  using EventHandler = host::Delegate<void()>;

  // The same handler may be listed more than once.
  static void Subscribe(Events type, const EventHandler& handler);
  // Removes the first occurrence; logs an error when the handler is not listed.
  static void Unsubscribe(Events type, const EventHandler& handler);
  // Calls the live list in order. A handler that subscribes or unsubscribes a handler of
  // the same event makes the walk fail with an invalid-operation error at the next step.
  static void Invoke(Events type);

  static std::string_view Name(Events type);
  // For tests: forgets every handler.
  static void Clear() { Table().clear(); }

 private:
  struct Handlers {
    std::vector<EventHandler> list;
    uint64_t version = 0;
  };
  static std::map<Events, Handlers>& Table();
};

// Forwards one global event to a callback list set up with the component. Listens from
// creation to destruction when callWhenDisabled, otherwise only while enabled.
class GlobalEventHandler : public host::Component {
 public:
  GlobalEventHandler() = default;
  GlobalEventHandler(GlobalEvents::Events eventType, bool callWhenDisabled)
      : m_eventType(eventType), m_callWhenDisabled(callWhenDisabled) {}

  host::Event<>& Callbacks() { return m_event; }
  bool IsSubscribed() const { return m_subscribed; }

  void Subscribe();
  void Unsubscribe();
  void OnEvent();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  GlobalEvents::Events m_eventType = GlobalEvents::Events::PLAYFAB_CONNECTED;
  host::Event<> m_event;
  bool m_callWhenDisabled = false;
  bool m_subscribed = false;
};

}  // namespace Kovra::Utils::X27274
