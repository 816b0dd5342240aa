/*
 * Looks up and swaps the current world's address opener through NativeService, with
 * DesktopUrlOpener answering while none is installed.
 */
#include "platform/android/UrlOpener.h"

#include "platform/android/DesktopUrlOpener.h"
#include "platform/android/NativeService.h"

namespace rv {
IUrlOpener& CurrentUrlOpener() { return NativeService<IUrlOpener, DesktopUrlOpener>::Current(); }

IUrlOpener* InstallUrlOpener(IUrlOpener* opener) {
  return NativeService<IUrlOpener, DesktopUrlOpener>::Install(opener);
}

}  // namespace rv
