/*
 * Reaches the current world's web-view adverts through NativeService; a first installation returns
 * the built-in DesktopWebViewAdverts as the one replaced, not null.
 */
#include "platform/android/WebViewAdverts.h"

#include "platform/android/DesktopWebViewAdverts.h"
#include "platform/android/NativeService.h"

namespace rv {
IWebViewAdverts& CurrentWebViewAdverts() {
  return NativeService<IWebViewAdverts, DesktopWebViewAdverts>::Current();
}

IWebViewAdverts* InstallWebViewAdverts(IWebViewAdverts* adverts) {
  return NativeService<IWebViewAdverts, DesktopWebViewAdverts>::Install(adverts);
}

}  // namespace rv
