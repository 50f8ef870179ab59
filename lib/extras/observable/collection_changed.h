/*
 * Describes a change to a collection and carries it to subscribers. A container deriving from
 * CollectionChangedSource builds a NotifyCollectionChangedEventArgs and passes it to Raise, which
 * hands it, with the container as sender, to the handlers added through INotifyCollectionChanged.
 * Items travel as std::any, so handlers cast them back to the element type.
 */
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "host/util/delegate.h"
#include "host/util/event.h"

namespace Framework::Collections {

enum class NotifyCollectionChangedAction : int32_t { Add = 0, Remove = 1, Replace = 2, Move = 3, Reset = 4 };

// An untyped list as the change records carry it; an empty std::any is a null element.
using UntypedList = std::vector<std::any>;

// Has no setters. A list that the chosen constructor does not fill stays nullopt, which differs
// from a list holding one null element.
class NotifyCollectionChangedEventArgs {
 public:
  using Action_t = NotifyCollectionChangedAction;

  explicit NotifyCollectionChangedEventArgs(Action_t action) : action_(action) {}
  NotifyCollectionChangedEventArgs(Action_t action, UntypedList changedItems)
      : action_(action), newItems_(std::move(changedItems)) {}
  NotifyCollectionChangedEventArgs(Action_t action, std::any item) : action_(action), newItems_(One(std::move(item))) {}
  NotifyCollectionChangedEventArgs(Action_t action, UntypedList newItems, UntypedList oldItems)
      : action_(action), newItems_(std::move(newItems)), oldItems_(std::move(oldItems)) {}
  NotifyCollectionChangedEventArgs(Action_t action, UntypedList changedItems, int32_t startingIndex)
      : action_(action), newItems_(std::move(changedItems)), newStartingIndex_(startingIndex) {}
  // A plain int as third argument selects this index form over the old-item form below, because it
  // needs no conversion to std::any. An old item that is an int must be wrapped in std::any first.
  NotifyCollectionChangedEventArgs(Action_t action, std::any item, int32_t index)
      : action_(action), newItems_(One(std::move(item))), newStartingIndex_(index) {}
  NotifyCollectionChangedEventArgs(Action_t action, std::any newItem, std::any oldItem)
      : action_(action), newItems_(One(std::move(newItem))), oldItems_(One(std::move(oldItem))) {}
  NotifyCollectionChangedEventArgs(Action_t action, UntypedList newItems, UntypedList oldItems, int32_t startingIndex)
      : action_(action), newItems_(std::move(newItems)), newStartingIndex_(startingIndex), oldItems_(std::move(oldItems)) {}
  NotifyCollectionChangedEventArgs(Action_t action, UntypedList changedItems, int32_t index, int32_t oldIndex)
      : action_(action), newItems_(std::move(changedItems)), newStartingIndex_(index), oldStartingIndex_(oldIndex) {}
  // The same choice arises here: two trailing ints are read as index and old index, while an int
  // old item followed by an index needs the item as std::any.
  NotifyCollectionChangedEventArgs(Action_t action, std::any item, int32_t index, int32_t oldIndex)
      : action_(action), newItems_(One(std::move(item))), newStartingIndex_(index), oldStartingIndex_(oldIndex) {}
  NotifyCollectionChangedEventArgs(Action_t action, std::any newItem, std::any oldItem, int32_t index)
      : action_(action), newItems_(One(std::move(newItem))), newStartingIndex_(index), oldItems_(One(std::move(oldItem))) {}

  Action_t Action() const { return action_; }
  const std::optional<UntypedList>& NewItems() const { return newItems_; }
  int32_t NewStartingIndex() const { return newStartingIndex_; }
  const std::optional<UntypedList>& OldItems() const { return oldItems_; }
  int32_t OldStartingIndex() const { return oldStartingIndex_; }

 private:
  // An empty any still gives a list of one, so a null item stays visible as an element.
  static UntypedList One(std::any item) {
    UntypedList list;
    list.push_back(std::move(item));
    return list;
  }

  Action_t action_;
  std::optional<UntypedList> newItems_;
  // Stays 0 when no index was given, so 0 alone does not tell the first position from an unknown
  // one.
  int32_t newStartingIndex_ = 0;
  std::optional<UntypedList> oldItems_;
  int32_t oldStartingIndex_ = 0;
};

// The handler type names the interface and the interface's methods take the handler type, so one
// has to be declared ahead.
class INotifyCollectionChanged;

using NotifyCollectionChangedEventHandler =
    host::Delegate<void(INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs&)>;

class INotifyCollectionChanged {
 public:
  virtual ~INotifyCollectionChanged() = default;
  virtual void AddCollectionChanged(NotifyCollectionChangedEventHandler handler) = 0;
  virtual void RemoveCollectionChanged(const NotifyCollectionChangedEventHandler& handler) = 0;
};

// The one subscriber list both observable containers raise through.
class CollectionChangedSource : public INotifyCollectionChanged {
 public:
  void AddCollectionChanged(NotifyCollectionChangedEventHandler handler) override {
    collectionChanged_.Add(std::move(handler));
  }
  void RemoveCollectionChanged(const NotifyCollectionChangedEventHandler& handler) override {
    collectionChanged_.Remove(handler);
  }

 protected:
  // args is passed on by reference and may be a temporary of the caller, so a handler that needs
  // it later must copy it.
  void Raise(const NotifyCollectionChangedEventArgs& args) {
    collectionChanged_.Raise(this, args);
  }

 private:
  host::Event<INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs&> collectionChanged_;
};

// Lets a handler read a pair without knowing its key and value types at compile time.
class IKeyValuePairEventArgs {
 public:
  virtual ~IKeyValuePairEventArgs() = default;
  virtual std::any Key() const = 0;
  virtual std::any Value() const = 0;
};

template <class T>
class IQueue {
 public:
  virtual ~IQueue() = default;
  virtual int32_t Count() const = 0;
  virtual void Clear() = 0;
  virtual void Enqueue(T item) = 0;
  virtual T Dequeue() = 0;
};

}  // namespace Framework::Collections
