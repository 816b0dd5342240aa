#pragma once

#include <functional>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace rv {

using HttpCallback = std::function<void(const HttpResponse&)>;

// Sends HTTP requests. Each request ends in exactly one call of its callback, on the main
// thread and never inside Send, unless the client is destroyed first (then it is dropped).
// Send may be called from the main thread only.
class IHttpClient {
 public:
  virtual ~IHttpClient() = default;
  virtual void Send(HttpRequest request, HttpCallback callback) = 0;
};

}  // namespace rv
