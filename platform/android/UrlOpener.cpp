/*
 * Swaps the process-wide opener through one atomic pointer; while it is null, a desktop opener
 * constructed on first use answers.
 */
#include "platform/android/UrlOpener.h"

#include <atomic>

#include "platform/android/DesktopUrlOpener.h"

namespace rv {
namespace {

IUrlOpener& DefaultOpener() {
  static DesktopUrlOpener opener;
  return opener;
}

std::atomic<IUrlOpener*> g_installed{nullptr};

}  // namespace

IUrlOpener& CurrentUrlOpener() {
  IUrlOpener* installed = g_installed.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : DefaultOpener();
}

IUrlOpener* InstallUrlOpener(IUrlOpener* opener) {
  IUrlOpener* previous = g_installed.exchange(opener, std::memory_order_acq_rel);
  // Gives the fallback for null, so the result can be reinstalled as it is.
  return previous != nullptr ? previous : &DefaultOpener();
}

}  // namespace rv
