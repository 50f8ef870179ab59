#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/util/named_methods.h"

namespace test_support {

using Heard = std::vector<std::string>;

// Notes its label each time a message sent down the hierarchy reaches it, and does its
// deed at the first one; the deed may destroy this very receiver.
class MessageNoteTaker : public host::Component, public host::NamedMethods {
 public:
  MessageNoteTaker(Heard& heard, std::string label, std::function<void()> deed = {})
      : deed_(std::move(deed)), heard_(heard), label_(std::move(label)) {
    for (const char* method : {"Awake", "Start", "ChangedLanguage"}) RegisterMethod<&MessageNoteTaker::Reach>(method, this);
  }

 private:
  void Reach() {
    heard_.push_back(label_);
    if (deed_) std::exchange(deed_, nullptr)();
  }

  std::function<void()> deed_;
  Heard& heard_;
  std::string label_;
};

// Gives `parent` ("parent") the children "first", "own" and "last", each noting what
// reaches it. At its first message "own" destroys at once the one named by `victim`:
// "own" itself, its earlier sibling "first" or "parent"; any other name destroys nothing.
inline void MakeMessageFamily(host::SceneObject& parent, Heard& heard, std::string_view victim) {
  parent.AddComponent<MessageNoteTaker>(heard, "parent");
  for (const char* name : {"first", "own", "last"}) {
    host::SceneObject& child = parent.GetScene().CreateObject(name);
    child.SetParent(&parent);
    std::function<void()> deed;
    if (std::string_view(name) == "own") {
      host::SceneObject* target = victim == "own" ? &child : victim == "first" ? &parent.Child(0)
                                                        : victim == "parent" ? &parent
                                                                             : nullptr;
      if (target != nullptr) {
        deed = [target = host::Ref<host::SceneObject>(target)] {
          if (target) target->GetScene().DestroyImmediate(*target);
        };
      }
    }
    child.AddComponent<MessageNoteTaker>(heard, name, std::move(deed));
  }
}

}  // namespace test_support
