/*
 * Exercises observable list and dictionary containers, and a dictionary whose values can be found
 * by two kinds of key. For the observable ones, handlers collect the change events and the tests
 * compare their number and payloads with the operations made. Untyped access through std::any is
 * checked beside the typed calls, above all for null and for values of the wrong type. The two-key
 * dictionary is checked for how its keys stay linked when reassigned or removed, and for use from
 * two threads.
 */
#include <algorithm>
#include <any>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "lib/extras/observable/multi_key_dictionary.h"
#include "lib/extras/observable/observable_dictionary.h"
#include "lib/extras/observable/observable_list.h"

namespace Framework::Collections {
namespace {

// Records every change a container raises.
struct Recorder {
  // The item lists are optional because some events carry no list at all. That differs from a list
  // that is there but holds one empty std::any, which stands for null.
  struct Seen {
    NotifyCollectionChangedAction action;
    std::optional<UntypedList> newItems;
    int newIndex;
    std::optional<UntypedList> oldItems;
  };
  void OnChanged(INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs& e) {
    seen.push_back({e.Action(), e.NewItems(), e.NewStartingIndex(), e.OldItems()});
  }
  NotifyCollectionChangedEventHandler Handler() {
    // The handler is bound to this object's address, so the recorder must not move or go away
    // while changes are being raised.
    return NotifyCollectionChangedEventHandler::Bind<&Recorder::OnChanged>(this);
  }
  std::vector<Seen> seen;
};

TEST(ObservableListTest, ChangePayloads) {
  ObservableList<std::string> list;
  Recorder recorder;
  list.AddCollectionChanged(recorder.Handler());
  for (const char* s : {"a", "b", "c", "d", "e"}) list.Add(s);
  list.Add("f");
  list.Insert(5, "x");
  list.Set(2, "y");
  list.RemoveAt(0);
  // Six Add calls, then Insert, Set and RemoveAt give nine events; "f" is therefore event 5 and
  // the three others are events 6 to 8.
  ASSERT_EQ(recorder.seen.size(), 9u);

  const auto& add = recorder.seen[5];
  EXPECT_EQ(add.action, NotifyCollectionChangedAction::Add);
  // An appended item is reported with index 0 although "f" sits at position 5, whereas Insert
  // reports the position it was given.
  EXPECT_EQ(add.newIndex, 0);
  EXPECT_EQ(std::any_cast<std::string>(add.newItems->at(0)), "f");
  EXPECT_FALSE(add.oldItems.has_value());
  EXPECT_EQ(recorder.seen[6].newIndex, 5);

  const auto& replace = recorder.seen[7];
  EXPECT_EQ(replace.action, NotifyCollectionChangedAction::Replace);
  EXPECT_EQ(replace.newIndex, 2);
  EXPECT_EQ(std::any_cast<std::string>(replace.newItems->at(0)), "y");
  // A replacement names the new item alone; a listener that needs the old value has to keep its
  // own copy.
  EXPECT_FALSE(replace.oldItems.has_value());

  const auto& remove = recorder.seen[8];
  EXPECT_EQ(remove.action, NotifyCollectionChangedAction::Remove);
  // A removal has a one-element new list whose element is empty, so a listener must test has_value
  // before casting it.
  ASSERT_EQ(remove.newItems->size(), 1u);
  EXPECT_FALSE(remove.newItems->at(0).has_value());
  EXPECT_EQ(std::any_cast<std::string>(remove.oldItems->at(0)), "a");
}

TEST(ObservableListTest, SilentAndFailingOperations) {
  ObservableList<int> list;
  Recorder recorder;
  list.AddCollectionChanged(recorder.Handler());
  list.Add(1);
  // Only the Add above raises an event. Removing an absent value, clearing the list and the
  // failing RemoveAt on the emptied list raise none.
  EXPECT_FALSE(list.Remove(7));
  list.Clear();
  EXPECT_THROW(list.RemoveAt(0), System::ArgumentOutOfRangeException);
  EXPECT_EQ(recorder.seen.size(), 1u);

  EXPECT_THROW(ObservableList<int>(-1), System::ArgumentException);
  // The cast gives the null its pointer type, so that the constructor taking a vector is chosen.
  EXPECT_THROW(ObservableList<int>(static_cast<const std::vector<int>*>(nullptr)), System::ArgumentNullException);
  try {
    list.AddUntyped(std::string("no"));
    FAIL();
  } catch (const System::ArgumentException& e) {
    // The message names the element type and ParamName the argument, so callers can tell what was
    // refused.
    EXPECT_EQ(std::string(e.what()), "Failed to cast to int");
    EXPECT_EQ(e.ParamName(), "value");
  }
  // The list was cleared above, so the new element gets index 0. Unlike AddUntyped, the untyped
  // lookups answer "not found" for a wrong type instead of throwing.
  EXPECT_EQ(list.AddUntyped(5), 0);
  EXPECT_FALSE(list.ContainsUntyped(std::string("5")));
  EXPECT_EQ(list.IndexOfUntyped(std::any()), -1);
  EXPECT_EQ(list.SyncRoot(), list.SyncRoot());
}

// A null stands only for a type that can hold one; for a value type it is never in the
// list, whatever the list holds.
template <class T>
void ExpectNullIsNeverFound(std::vector<T> items) {
  ObservableList<T> list(&items);
  Recorder recorder;
  list.AddCollectionChanged(recorder.Handler());
  EXPECT_FALSE(list.ContainsUntyped(std::any()));
  EXPECT_EQ(list.IndexOfUntyped(std::any()), -1);
  list.RemoveUntyped(std::any());
  EXPECT_EQ(list.Count(), static_cast<int32_t>(items.size()));
  EXPECT_TRUE(recorder.seen.empty());
}

TEST(ObservableListTest, UntypedNullOnValueTypesIsNeverContained) {
  // The lists contain the default value of their type, so a null wrongly converted to "", false or
  // 0 would be found.
  ExpectNullIsNeverFound<std::string>({"", "a"});
  ExpectNullIsNeverFound<bool>({false, true});
  ExpectNullIsNeverFound<int>({0});

  int target = 3;
  ObservableList<int*> pointers;
  pointers.Add(&target);
  pointers.Add(nullptr);
  // For pointers a null is a real element: it is found at index 1, behind &target, and
  // RemoveUntyped takes out that element alone.
  EXPECT_EQ(pointers.IndexOfUntyped(std::any()), 1);
  pointers.RemoveUntyped(std::any());
  EXPECT_EQ(pointers.Count(), 1);
  ObservableList<std::shared_ptr<int>> shared;
  shared.Add(nullptr);
  EXPECT_TRUE(shared.ContainsUntyped(std::any()));
}

TEST(ObservableDictionaryTest, UntypedEnumerationAndCollectionFlags) {
  ObservableDictionary<std::string, int> dictionary;
  dictionary.Add("a", 1);
  dictionary.Add("b", 2);
  std::vector<std::pair<std::string, int>> seen;
  for (const auto& [key, value] : dictionary.UntypedEntries()) {
    seen.emplace_back(std::any_cast<std::string>(key), std::any_cast<int>(value));
  }
  // Sorted before comparing so that the test does not depend on the dictionary's enumeration
  // order.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
  EXPECT_FALSE(dictionary.IsFixedSize());
  EXPECT_FALSE(dictionary.IsSynchronized());
  EXPECT_NE(dictionary.SyncRoot(), nullptr);
  EXPECT_EQ(dictionary.SyncRoot(), dictionary.SyncRoot());
}

TEST(ObservableDictionaryTest, PayloadsUsePooledRecordsThatAreEmptiedAfterwards) {
  using Dictionary = ObservableDictionary<std::string, int>;
  Dictionary dictionary;
  std::vector<std::pair<std::string, int>> newPairs;
  std::vector<std::pair<std::string, int>> oldPairs;
  std::vector<bool> oldIsNull;
  Dictionary::RecordPtr kept;
  auto handler = NotifyCollectionChangedEventHandler::FromCallable(
      &dictionary, nullptr, [&](INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs& e) {
        const auto record = [](const std::any& item) { return std::any_cast<Dictionary::RecordPtr>(item); };
        // Both lists have one element here, and an empty element means there is no record on that
        // side: no old one for a new key, no new one for a removal.
        if (e.NewItems()->at(0).has_value()) {
          // Keeps the record itself beyond the event, to show below that its contents do not last.
          kept = record(e.NewItems()->at(0));
          newPairs.emplace_back(kept->TypedKey(), kept->TypedValue());
        }
        oldIsNull.push_back(!e.OldItems()->at(0).has_value());
        if (!oldIsNull.back()) oldPairs.emplace_back(record(e.OldItems()->at(0))->TypedKey(), record(e.OldItems()->at(0))->TypedValue());
      });
  dictionary.AddCollectionChanged(handler);
  dictionary.Add("a", 1);
  dictionary.Set("a", 2);
  // Set on a new key behaves like Add and reports no old record, while Set on "a" above reports
  // the old pair ("a", 1).
  dictionary.Set("b", 3);
  EXPECT_TRUE(dictionary.Remove("b"));
  // Removing a pair needs the value to match as well; "a" holds 2, so nothing is removed.
  EXPECT_FALSE(dictionary.Remove(std::pair<std::string, int>("a", 9)));
  EXPECT_FALSE(dictionary.Remove("zz"));
  EXPECT_THROW(dictionary.Add("a", 5), System::ArgumentException);
  dictionary.Clear();

  EXPECT_EQ(newPairs, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"a", 2}, {"b", 3}}));
  EXPECT_EQ(oldPairs, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 3}}));
  // Exactly four events: Add, two Sets and the Remove of "b". The failed calls and Clear raise
  // none.
  EXPECT_EQ(oldIsNull, (std::vector<bool>{true, false, true, false}));
  ASSERT_NE(kept, nullptr);
  // The record is emptied once the event is over, so a handler must copy the key and value out
  // while it runs.
  EXPECT_EQ(kept->TypedKey(), "");
  EXPECT_EQ(kept->TypedValue(), 0);
  EXPECT_THROW(dictionary.AddUntyped(1, 2), System::InvalidCastException);
  std::vector<int> array;
  EXPECT_THROW(dictionary.CopyTo(array, 0), System::NotImplementedException);
}

