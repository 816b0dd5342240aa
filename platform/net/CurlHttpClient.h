#pragma once

#include <memory>

#include "platform/net/IHttpClient.h"
#include "platform/net/MainThreadPoster.h"

namespace rv {

// The HTTP client over libcurl. One worker thread runs every transfer (several at once); each
// finished transfer's callback is handed to the poster, which runs it on the main thread.
// TLS certificate and host-name verification are always on; addresses are checked by UrlPolicy
// before anything is sent, and redirects are followed to https addresses only.
//
// Destroying the client stops the worker: transfers still running are cut off and their
// callbacks never run.
class CurlHttpClient final : public IHttpClient {
 public:
  explicit CurlHttpClient(MainThreadPoster poster);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void Send(HttpRequest request, HttpCallback callback) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rv
