/*
 * Swaps the process-wide web view through one atomic pointer; null selects a desktop view that is
 * constructed on first use and then kept.
 */
#include "platform/android/WebViewAdverts.h"

#include <atomic>

#include "platform/android/DesktopWebViewAdverts.h"

namespace rv {
namespace {

IWebViewAdverts& DefaultAdverts() {
  static DesktopWebViewAdverts adverts;
  return adverts;
}

std::atomic<IWebViewAdverts*> g_installed{nullptr};

}  // namespace

IWebViewAdverts& CurrentWebViewAdverts() {
  IWebViewAdverts* installed = g_installed.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : DefaultAdverts();
}

IWebViewAdverts* InstallWebViewAdverts(IWebViewAdverts* adverts) {
  IWebViewAdverts* previous = g_installed.exchange(adverts, std::memory_order_acq_rel);
  // A caller that saves this result can reinstall it without a null check.
  return previous != nullptr ? previous : &DefaultAdverts();
}

}  // namespace rv
