/*
 * Runs a child program and reports how it ended. StartProgram merges the environments and spawns
 * the child, WaitForEnd polls it until it ends or is killed at the limit, and RunProgram chains
 * the two.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "tests/support/wait_until.h"

extern char** environ;

namespace test_support {

namespace {

// An entry without '=' counts as a name in full, since substr accepts npos as its length.
std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// The pointers refer into texts, which must stay alive and unchanged while they are used; the
// closing null marks the end for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::string ProcessEnd::Describe() const {
  if (!ended) return "no end in time (killed)";
  return exited ? "status " + std::to_string(code) : "signal " + std::to_string(signal);
}

pid_t StartProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  if (arguments.empty()) return -1;
  std::vector<std::string> argumentTexts = arguments;
  std::vector<std::string> environmentTexts = environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    bool replaced = false;
    // Compares names only: a given "HOME=/x" drops the inherited "HOME=/root", so the name does
    // not appear twice.
    for (const std::string& given : environment) replaced = replaced || NameOf(given) == NameOf(*entry);
    if (!replaced) environmentTexts.emplace_back(*entry);
  }
  std::vector<char*> argv = Pointers(argumentTexts);
  std::vector<char*> envp = Pointers(environmentTexts);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  // posix_spawn does not search PATH, so argv[0] must be a path. It returns an error number
  // instead of setting errno.
  const int spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  return spawned == 0 ? child : -1;
}

ProcessEnd WaitForEnd(pid_t process, std::chrono::seconds limit) {
  ProcessEnd end;
  int status = 0;
  pid_t waited = 0;
  end.ended = WaitUntil(
      [&] {
        // WNOHANG gives 0 while the child still runs; an interrupted call is tried again.
        waited = waitpid(process, &status, WNOHANG);
        return waited != 0 && !(waited < 0 && errno == EINTR);
      },
      limit);
  if (!end.ended) {
    kill(process, SIGKILL);
    // Collects the killed child so that no zombie stays behind.
    waitpid(process, &status, 0);
    return end;
  }
  if (waited != process) {
    end.ended = false;  // not a child of this process
    return end;
  }
  end.exited = WIFEXITED(status);
  end.code = end.exited ? WEXITSTATUS(status) : -1;
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return end;
}

ProcessEnd RunProgram(const std::vector<std::string>& arguments, std::chrono::seconds limit) {
  const pid_t process = StartProgram(arguments);
  return process < 0 ? ProcessEnd{} : WaitForEnd(process, limit);
}

}  // namespace test_support
