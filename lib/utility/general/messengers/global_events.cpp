/*
 * Keeps one process-wide table of handler lists by event, plus a component that passes a single
 * event on to its own callbacks. Subscribing and unsubscribing edit a list and raise its version,
 * which Invoke compares between calls to notice edits. The component registers its OnEvent method,
 * and its m_subscribed flag pairs each registration with one removal, whichever lifecycle calls
 * arrive.
 */
#include "lib/utility/general/messengers/global_events.h"

#include <algorithm>
#include <string>

#include "host/errors/exceptions.h"
#include "host/log/log.h"

namespace Kovra::Utils::X27274 {

std::map<GlobalEvents::Events, GlobalEvents::Handlers>& GlobalEvents::Table() {
  static std::map<Events, Handlers> table;
  return table;
}

std::string_view GlobalEvents::Name(Events type) {
  switch (type) {
    case Events::PLAYFAB_CONNECTED: return "PLAYFAB_CONNECTED";
    case Events::PLAYFAB_FAILED: return "PLAYFAB_FAILED";
    case Events::PHOTON_FAILED: return "PHOTON_FAILED";
    case Events::PHOTON_JOINED_LOBBY: return "PHOTON_JOINED_LOBBY";
    case Events::PHOTON_JOINED_ROOM: return "PHOTON_JOINED_ROOM";
    case Events::PLAYFAB_GOT_NEWS: return "PLAYFAB_GOT_NEWS";
    case Events::PLAYFAB_GOT_READONLY_DATA: return "PLAYFAB_GOT_READONLY_DATA";
    case Events::PLAYFAB_PHOTON_AUTHENTICATED: return "PLAYFAB_PHOTON_AUTHENTICATED";
    case Events::RESET_UI: return "RESET_UI";
    case Events::PLAYFAB_BANNED: return "PLAYFAB_BANNED";
  }
  return "";
}

void GlobalEvents::Subscribe(Events type, const EventHandler& handler) {
  // Creates the entry on first use. It stays after its last handler is removed, so Invoke can meet
  // an empty list and then calls nothing.
  Handlers& handlers = Table()[type];
  handlers.list.push_back(handler);
  ++handlers.version;
}

void GlobalEvents::Unsubscribe(Events type, const EventHandler& handler) {
  auto& table = Table();
  auto it = table.find(type);
  if (it != table.end()) {
    auto& list = it->second.list;
    // Matches by equality, since callers such as the component bind a fresh delegate to remove the
    // stored one. From A, B, A, removing A leaves B, A.
    auto found = std::find(list.begin(), list.end(), handler);
    if (found != list.end()) {
      list.erase(found);
      ++it->second.version;
      return;
    }
  }
  host::Log::Error("Trying to unsubscribe from event " + std::string(Name(type)) + ", but it's not subscribed to!");
}

void GlobalEvents::Invoke(Events type) {
  auto& table = Table();
  auto it = table.find(type);
  if (it == table.end()) return;
  Handlers& handlers = it->second;
  const uint64_t version = handlers.version;
  // The list is walked live, by position; a change made by a handler is detected before
  // the next step instead of walking a list that moved.
  for (size_t i = 0; i < handlers.list.size(); ++i) {
    if (handlers.version != version) {
      throw System::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
    }
    // A copy, because a handler that subscribes another can make the vector reallocate while the
    // call is still running.
    const EventHandler handler = handlers.list[i];
    if (handler.IsAlive()) handler();
  }
  // Catches a change made by the last handler: if a sole handler removes itself, the size drops to
  // 0 and the loop ends without reaching its own check.
  if (handlers.version != version) {
    throw System::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
  }
}

void GlobalEventHandler::Subscribe() {
  if (m_subscribed) {
    host::Log::Info("Attempting to re-subscribe!", Object().Name());
    return;
  }
  GlobalEvents::Subscribe(m_eventType, GlobalEvents::EventHandler::Bind<&GlobalEventHandler::OnEvent>(this));
  m_subscribed = true;
}

void GlobalEventHandler::Unsubscribe() {
  // Lets disable, destroy and quit follow one another: only the first removes the handler, and the
  // later ones don't log an error.
  if (!m_subscribed) return;
  GlobalEvents::Unsubscribe(m_eventType, GlobalEvents::EventHandler::Bind<&GlobalEventHandler::OnEvent>(this));
  m_subscribed = false;
}

void GlobalEventHandler::OnEvent() { m_event.Raise(); }

void GlobalEventHandler::OnCreate() {
  if (m_callWhenDisabled) Subscribe();
}
void GlobalEventHandler::OnEnable() {
  if (!m_callWhenDisabled) Subscribe();
}
void GlobalEventHandler::OnDisable() {
  if (!m_callWhenDisabled) Unsubscribe();
}
void GlobalEventHandler::OnDestroy() { Unsubscribe(); }
void GlobalEventHandler::OnApplicationQuit() { Unsubscribe(); }

}  // namespace Kovra::Utils::X27274
