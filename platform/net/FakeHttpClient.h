#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "platform/net/IHttpClient.h"

namespace rv {

// A scripted HTTP client for tests: records every request and holds it until the test answers.
// A request that is never answered stands for a server that never replies. Main thread only.
class FakeHttpClient final : public IHttpClient {
 public:
  void Send(HttpRequest request, HttpCallback callback) override;

  const std::vector<HttpRequest>& requests() const { return requests_; }
  std::size_t pendingCount() const { return pending_.size(); }
  // Answers the oldest unanswered request (its callback runs inside this call); false when none.
  bool AnswerNext(const HttpResponse& response);

 private:
  struct Pending {
    HttpRequest request;
    HttpCallback callback;
  };
  std::vector<HttpRequest> requests_;
  std::deque<Pending> pending_;
};

}  // namespace rv
