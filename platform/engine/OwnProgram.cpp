/*
 * Spawns a second instance of the running executable through its /proc link and blocks until that
 * child ends.
 */
#include "platform/engine/OwnProgram.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace rv {

int RunOwnProgram(const std::vector<std::string>& arguments) {
  std::string program = "/proc/self/exe";
  // argv takes writable char pointers, so the arguments are copied into strings that outlive the
  // spawn call.
  std::vector<std::string> owned = arguments;
  std::vector<char*> argv{program.data()};
  for (std::string& argument : owned) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace rv
