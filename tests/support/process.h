#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace test_support {

// How a process ended.
struct ProcessEnd {
  bool ended = false;   // within the time it was given; else it was killed
  bool exited = false;  // by its own exit, with `code`; else by `signal`
  int code = -1;
  int signal = 0;

  bool ExitedWith(int status) const { return ended && exited && code == status; }
  // "status 3", "signal 9" or "no end within 60 s", for a test's message.
  std::string Describe() const;
};

// Starts a program (its path first, then its arguments) as a process of its own, its
// output to /dev/null: unlike a copy of the test process (a fork), it carries no thread,
// lock or state of the tests that ran before. Its environment is this process's, with
// `environment` ("NAME=value") put over it. Returns its id, or -1 when it could not start.
pid_t StartProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});

// Waits for a process StartProgram started to end; one that has not within `limit` is
// killed (a hang).
ProcessEnd WaitForEnd(pid_t process, std::chrono::seconds limit);

// Starts the program and waits for its end.
ProcessEnd RunProgram(const std::vector<std::string>& arguments, std::chrono::seconds limit);

}  // namespace test_support
