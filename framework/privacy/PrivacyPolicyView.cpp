/*
 * Shows the native terms and privacy popup and turns its close message into Granted answers for
 * the statuses passed in. Show opens a Session, which takes the process-wide guard and subscribes
 * to the receiver's controller, and only then reads the configuration and hands the content to the
 * popup. The close message reaches the session through that controller; the session releases the
 * guard and completes the task that Show returned.
 */
#include "framework/privacy/PrivacyPolicyView.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/core/ConfigError.h"
#include "framework/core/Configuration.h"
#include "framework/core/Core.h"
#include "framework/privacy/ILocalizationService.h"
#include "framework/privacy/PrivacyPolicyViewConfigNode.h"
#include "framework/privacy/PrivacyPolicyViewController.h"
#include "framework/privacy/SystemLocaleProvider.h"
#include "platform/engine/World.h"

namespace Halvora::Privacy {
namespace {

// One popup for the whole process: the receiver object is found by name, so two open popups
// would both be answered by the first close message.
bool g_popupOpen = false;

PrivacyPolicyViewController& ReceiverController() {
  rv::World* world = rv::World::Current();
  if (world == nullptr)
    throw std::runtime_error("The privacy popup needs a world for its receiver object.");
  rv::GameObject* receiver = world->Find(PrivacyPolicyView::ProxyObjectName);
  if (receiver == nullptr) {
    receiver = &world->CreateGameObject(PrivacyPolicyView::ProxyObjectName);
    // Keeps the receiver across a scene load, so the close message still finds its target.
    world->DontDestroyOnLoad(*receiver);
  }
  // An object already present under this name is reused, and gets the controller only if it lacks
  // one.
  if (auto* controller = receiver->GetComponent<PrivacyPolicyViewController>()) return *controller;
  return receiver->AddComponent<PrivacyPolicyViewController>();
}

std::shared_ptr<PrivacyPolicyViewConfigNode> ReadConfigNode() {
  const auto configuration = Configuration::Current();
  // Throws instead of returning null; Show turns the exception into a failed task.
  if (!configuration) {
    throw ConfigError(std::string("No application configuration is installed; the privacy popup "
                                  "needs its node '") +
                      PrivacyPolicyViewConfigNode::kConfigNodeKey + "'.");
  }
  return configuration->GetNode<PrivacyPolicyViewConfigNode>();
}

rv::PrivacyPopupContent BuildContent(const PrivacyPolicyViewConfigNode& node) {
  rv::PrivacyPopupContent content;
  content.termsLink = node.termsOfServiceUrl;
  content.privacyLink = node.privacyPolicyUrl;
  if (!node.localizedUrls.empty()) {
    const std::string language = SystemLocaleProvider::TwoLetterLanguageCode();
    for (const LocalizedPrivacyPolicyUrls& urls : node.localizedUrls) {
      // The first exact match wins. With no known language nothing matches and the default links
      // set above stay.
      if (language.empty() || urls.isoLanguageCode != language) continue;
      // Both links are replaced as a pair; an empty one in the matching entry does not fall back
      // to the default.
      content.termsLink = urls.termsOfServiceUrl;
      content.privacyLink = urls.privacyPolicyUrl;
      break;
    }
  }
  const auto localization = Core::GetService<ILocalizationService>();
  // Configured texts double as localisation keys: without a service, or for an unknown key, the
  // configured text itself is shown.
  const auto text = [&](const std::string& key) {
    if (!localization) return key;
    return localization->Localize(key).value_or(key);
  };
  content.title = text(node.popupTitle);
  content.description = text(node.popupContent);
  content.termsButtonLabel = text(node.termsOfServiceButtonLabel);
  content.privacyButtonLabel = text(node.privacyPolicyButtonLabel);
  content.acknowledgeButtonLabel = text(node.acknowledgeButtonLabel);
  return content;
}

}  // namespace

// One open popup: holds the process-wide guard and the receiver subscription from Open until
// Close, which runs on the close message, on a failed show and at the latest when the session
// is destroyed.
class PrivacyPolicyView::Session : public std::enable_shared_from_this<Session> {
 public:
  explicit Session(std::vector<ConsentTypeStatus> shown) : shown_(std::move(shown)) {}
  ~Session() { Close(); }

