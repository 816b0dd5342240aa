/*
 * Queues requests and runs their callbacks, oldest first, only when AnswerNext is called.
 */
#include "platform/net/FakeHttpClient.h"

namespace rv {

void FakeHttpClient::Send(HttpRequest request, HttpCallback callback) {
  requests_.push_back(request);
  pending_.push_back({std::move(request), std::move(callback)});
}

bool FakeHttpClient::AnswerNext(const HttpResponse& response) {
  if (pending_.empty()) return false;
  // Removed before the callback runs, so the callback may call Send or AnswerNext itself.
  Pending next = std::move(pending_.front());
  pending_.pop_front();
  if (next.callback) next.callback(response);
  return true;
}

}  // namespace rv
