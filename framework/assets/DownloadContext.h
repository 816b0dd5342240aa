#pragma once

#include <memory>

#include "platform/net/IHttpClient.h"
#include "platform/net/MainThreadPoster.h"

namespace Halvora::Assets {

// What file downloads run on: the HTTP client, and a poster whose work runs later on the main
// thread (never inside the call that posts). The client must deliver through the same thread.
struct DownloadContext {
  std::shared_ptr<rv::IHttpClient> http;
  rv::MainThreadPoster post;
};

}  // namespace Halvora::Assets
