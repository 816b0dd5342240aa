#include "framework/crosspromo/RedirectAndOpenStoreClickTarget.h"

#include <string>
#include <utility>

#include "framework/crosspromo/StoreLink.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/UrlOpener.h"
#include "platform/net/CurlHttpClient.h"

namespace Halvora::CrossPromo {
namespace {

constexpr int kFound = 302;
// Only the status and the headers matter; a landing page's body is cut off here.
constexpr std::size_t kMaxBodyBytes = 64u * 1024u;

bool Open(const std::string& target) {
  const auto address = StoreLink::AddressToOpen(target);
  return address && rv::CurrentUrlOpener().OpenUrl(*address);
}

// What the answer to the click's GET leads to: true when something was opened.
bool HandleAnswer(const std::string& clickUrl, const rv::HttpResponse& response) {
  if (response.error != rv::HttpError::None) return Open(clickUrl);
  if (response.status != kFound) return Open(clickUrl);
  // The raw header, not the client's resolved redirect address: a relative Location is refused.
  const std::string location = rv::HttpRequest::FindHeader(response.headers, "Location");
  if (location.empty()) return false;
  return Open(location);
}

std::shared_ptr<rv::IHttpClient> CreateCurlClient() {
  return std::make_shared<rv::CurlHttpClient>([](std::function<void()> work) {
    Utility::ThreadUtility::ExecuteOnMainThread(std::move(work));
  });
}

}  // namespace

RedirectAndOpenStoreClickTarget::RedirectAndOpenStoreClickTarget(ClientFactory createClient)
    : createClient_(createClient ? std::move(createClient) : ClientFactory(&CreateCurlClient)) {}

RedirectAndOpenStoreClickTarget::~RedirectAndOpenStoreClickTarget() = default;

void RedirectAndOpenStoreClickTarget::Initialize() {
  if (!client_) client_ = createClient_();
}

Utility::Task<bool> RedirectAndOpenStoreClickTarget::ExecuteClick(AdUnit, DisplayedAdInfo adInfo) {
  std::string clickUrl = std::move(adInfo.clickTrackingUrl);
  if (!client_ || !StoreLink::IsRequestable(clickUrl))
    return Utility::Task<bool>::FromResult(false);
  rv::HttpRequest request = rv::HttpRequest::GetWithoutRedirects(clickUrl);
  request.connectTimeoutSeconds = kConnectTimeoutSeconds;
  request.timeoutSeconds = kTimeoutSeconds;
  request.maxBodyBytes = kMaxBodyBytes;
  Utility::TaskCompletionSource<bool> completion;
  // The callback holds the client: destroying the client would cut the transfer off unanswered.
  client_->Send(std::move(request),
                [completion, clickUrl, client = client_](const rv::HttpResponse& response) mutable {
                  completion.TrySetResult(HandleAnswer(clickUrl, response));
                });
  return completion.GetTask();
}

}  // namespace Halvora::CrossPromo
