#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/errors/exceptions.h"
#include "host/util/delegate.h"
#include "host/util/type_name.h"

namespace Kovra::Utils::XMessenger {

enum class XMessengerMode : int32_t { DONT_REQUIRE_LISTENER = 0, REQUIRE_LISTENER = 1 };

// Text-keyed message channels, process-wide, main thread only. Every listener of one
// name has the same kind: the exact signature, arguments and result. Lists are immutable;
// adding or removing builds a new one, so a broadcast walks the list it started with
// and changes made by its listeners apply from the next broadcast on.
class XMessengerInternal {
 public:
  class ListenerException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  class BroadcastException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  struct ListenerList {
    explicit ListenerList(std::type_index k, std::string name) : kind(k), kindName(std::move(name)) {}
    virtual ~ListenerList() = default;
    std::type_index kind;
    std::string kindName;
  };
  template <class Sig>
  struct ListenerListOf final : ListenerList {
    ListenerListOf() : ListenerList(typeid(Sig), KindName<Sig>()) {}
    std::vector<host::Delegate<Sig>> items;
  };
  // An empty list is held as null.
  using ListPtr = std::shared_ptr<const ListenerList>;

  static XMessengerMode DEFAULT_MODE;

  template <class Sig>
  static void AddListener(std::string_view eventType, const host::Delegate<Sig>& listener) {
    OnListenerAdding(eventType, typeid(Sig), KindName<Sig>());
    ListPtr& slot = Table().find(eventType)->second;
    if (!listener) return;  // an absent listener leaves the list as it was
    auto next = std::make_shared<ListenerListOf<Sig>>();
    if (slot) next->items = static_cast<const ListenerListOf<Sig>&>(*slot).items;
    next->items.push_back(listener);
    Replace(slot, std::move(next));
  }

  template <class Sig>
  static void RemoveListener(std::string_view eventType, const host::Delegate<Sig>& listener) {
    OnListenerRemoving(eventType, typeid(Sig), KindName<Sig>());
    ListPtr& slot = Table().find(eventType)->second;
    const auto& items = static_cast<const ListenerListOf<Sig>&>(*slot).items;
    for (size_t i = items.size(); i-- > 0;) {
      if (items[i] == listener) {
        auto next = std::make_shared<ListenerListOf<Sig>>();
        next->items = items;
        next->items.erase(next->items.begin() + static_cast<std::ptrdiff_t>(i));
        Replace(slot, next->items.empty() ? nullptr : ListPtr(std::move(next)));
        break;
      }
    }
    OnListenerRemoved(eventType);
  }

  static void OnListenerAdding(std::string_view eventType, std::type_index kind, const std::string& kindName);
  static void OnListenerRemoving(std::string_view eventType, std::type_index kind, const std::string& kindName);
  static void OnListenerRemoved(std::string_view eventType);
  static void OnBroadcasting(std::string_view eventType, XMessengerMode mode);
  static BroadcastException CreateBroadcastSignatureException(std::string_view eventType);

  // The listeners of the name as kind Sig, or null when the name has no entry. The list
  // stays valid while a BroadcastScope is open, whatever its listeners do to the table.
  template <class Sig>
  static const ListenerListOf<Sig>* GetInvocationList(std::string_view eventType) {
    return ListOf<Sig>(eventType, Lookup(eventType));
  }

  // OnBroadcasting and GetInvocationList with one look-up.
  template <class Sig>
  static const ListenerListOf<Sig>* ListForBroadcast(std::string_view eventType, XMessengerMode mode) {
    const ListPtr* slot = Lookup(eventType);
    if (slot == nullptr && mode == XMessengerMode::REQUIRE_LISTENER) OnBroadcasting(eventType, mode);
    return ListOf<Sig>(eventType, slot);
  }

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using EventTable = std::unordered_map<std::string, ListPtr, NameHash, std::equal_to<>>;