TEST(MultiKeyDictionaryTest, ValuesReachableByBothKeys) {
  MultiKeyDictionary<int, std::string, std::string> dictionary;
  dictionary.Add(1, "one", "first");
  EXPECT_EQ(dictionary[1], "first");
  EXPECT_EQ(dictionary[std::string("one")], "first");
  EXPECT_EQ(dictionary.CloneSubKeys(), (std::vector<std::string>{"one"}));
  try {
    (void)dictionary[std::string("two")];
    FAIL();
  } catch (const System::KeyNotFoundException& e) {
    EXPECT_EQ(std::string(e.what()), "sub key not found: two");
  }
  EXPECT_THROW((void)dictionary[2], System::KeyNotFoundException);
  // Associating with a missing primary key fails without leaving "two" behind, as the unchanged
  // sub key count shows.
  EXPECT_THROW(dictionary.Associate("two", 2), System::KeyNotFoundException);
  EXPECT_EQ(dictionary.CloneSubKeys().size(), 1u);

  // A primary key has one sub key at a time, so "uno" replaces "one".
  dictionary.Associate("uno", 1);
  EXPECT_FALSE(dictionary.ContainsKey(std::string("one")));
  EXPECT_TRUE(dictionary.ContainsKey(std::string("uno")));

  // Removing an absent primary key does nothing, but removing by an absent sub key throws.
  dictionary.Remove(5);
  EXPECT_THROW(dictionary.Remove(std::string("nothing")), System::KeyNotFoundException);
  dictionary.Remove(std::string("uno"));
  EXPECT_EQ(dictionary.Count(), 0);
  EXPECT_TRUE(dictionary.CloneSubKeys().empty());
}

