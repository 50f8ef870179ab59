#pragma once

#include <utility>

namespace Kovra::Extensions {

// Calls a callable only when it is present: anything testable as a bool (std::function,
// host::Delegate, a pointer to a function).
namespace ActionExtentions {
template <class Action, class... Args>
void SafeInvoke(const Action& action, Args&&... args) {
  if (action) action(std::forward<Args>(args)...);
}
}  // namespace ActionExtentions

// The argument of handlers that carry no data.
struct EventArgs {
  static const EventArgs Empty;
};
inline const EventArgs EventArgs::Empty{};

namespace EventHandlerExtensions {
// A plain handler: (sender, EventArgs).
template <class Handler, class Sender>
void SafeInvoke(const Handler& eventHandler, Sender&& sender) {
  if (eventHandler) eventHandler(std::forward<Sender>(sender), EventArgs::Empty);
}
template <class Handler, class Sender, class Args>
void SafeInvoke(const Handler& eventHandler, Sender&& sender, Args&& eventArgs) {
  if (eventHandler) eventHandler(std::forward<Sender>(sender), std::forward<Args>(eventArgs));
}
}  // namespace EventHandlerExtensions

}  // namespace Kovra::Extensions