  template <class Sig>
  static const ListenerListOf<Sig>* ListOf(std::string_view eventType, const ListPtr* slot) {
    if (slot == nullptr) return nullptr;
    if (!*slot) throw CreateBroadcastSignatureException(eventType);
    if ((*slot)->kind != std::type_index(typeid(Sig))) {
      throw System::InvalidCastException("Listeners of " + std::string(eventType) + " have type " +
                                         (*slot)->kindName + ", not " + KindName<Sig>());
    }
    return static_cast<const ListenerListOf<Sig>*>(slot->get());
  }

  // The entry of the name, or null. The last name looked up is remembered: a game
  // broadcasts the same few names over and over, and comparing a short name costs less
  // than hashing it. Adding or erasing an entry forgets it.
  static const ListPtr* Lookup(std::string_view eventType);
  static void TableChanged();

 public:
  // Open while a broadcast walks a list: lists replaced meanwhile are kept until the
  // outermost broadcast ends, so the walk never meets a freed list.
  class BroadcastScope {
   public:
    BroadcastScope() { ++Depth(); }
    ~BroadcastScope() {
      if (--Depth() == 0) Retired().clear();
    }
    BroadcastScope(const BroadcastScope&) = delete;
    BroadcastScope& operator=(const BroadcastScope&) = delete;
  };

  template <class Sig>
  static std::string KindName() {
    return host::DemangledName(typeid(Sig));
  }

  // For tests: forgets every name.
  static void Clear() {
    for (auto& entry : Table()) Replace(entry.second, nullptr);
    Table().clear();
    TableChanged();
  }
  static bool HasEntry(std::string_view eventType) { return Table().count(eventType) != 0; }

 private:
  static EventTable& Table();
  static int& Depth();
  static std::vector<ListPtr>& Retired();
  static void Replace(ListPtr& slot, ListPtr next) {
    if (Depth() > 0 && slot) Retired().push_back(std::move(slot));
    slot = std::move(next);
  }
};

// The front ends: Messenger<> (XMessenger) and Messenger<T>, Messenger<T, U>,
// Messenger<T, U, V> for one to three arguments.
template <class... A>
struct Messenger {
  using Listener = host::Delegate<void(A...)>;
  template <class R>
  using ResultListener = host::Delegate<R(A...)>;

  static void AddListener(std::string_view eventType, const Listener& handler) {
    XMessengerInternal::AddListener(eventType, handler);
  }
  template <class R>
  static void AddListener(std::string_view eventType, const ResultListener<R>& handler) {
    XMessengerInternal::AddListener(eventType, handler);
  }
  static void RemoveListener(std::string_view eventType, const Listener& handler) {
    XMessengerInternal::RemoveListener(eventType, handler);
  }
  template <class R>
  static void RemoveListener(std::string_view eventType, const ResultListener<R>& handler) {
    XMessengerInternal::RemoveListener(eventType, handler);
  }

  static void Broadcast(std::string_view eventType, A... args) {
    Broadcast(eventType, args..., XMessengerInternal::DEFAULT_MODE);
  }
  static void Broadcast(std::string_view eventType, A... args, XMessengerMode mode) {
    XMessengerInternal::BroadcastScope scope;
    const auto* list = XMessengerInternal::ListForBroadcast<void(A...)>(eventType, mode);
    if (!list) return;
    for (const Listener& listener : list->items) {
      if (listener.IsAlive()) listener(args...);
    }
  }

  template <class R, class Receiver>
  static void Broadcast(std::string_view eventType, A... args, Receiver&& resultReceiver) {
    Broadcast<R>(eventType, args..., std::forward<Receiver>(resultReceiver), XMessengerInternal::DEFAULT_MODE);
  }
  template <class R, class Receiver>
  static void Broadcast(std::string_view eventType, A... args, Receiver&& resultReceiver, XMessengerMode mode) {
    XMessengerInternal::BroadcastScope scope;
    const auto* list = XMessengerInternal::ListForBroadcast<R(A...)>(eventType, mode);
    if (!list) return;
    for (const ResultListener<R>& listener : list->items) {
      if (listener.IsAlive()) resultReceiver(listener(args...));
    }
  }
};

struct XMessenger : Messenger<> {};

}  // namespace Kovra::Utils::XMessenger
