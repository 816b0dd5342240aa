/*
 * Runs a program with posix_spawn and hands back its standard output line by line. Start builds
 * the pipe, the child's descriptors and the argument list, and on success the object owns the
 * process id and the pipe's read end. ReadLine fills a buffer from that end until it holds a
 * newline or the output is over. Wait collects the exit status once and remembers it, and the
 * destructor uses the same flag to tell whether a child is still to be ended.
 */
#include "platform/process/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace rv {
namespace {

// Reads errno, so call it before another library call can change that value.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Owns the actions handed to posix_spawn: the pipe's write end becomes standard output, the file
// becomes standard error, and the child keeps no other descriptor of ours.
class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                  const std::vector<std::string>& args,
                                                  const std::filesystem::path& stderrFile,
                                                  std::string& error) {
  int pipeFds[2];
  // Close-on-exec keeps both ends out of the child; the copy that dup2 puts on standard output
  // does not inherit the flag.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = ErrnoText("cannot make a pipe");
    return nullptr;
  }
  SpawnActions actions;
  posix_spawn_file_actions_adddup2(actions.get(), pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, stderrFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::vector<std::string> argvText{program.string()};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into argvText's strings, so that vector must stay unchanged until
  // posix_spawn returns.
  for (std::string& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int result =
      posix_spawn(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
  // The parent's write end has to go, or read would never report the end of the output.
  close(pipeFds[1]);
  if (result != 0) {
    close(pipeFds[0]);
    // posix_spawn returns its error number instead of setting errno, so ErrnoText does not fit
    // here.
    error = "cannot start " + program.string() + ": " + std::strerror(result);
    return nullptr;
  }
  return std::unique_ptr<ChildProcess>(new ChildProcess(pid, pipeFds[0]));
}

ChildProcess::~ChildProcess() {
  if (!reaped_) {
    // Without the kill, Wait would block until the program ended by itself.
    kill(pid_, SIGKILL);
    Wait();
  }
  close(outputFd_);
}

bool ChildProcess::ReadLine(std::string& line) {
  for (;;) {
    const std::size_t newline = buffered_.find('\n');
    if (newline != std::string::npos) {
      line.assign(buffered_, 0, newline);
      buffered_.erase(0, newline + 1);
      return true;
    }
    if (endOfOutput_) {
      if (buffered_.empty()) return false;
      line = std::move(buffered_);
      // A moved-from string has no promised content; clearing it makes the next call return false.
      buffered_.clear();
      return true;
    }
    char chunk[4096];
    const ssize_t got = read(outputFd_, chunk, sizeof chunk);
    if (got > 0) {
      buffered_.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      endOfOutput_ = true;
    }
  }
}

int ChildProcess::Wait() {
  if (reaped_) return status_;
  int raw = 0;
  while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
  }
  reaped_ = true;
  if (WIFEXITED(raw)) {
    status_ = WEXITSTATUS(raw);
  } else if (WIFSIGNALED(raw)) {
    // A child ended by signal 9 yields 137.
    status_ = 128 + WTERMSIG(raw);
  }
  return status_;
}

}  // namespace rv
