#pragma once

#include <memory>

#include "framework/assets/RunningDownloads.h"
#include "platform/net/IHttpClient.h"
#include "platform/net/MainThreadPoster.h"

namespace Halvora::Assets {

// What file downloads run on: the HTTP client, and a poster whose work runs later on the main
// thread (never inside the call that posts). The client must deliver through the same thread.
// Downloads started with `running` are listed there while they run (optional).
struct DownloadContext {
  std::shared_ptr<rv::IHttpClient> http;
  rv::MainThreadPoster post;
  std::shared_ptr<RunningDownloads> running;
};

}  // namespace Halvora::Assets
