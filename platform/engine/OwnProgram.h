#pragma once

#include <string>
#include <vector>

namespace rv {

// Runs this program once more, as a child process with the arguments after its name (no shell is
// involved), and waits for it. Answers its exit status; -1 when it could not be started or did
// not exit normally. Any thread.
int RunOwnProgram(const std::vector<std::string>& arguments);

}  // namespace rv
