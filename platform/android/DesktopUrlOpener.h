#pragma once

#include <string>
#include <vector>

#include "platform/android/UrlOpener.h"

namespace rv {

struct DesktopUrlOpenerSettings {
  // Also hand the address to the desktop's URL handler (xdg-open). Off by default, so tests and
  // headless runs never start a browser.
  bool openWithSystemHandler = false;
  std::string systemHandler = "xdg-open";
};

// The desktop stand-in: writes "open url: <address>" on the console and, when the settings allow
// it, starts the system's URL handler with the address as its only argument (no shell is
// involved). Only http, https and market addresses are opened. Remembers what it opened, for
// tests. Main thread only.
class DesktopUrlOpener final : public IUrlOpener {
 public:
  explicit DesktopUrlOpener(DesktopUrlOpenerSettings settings = {});

  bool OpenUrl(const std::string& address) override;

  const std::vector<std::string>& opened() const { return opened_; }
  void SetSettings(DesktopUrlOpenerSettings settings) { settings_ = std::move(settings); }

  // Whether the address names one of the schemes this opener hands on.
  static bool HasOpenableScheme(const std::string& address);

 private:
  bool StartSystemHandler(const std::string& address) const;

  DesktopUrlOpenerSettings settings_;
  std::vector<std::string> opened_;
};

}  // namespace rv
