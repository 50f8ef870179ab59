#include "host/log/log_stream.h"

#define BOOST_STACKTRACE_USE_BACKTRACE
#include <boost/stacktrace.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace host {
namespace {

struct Entry {
  Entry(int id, LogStream::Listener listener) : id(id), listener(std::move(listener)) {}
  const int id;
  const LogStream::Listener listener;
  // Set by the removal, so a publish already walking a snapshot that holds the entry
  // passes it over from then on.
  std::atomic<bool> removed{false};
};

// A publish under way on some thread, over the listener list of a given version.
struct Walk {
  uint64_t version;
  std::thread::id thread;
};

struct StreamState {
  std::mutex lock;
  // Replaced, never changed in place, so a publish walks its own snapshot unlocked.
  std::shared_ptr<const std::vector<std::shared_ptr<Entry>>> listeners =
      std::make_shared<std::vector<std::shared_ptr<Entry>>>();
  uint64_t version = 0;
  std::vector<Walk> walks;
  std::condition_variable walkEnded;
  int nextId = 1;
  std::atomic<bool> any{false};
};

StreamState& State() {
  static StreamState state;
  return state;
}

// Ends a walk however its listeners leave it, and wakes a removal waiting for it.
class WalkInProgress {
 public:
  WalkInProgress(StreamState& state, Walk walk) : state_(state), walk_(walk) {}
  WalkInProgress(const WalkInProgress&) = delete;
  WalkInProgress& operator=(const WalkInProgress&) = delete;
  ~WalkInProgress() {
    {
      std::lock_guard guard(state_.lock);
      const auto mine = std::find_if(state_.walks.begin(), state_.walks.end(), [&](const Walk& w) {
        return w.version == walk_.version && w.thread == walk_.thread;
      });
      state_.walks.erase(mine);
    }
    state_.walkEnded.notify_all();
  }

 private:
  StreamState& state_;
  Walk walk_;
};

bool CarriesStack(LogType type) {
  return type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
}

std::string Dotted(std::string name) {
  // The argument list must be the only parenthesis a reader meets before it.
  static constexpr std::string_view kAnonymous = "(anonymous namespace)";
  for (size_t at = name.find(kAnonymous); at != std::string::npos; at = name.find(kAnonymous, at)) {
    name.replace(at, kAnonymous.size(), "{anonymous}");
  }
  // Compiler-made copies ("[clone .isra.0]") are the same function to a reader.
  if (const size_t clone = name.find(" [clone "); clone != std::string::npos) name.erase(clone);
  std::string dotted;
  dotted.reserve(name.size() + 3);
  bool spaced = false;
  int templateDepth = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      dotted += '.';
      ++i;
      continue;
    }
    if (name[i] == '<') ++templateDepth;
    if (name[i] == '>' && templateDepth > 0) --templateDepth;
    if (name[i] == '(' && !spaced && templateDepth == 0) {
      dotted += ' ';
      spaced = true;
    }
    dotted += name[i];
  }
  if (!spaced) dotted += " ()";
  return dotted;
}

// Frames of the logging machinery itself say nothing about where a message came from.
bool IsLoggingFrame(const std::string& name) {
  return name.starts_with("host::Log::") || name.starts_with("host::LogStream::") ||
         name.starts_with("host::CurrentStackTrace");
}

}  // namespace

int LogStream::Subscribe(Listener listener) {
  StreamState& state = State();
  std::lock_guard guard(state.lock);
  auto next = std::make_shared<std::vector<std::shared_ptr<Entry>>>(*state.listeners);
  const int id = state.nextId++;
  next->push_back(std::make_shared<Entry>(id, std::move(listener)));
  state.listeners = std::move(next);
  ++state.version;
  state.any = true;
  return id;
}

void LogStream::Unsubscribe(int id) {
  StreamState& state = State();
  std::unique_lock guard(state.lock);
  auto next = std::make_shared<std::vector<std::shared_ptr<Entry>>>();
  for (const std::shared_ptr<Entry>& entry : *state.listeners) {
    if (entry->id != id) {
      next->push_back(entry);
    } else {
      entry->removed = true;
    }
  }
  state.any = !next->empty();
  state.listeners = std::move(next);
  const uint64_t removedFrom = ++state.version;
  // The owner of a listener may free what it reads once this returns, so calls already
  // under way on other threads are waited for; a walk on this thread (the caller is one
  // of its listeners) passes the entry over from here on.
  const std::thread::id self = std::this_thread::get_id();
  state.walkEnded.wait(guard, [&] {
    return std::none_of(state.walks.begin(), state.walks.end(), [&](const Walk& walk) {
      return walk.version < removedFrom && walk.thread != self;
    });
  });
}

bool LogStream::HasListeners() { return State().any; }

void LogStream::Publish(LogType type, std::string_view message) {
  if (!HasListeners()) return;
  Publish(LogMessage{std::string(message), CarriesStack(type) ? CurrentStackTrace(1) : std::string(), type});
}

void LogStream::Publish(const LogMessage& message) {
  StreamState& state = State();
  std::shared_ptr<const std::vector<std::shared_ptr<Entry>>> snapshot;
  Walk walk{0, std::this_thread::get_id()};
  {
    std::lock_guard guard(state.lock);
    snapshot = state.listeners;
    walk.version = state.version;
    state.walks.push_back(walk);
  }
  const WalkInProgress inProgress(state, walk);
  for (const std::shared_ptr<Entry>& entry : *snapshot) {
    if (!entry->removed) entry->listener(message);
  }
}

std::string CurrentStackTrace(size_t skip) {
  // This function's own frame is the first one; the caller asked to skip more.
  const boost::stacktrace::stacktrace trace(skip + 1, static_cast<size_t>(-1));
  std::string text;
  bool leading = true;
  for (const boost::stacktrace::frame& frame : trace) {
    const std::string name = frame.name();
    if (name.empty()) continue;
    if (leading && IsLoggingFrame(name)) continue;
    leading = false;
    if (!text.empty()) text += '\n';
    text += Dotted(name);
    const std::string file = frame.source_file();
    if (!file.empty()) {
      text += " (at " + file + ":" + std::to_string(frame.source_line()) + ")";
    }
  }
  return text;
}

}  // namespace host