  // The session must already be owned by a shared_ptr, or weak_from_this is empty and the close
  // message is ignored.
  void Open() {
    // Both flags are set before ReceiverController, which can throw, so that Close can then undo
    // the half-finished opening.
    g_popupOpen = true;
    open_ = true;
    PrivacyPolicyViewController& controller = ReceiverController();
    receiver_ = rv::Ref<rv::GameObject>(controller.gameObject());
    closed_ = controller.PopupClosed.Subscribe([weak = weak_from_this()] {
      if (auto self = weak.lock()) self->OnPopupClosed();
    });
  }

  void Close() {
    // Makes repeated calls harmless: a session closed earlier must not clear the guard when its
    // destructor runs while a newer popup is open.
    if (!open_) return;
    open_ = false;
    closed_.Reset();
    // The receiver may have been destroyed by other means meanwhile, hence the check before
    // destroying it.
    if (rv::GameObject* receiver = receiver_.get(); receiver && !receiver->pendingDestroy()) {
      receiver->world().Destroy(*receiver);
    }
    receiver_ = nullptr;
    g_popupOpen = false;
  }

  Utility::Task<ConsentViewResult> Result() const { return completion_.GetTask(); }

 private:
  void OnPopupClosed() {
    // Releases the guard before completing, so a continuation can show the next popup straight
    // away.
    Close();
    std::vector<ConsentTypeStatus> granted;
    // Closing the popup grants each shown type whatever its earlier status: (Analytics, Denied)
    // comes back as (Analytics, Granted).
    for (const ConsentTypeStatus& pair : shown_)
      granted.push_back({pair.type, ConsentStatus::Granted});
    // Last: the continuation may drop the view that owns this session.
    completion_.TrySetResult(ConsentViewResult::FromList(std::move(granted)));
  }

  std::vector<ConsentTypeStatus> shown_;
  Utility::TaskCompletionSource<ConsentViewResult> completion_;
  rv::Ref<rv::GameObject> receiver_;
  rv::Subscription closed_;
  bool open_ = false;
};

PrivacyPolicyView::PrivacyPolicyView() : PrivacyPolicyView(rv::CurrentNativePrivacyPopup()) {}

PrivacyPolicyView::PrivacyPolicyView(rv::INativePrivacyPopup& popup) : popup_(popup) {}

PrivacyPolicyView::~PrivacyPolicyView() = default;

ConsentType PrivacyPolicyView::SupportedConsentTypes() const {
  return ConsentType::PrivacyPolicy | ConsentType::Analytics | ConsentType::Profiling |
         ConsentType::Over16YearsOld;
}

bool PrivacyPolicyView::IsPopupOpen() { return g_popupOpen; }

Utility::Task<ConsentViewResult> PrivacyPolicyView::Show(
    const std::vector<ConsentTypeStatus>& statuses) {
  // Answered before a Session exists, so the guard and receiver of the open popup stay untouched.
  if (g_popupOpen) {
    return Utility::Task<ConsentViewResult>::FromResult(
        ConsentViewResult::FromError(kAlreadyOpenError));
  }
  auto session = std::make_shared<Session>(statuses);
  try {
    session->Open();
    const auto node = ReadConfigNode();
    const rv::PrivacyPopupContent content = BuildContent(*node);
    popup_.ConfigureTosAndPrivacyPolicyPopup(node->pauseGameWhenDisplayingPopup);
    // Keeps the session alive after Show returns, since the subscription holds only a weak
    // reference. A session replaced here is already closed, because the guard was free.
    session_ = session;
    popup_.ShowTosAndPrivacyPolicyPopup(content);
  } catch (...) {
    // Frees the guard and the receiver at once when any step failed, so a later Show is not
    // refused as already open.
    session->Close();
    session_.reset();
    return Utility::Task<ConsentViewResult>::FromException(std::current_exception());
  }
  return session->Result();
}

}  // namespace Halvora::Privacy
