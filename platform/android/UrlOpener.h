#pragma once

#include <string>

namespace rv {

// Opens an address with whatever the system has for it: a browser for web pages, the store
// application for "market:" links. Main thread only.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // False when the address was refused or nothing could be started for it.
  virtual bool OpenUrl(const std::string& address) = 0;
};

// The opener of the current world: a DesktopUrlOpener of its own (console only) until one is
// installed.
IUrlOpener& CurrentUrlOpener();
// Installs `opener` (not owned; it must outlive the world or be replaced first) in the current
// world and returns the one it replaces. Throws std::logic_error without a world. nullptr goes back
// to the built-in one.
IUrlOpener* InstallUrlOpener(IUrlOpener* opener);

}  // namespace rv
