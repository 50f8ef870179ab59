/*
 * Walks the components it is given and, through the reflection records of each one's dynamic type
 * and its first bases, invokes the methods that carry the message's attribute. Deliver reports
 * whether anything ran, and Require turns a missing receiver into an exception. PrintTypes words
 * the argument list for the mismatch error.
 */
#include "lib/extras/messages/mono_message.h"

#include <unordered_set>

namespace Morvane::Library::MonoMessage {
namespace {

// The names C# code knows for the common value types.
std::string TypeText(const std::any& value) {
  if (!value.has_value()) return "null";
  const std::type_info& type = value.type();
  if (type == typeid(int32_t)) return "Int32";
  if (type == typeid(int64_t)) return "Int64";
  if (type == typeid(float)) return "Single";
  if (type == typeid(double)) return "Double";
  if (type == typeid(bool)) return "Boolean";
  if (type == typeid(std::string)) return "String";
  return SimpleName(DemangledName(type));
}

}  // namespace

std::string MonoMessage::PrintTypes(const Parameters* parameters) {
  if (parameters == nullptr || parameters->empty()) return "(void)";
  std::string text = "(";
  for (size_t i = 0; i < parameters->size(); ++i) {
    if (i > 0) text += ",";
    text += TypeText((*parameters)[i]);
  }
  return text + ")";
}

std::vector<host::Component*> MonoMessage::ReceiversOf(const host::SceneObject& object) {
  return object.GetComponents<host::Component>();
}

bool MonoMessage::Deliver(const std::vector<host::Component*>& receivers, std::type_index message,
                          const Parameters& parameters) {
  bool received = false;
  std::unordered_set<std::string> seen;
  for (host::Component* receiver : receivers) {
    if (dynamic_cast<IMessageReceiver*>(receiver) == nullptr) continue;
    // The record found below is that of the most derived type, so its methods need a pointer to
    // the whole object, not to the Component part.
    void* self = dynamic_cast<void*>(receiver);
    // Names count per receiver: without this, a second component of the same class would get
    // nothing.
    seen.clear();
    // Own methods first; a base method of a name already seen is overridden and skipped.
    for (const Reflection::TypeRecord* record = Reflection::TypeRegistry::Find(typeid(*receiver)); record != nullptr;) {
      for (const Reflection::MethodRecord& method : record->methods) {
        // The name is recorded before the attribute is checked, so an override without the
        // attribute still hides a base method that has it.
        if (!seen.insert(method.name).second || !method.attributes.Has(message)) continue;
        try {
          method.invoke(self, parameters);
        } catch (const Reflection::ArgumentsMismatch&) {
          throw MessageException("The recipient method method '" + method.name +
                                 "' don't have these parameters: " + PrintTypes(&parameters));
        }
        received = true;
      }
      if (record->upcasts.empty()) break;
      // self has to move to the base subobject together with record, or the base's methods could
      // get a wrong address.
      self = record->upcasts.front()(self);
      record = record->FirstBase();
    }
  }
  return received;
}

void MonoMessage::Require(int32_t options, bool received) {
  if (options == 0 && !received) throw MessageDontReceivedException();
}

}  // namespace Morvane::Library::MonoMessage
