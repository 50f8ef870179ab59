#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace host {

// The kinds a message on the log stream has, numbered as log readers expect them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogMessage {
  std::string condition;
  std::string stackTrace;  // empty for normal lines and warnings
  LogType type = LogType::Log;
};

// Every message the host logs, delivered to the stream's listeners on the thread that
// logged it, together with the logging thread's stack for errors, assertions and
// exceptions. Listeners may be added and removed from any thread; a removal returns only
// once the calls already under way on other threads have ended, so the listener's owner
// may then free what it reads. A listener removed by an earlier listener of the same
// message is not called for it; one added meanwhile is called from the next message on.
// A listener that logs while it is called is called again for that line, so it guards
// itself if it must not.
class LogStream {
 public:
  using Listener = std::function<void(const LogMessage&)>;

  // Returns the id that removes the listener again.
  static int Subscribe(Listener listener);
  static void Unsubscribe(int id);
  static bool HasListeners();

  // For messages that do not pass through the host's log (e.g. a caught exception);
  // the stack is taken here when the type carries one.
  static void Publish(LogType type, std::string_view message);
  static void Publish(const LogMessage& message);
};

// The calling thread's stack, one frame a line, outermost last, each as
// "Namespace.Type.Method (arguments) (at file:line)" or without the "(at ...)" part when
// the frame has no source information. Frames of the stack capture itself are left out,
// and `skip` more after them.
std::string CurrentStackTrace(size_t skip = 0);

}  // namespace host
