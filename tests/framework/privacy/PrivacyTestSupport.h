/*
 * Gives the privacy tests a world in which scripts play the platform: a popup and an
 * advertising-identifier request that record calls and answer on command, consent views that
 * follow a ViewScript, and a status store in memory. The PrivacyTest fixture installs them in its
 * constructor and takes them down in its destructor, because the registries, the configuration and
 * the native hooks are shared by the whole process. A test of the service installs its
 * configuration first, then calls Launch and lets the world tick, and finally reads the recorded
 * calls, statuses or events.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "framework/core/Configuration.h"
#include "framework/core/Core.h"
#include "framework/core/ImplementationRegistry.h"
#include "framework/privacy/ConsentService.h"
#include "framework/privacy/IConsentView.h"
#include "framework/privacy/PrivacyRegistration.h"
#include "framework/privacy/SystemLocaleProvider.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/AdvertisingIdentifier.h"
#include "platform/android/PrivacyPopup.h"
#include "tests/support/TestWorld.h"

namespace Halvora::Privacy::test {

// A native popup that records its calls; the test closes it by sending the close message, or
// scripts a failure.
class ScriptedPopup final : public rv::INativePrivacyPopup {
 public:
  void ConfigureTosAndPrivacyPolicyPopup(bool pause) override {
    calls.push_back(std::string("configure ") + (pause ? "true" : "false"));
  }
  void ShowTosAndPrivacyPolicyPopup(const rv::PrivacyPopupContent& content) override {
    calls.push_back("show");
    // The call is recorded before the throw and the content after it, so a failed show leaves
    // "show" in calls but nothing in shown.
    if (failShow) throw std::runtime_error("popup could not be shown");
    shown.push_back(content);
  }
  // What the native side does when the player accepts.
  bool Close(rv::World& world) {
    // Returns false when the message finds no receiver, which is how a test sees that a destroyed
    // view no longer listens.
    return world.SendMessageTo(rv::kPrivacyPopupReceiverObject, rv::kPrivacyPopupClosedMessage, "");
  }

  std::vector<std::string> calls;
  std::vector<rv::PrivacyPopupContent> shown;
  bool failShow = false;
};

// An advertising-identifier request that answers when the test says so (or never).
class ScriptedAdvertisingIdRequest final : public rv::IAdvertisingIdentifierRequest {
 public:
  // Takes one of three paths: refuse without ever calling back, call back before returning, or
  // keep the callback for Answer. Refused requests are counted too.
  bool RequestAdvertisingIdentifier(rv::AdvertisingIdentifierCallback callback) override {
    ++requests;
    if (!canRequest) return false;
    // Tests whether a flag is present, not its value: an optional that holds false still answers
    // at once, with tracking off.
    if (answerAtOnce) {
      callback(identifier, *answerAtOnce, "");
    } else {
      pending = std::move(callback);
    }
    return true;
  }
  // Valid only after a request has stored its callback, that is, one accepted while answerAtOnce
  // was empty. The callback is kept, so a second call runs it again.
  void Answer(bool trackingEnabled) { pending(identifier, trackingEnabled, ""); }

  bool canRequest = true;
  std::optional<bool> answerAtOnce;  // tracking flag to answer with inside the request
  std::string identifier = "38400000-8cf0-11bd-b23e-10b96e40000d";
  rv::AdvertisingIdentifierCallback pending;
  int requests = 0;
};

// What a recording view does when shown.
struct ViewScript {
  enum class Answer { GrantAll, Error, Pending, Throw };
  ConsentType supported = ConsentType::All;
  Answer answer = Answer::GrantAll;
  // One entry per Show call, holding the statuses the view was given.
  std::vector<std::vector<ConsentTypeStatus>> shows;
  std::optional<Utility::TaskCompletionSource<ConsentViewResult>> pending;
};

// Holds references to the script and the order list, so what it records outlives the view and is
// shared by all views made under the same name. Both must outlive the view.
class RecordingView final : public IConsentView {
 public:
  RecordingView(std::string name, ViewScript& script, std::vector<std::string>& order)
      : name_(std::move(name)), script_(script), order_(order) {}
  ConsentType SupportedConsentTypes() const override { return script_.supported; }
  Utility::Task<ConsentViewResult> Show(const std::vector<ConsentTypeStatus>& statuses) override {
    // Recorded before the script is consulted, so that shows ending in an error or an exception
    // are counted as well.
    order_.push_back(name_);
    script_.shows.push_back(statuses);
    switch (script_.answer) {
      case ViewScript::Answer::Error:
        return Utility::Task<ConsentViewResult>::FromResult(
            ConsentViewResult::FromError("declined in test"));
      case ViewScript::Answer::Throw:
        throw std::runtime_error("view broke");
      case ViewScript::Answer::Pending:
        // The source stays in the script, where the test can complete it later. Another pending
        // Show replaces it.
        script_.pending.emplace();
        return script_.pending->GetTask();
      case ViewScript::Answer::GrantAll:
        break;
    }
    std::vector<ConsentTypeStatus> granted;
    // Grants exactly the types that were passed in, in their order, whatever status they had.
    for (const auto& pair : statuses) granted.push_back({pair.type, ConsentStatus::Granted});
    return Utility::Task<ConsentViewResult>::FromResult(ConsentViewResult::FromList(granted));
  }

 private:
  std::string name_;
  ViewScript& script_;
  std::vector<std::string>& order_;
};

// A general store in memory that counts its saves.
class CountingStore final : public IConsentStatusData {
 public:
  // Static because the registry's factory creates the instance and the tests never hold it. The
  // contents therefore outlast a service, and the fixture has to clear them for each test.
  static inline std::map<ConsentType, ConsentStatus> statuses;
  static inline int saves = 0;
  Utility::Task<void> WaitForInitialization() override { return Utility::Task<void>::FromResult(); }
  ConsentStatus GetConsentStatus(ConsentType type) override {
    auto found = statuses.find(type);
    return found == statuses.end() ? ConsentStatus::Unknown : found->second;
  }
  void SetConsentStatus(ConsentType type, ConsentStatus status) override {
    // Changes the map only. Saves are counted separately, so a test can tell a changed status from
    // a saved one.
    statuses[type] = status;
  }
  Utility::Task<bool> SaveConsentStatuses() override {
    ++saves;
    return Utility::Task<bool>::FromResult(true);
  }
};

// A world, the framework's main thread, the privacy registrations, the scripted platform parts
// and recording views "Tests.PolicyView", "Tests.AdIdView" and "Tests.OtherView".
class PrivacyTest : public ::testing::Test {
 protected:
  PrivacyTest() {
    Utility::ThreadUtility::SetMainThreadId();
    // Runs callbacks that are still waiting before the scripted parts are installed, so that
    // leftovers do not reach them.
    Utility::ThreadUtility::InvokeAwaitingCallbacks();
    previousPopup_ = rv::InstallNativePrivacyPopup(&popup);
    previousRequest_ = rv::InstallAdvertisingIdentifierRequest(&adRequest);
    // By default the request answers inside the call with tracking off, so a launch is not held
    // up. A test that wants to delay the answer empties this optional.
    adRequest.answerAtOnce = false;
    ClearRegistries();
    RegisterPrivacyImplementations();
    RegisterView("Tests.PolicyView", policyView);
    RegisterView("Tests.AdIdView", adIdView);
    RegisterView("Tests.OtherView", otherView);
    ImplementationRegistry<IConsentStatusData>::Instance().Register(
        "Tests.CountingStore", {}, [] { return std::make_unique<CountingStore>(); });
    CountingStore::statuses.clear();
    CountingStore::saves = 0;
    // Answered on an earlier launch, so its change event does not mix into the tests' events.
    world->prefs().SetInt("consent_status_AdvertisingIdentifier", 2);
  }
  // Members are destroyed only after this body, so the core shuts down while the popup, the
  // request and the view scripts of this fixture still exist. The earlier native hooks are put
  // back before those members go away.
  ~PrivacyTest() override {
    Core::ShutDown(true);
    Configuration::Install(nullptr);
    ClearRegistries();
    rv::InstallNativePrivacyPopup(previousPopup_);
    rv::InstallAdvertisingIdentifierRequest(previousRequest_);
    SystemLocaleProvider::Reset();
  }

  static void ClearRegistries() {
    ImplementationRegistry<IConsentView>::Instance().Clear();
    ImplementationRegistry<IConsentStatusData>::Instance().Clear();
    ImplementationRegistry<IAdvertisingIdentifierStatusData>::Instance().Clear();
  }

  void RegisterView(const std::string& name, ViewScript& script) {
    // The factory keeps the fixture's address and a reference to the script, so it must not
    // outlive the fixture. The destructor clears the registry for that reason.
    ImplementationRegistry<IConsentView>::Instance().Register(name, {}, [this, name, &script] {
      return std::make_unique<RecordingView>(name, script, showOrder);
    });
  }

  // Installs an application configuration with these members.
  static void Configure(nlohmann::json document) {
    Configuration::Install(std::make_shared<Configuration>(std::move(document)));
  }
  // A "consent" node with the view entries [type, view name, ask automatically].
  static nlohmann::json ConsentNode(
      const std::vector<std::tuple<int, std::string, bool>>& entries,
      const std::string& store = "Halvora.Privacy.PreferencesConsentStatusData",
      const std::string& managementView = "") {
    // Created explicitly as an array, so that an empty list of entries yields [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [type, view, automatic] : entries) {
      list.push_back({{"consentType", type},
                      {"consentViewTypeName", view},
                      {"askForConsentAutomatically", automatic}});
    }
    return {{"consentTypeViewConfigurations", list},
            {"consentStatusDataTypeName", store},
            {"consentManagementViewTypeName", managementView}};
  }

  // Registers and starts a consent service (a new launch over the same preferences). Its
  // automatic ask runs once the advertising-identifier answer has arrived: call Settle.
  std::shared_ptr<ConsentService> Launch() {
    auto service = std::make_shared<ConsentService>();
    // Registered under its full name as well as its interface, and before Initialize, which is
    // what starts it.
    Core::Register<ConsentService, IConsentService>(service, {ConsentService::kFullName});
    Core::Initialize();
    return service;
  }
  void Settle() { world.Tick(0.02, 3); }

  int Logged(rv::LogChannel channel, const std::string& fragment) const {
    return world.console.Count(channel, fragment);
  }

  // Declared first, so it is built before the scripted parts below and destroyed after them.
  rv::test::TestWorld world;
  ScriptedPopup popup;
  ScriptedAdvertisingIdRequest adRequest;
  ViewScript policyView;
  ViewScript adIdView;
  ViewScript otherView;
  std::vector<std::string> showOrder;

 private:
  rv::INativePrivacyPopup* previousPopup_ = nullptr;
  rv::IAdvertisingIdentifierRequest* previousRequest_ = nullptr;
};

// Records a service's change events.
struct ChangeRecorder {
  // The callback captures this, so the recorder must stay where it was created for as long as it
  // is subscribed.
  explicit ChangeRecorder(IConsentService& service)
      : subscription(
            service.SubscribeConsentStatusChanged([this](ConsentType type, ConsentStatus status) {
              events.push_back({type, status});
            })) {}
  // Must stay above the subscription: members are built in order of declaration and destroyed in
  // reverse, so the list exists for as long as the callback can run.
  std::vector<ConsentTypeStatus> events;
  rv::Subscription subscription;
};

}  // namespace Halvora::Privacy::test