TEST(MultiKeyDictionaryTest, ASubKeyTakenOverStaysWithItsNewOwner) {
  MultiKeyDictionary<int, std::string, int> dictionary;
  dictionary.Add(1, "shared", 10);
  dictionary.Add(2, 20);
  // "shared" moves from key 1 to key 2. Removing key 1 afterwards must not take the sub key along,
  // since it now leads to 20.
  dictionary.Associate("shared", 2);
  dictionary.Remove(1);
  EXPECT_EQ(dictionary[std::string("shared")], 20);
  dictionary.Associate("own", 2);
  EXPECT_FALSE(dictionary.ContainsKey(std::string("shared")));
}

TEST(MultiKeyDictionaryTest, SameKeyTypesAreToldApartBySubKeyWrapper) {
  MultiKeyDictionary<std::string, std::string, int> dictionary;
  dictionary.Add("p", "s", 1);
  int value = 0;
  // When both key types are std::string, a bare string means the primary key, so "s" is found only
  // inside the SubKey wrapper.
  EXPECT_TRUE(dictionary.TryGetValue(SubKey{std::string("s")}, value));
  EXPECT_FALSE(dictionary.TryGetValue(std::string("s"), value));
  EXPECT_TRUE(dictionary.TryGetValue(std::string("p"), value));
}

TEST(MultiKeyDictionaryTest, ReadersAndWritersShareItSafely) {
  MultiKeyDictionary<int, int64_t, int> dictionary;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    int value = 0;
    while (!done) {
      if (dictionary.TryGetValue(int64_t{7}, value)) {
        // Each value equals its key, so a reader finds either nothing or exactly 7, whatever the
        // writer is doing.
        EXPECT_EQ(value, 7);
      }
      (void)dictionary.CloneValues();
    }
  });
  for (int round = 0; round < 2000; ++round) {
    dictionary.Add(round % 50, int64_t{round % 50}, round % 50);
    // Keys repeat every 50 rounds; clearing after key 49 keeps the next round's Add from meeting a
    // key that is already there.
    if (round % 50 == 49) dictionary.Clear();
  }
  done = true;
  reader.join();
}

}  // namespace
}  // namespace Framework::Collections
