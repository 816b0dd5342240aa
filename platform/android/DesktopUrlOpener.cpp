/*
 * Passes an address through checks, a record and a console line, and starts the handler process
 * only when the settings ask for it. The handler runs on its own, so a result of true says nothing
 * about whether the page opened.
 */
#include "platform/android/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/engine/Console.h"

extern char** environ;

namespace rv {
namespace {

std::string LowercaseScheme(const std::string& address) {
  const auto colon = address.find(':');
  if (colon == std::string::npos) return {};
  std::string scheme = address.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

bool HasControlCharacters(const std::string& address) {
  return std::any_of(address.begin(), address.end(),
                     [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(DesktopUrlOpenerSettings settings)
    : settings_(std::move(settings)) {}

bool DesktopUrlOpener::HasOpenableScheme(const std::string& address) {
  const std::string scheme = LowercaseScheme(address);
  return scheme == "http" || scheme == "https" || scheme == "market";
}

bool DesktopUrlOpener::OpenUrl(const std::string& address) {
  if (!HasOpenableScheme(address) || HasControlCharacters(address)) {
    Console::Warning("open url: refused an address that is not http, https or market.");
    return false;
  }
  // Recorded before the handler starts, so the address stays in the list even when that start
  // fails.
  opened_.push_back(address);
  Console::Info("open url: " + address);
  if (!settings_.openWithSystemHandler) return true;
  return StartSystemHandler(address);
}

bool DesktopUrlOpener::StartSystemHandler(const std::string& address) const {
  // The address is one argument of its own; it starts with a scheme, so the handler cannot read
  // it as an option.
  std::string program = settings_.systemHandler;
  std::string argument = address;
  // The spawn call takes pointers to non-const char, hence the local string copies; the list must
  // end with nullptr.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Console::Warning("open url: the system URL handler '" + program + "' could not be started.");
    return false;
  }
  // Reaps the handler without holding up the frame; it usually ends at once.
  std::thread([child] {
    // Without waitpid an ended child would stay a zombie while this program runs. The thread holds
    // only the process number, so it may outlive the opener.
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}

}  // namespace rv
