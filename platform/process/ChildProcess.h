#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rv {

// A program started with arguments; its standard output is read line by line through a pipe and
// its standard error goes to a file. The destructor kills a child that is still running and
// reaps it, so no child outlives its owner. One thread reads a child at a time.
class ChildProcess {
 public:
  // Starts `program` with `args` (without the program's own name). Null, with `error` set to one
  // line, when the pipe or the process cannot be made.
  static std::unique_ptr<ChildProcess> Start(const std::filesystem::path& program,
                                             const std::vector<std::string>& args,
                                             const std::filesystem::path& stderrFile,
                                             std::string& error);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Blocks until the next whole line of output (without its newline) or the end of the output.
  // False at the end; a last line without a newline is still returned first.
  bool ReadLine(std::string& line);
  // Waits for the child to end and returns its exit status (128 + signal when a signal ended it).
  int Wait();

 private:
  ChildProcess(int pid, int outputFd) : pid_(pid), outputFd_(outputFd) {}

  int pid_;
  int outputFd_;
  bool reaped_ = false;
  int status_ = 0;
  std::string buffered_;
  bool endOfOutput_ = false;
};

}  // namespace rv
