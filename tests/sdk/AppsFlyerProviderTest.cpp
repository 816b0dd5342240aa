/*
 * Drives the attribution provider from both ends: direct calls on one side, and native messages
 * addressed to its object name on the other. The fixture starts a facade with a small property
 * list, adds the provider as a child and makes a recording conversion reporter the current one.
 * Results are then read from the fake attribution service, the analytics user properties, the
 * preferences and the reporter. An answer or ten seconds of silence releases whoever waits for
 * conversion data, and a consumable purchase must carry a decodable receipt before it is reported.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/sdks/NativeMessages.h"
#include "sdk/AppsFlyerProvider.h"
#include "sdk/FirebaseManager.h"
#include "sdk/IConversionReporter.h"
#include "tests/sdk/SdkTestProcess.h"

namespace sdk {
namespace {

class RecordingConversionReporter final : public IConversionReporter {
 public:
  // The current reporter is a shared setting that can outlive this object, so it is cleared here,
  // but only while it still points at this one.
  ~RecordingConversionReporter() override {
    if (Current() == this) SetCurrent(nullptr);
  }
  void NotifySubscription(const std::string& id) override { subscriptions.push_back(id); }
  void NotifyInAppPurchase(const std::string& id) override { purchases.push_back(id); }
  std::vector<std::string> subscriptions, purchases;
};

class AppsFlyerProviderTest : public test::SdkTestProcess {
 protected:
  AppsFlyerProviderTest() {
    Quokit& facade =
        StartFacade(test::Plist("<key>Google_PublicKey</key><string>public-key</string>"));
    provider = &AddChild<AppsFlyerProvider>(facade, AppsFlyerProvider::kObjectName);
    received = provider->ReceivedConversionData().Subscribe([this] { ++conversionEvents; });
    IConversionReporter::SetCurrent(&reporter);
  }
  static void Send(const char* method, const std::string& argument) {
    rv::NativeMessages::Send({AppsFlyerProvider::kObjectName, method, argument});
  }
  static rv::StorePurchase Purchase(rv::ProductType type, std::string receipt) {
    return {type, "gems_pack", "com.game.gems_pack", "4.99", "EUR", std::move(receipt), "GPA.1"};
  }
  // The fallback text tells a property that was never set from one that was set to something
  // empty.
  std::string AdNetwork() const {
    return analytics->LastUserProperty("ad_network").value_or("<unset>");
  }

  AppsFlyerProvider* provider = nullptr;
  RecordingConversionReporter reporter;
  int conversionEvents = 0;
  // Declared after the counter its handler increments, so it is destroyed before it.
  rv::Subscription received;
};

TEST_F(AppsFlyerProviderTest, ConversionDataSetsTheAdNetwork) {
  struct Case {
    const char* data;
    const char* adNetwork;  // the user property afterwards
    const char* stored;     // "Quokit_ad_source", or null when not stored
  };
  // An organic status wins over a media source, and a non-organic one without a source also ends
  // as organic. Unparsable text gives unknown but stores nothing, and data without a status leaves
  // the property untouched.
  const Case cases[] = {
      {R"({"af_status":"Non-organic","media_source":"xyz","campaign":"spring"})", "xyz", "xyz"},
      {R"({"af_status":"Organic","media_source":"xyz"})", "organic", "organic"},
      {R"({"af_status":"Non-organic"})", "organic", "organic"},
      {"not json", "unknown", nullptr},
      {R"({"campaign":"c"})", "<unset>", nullptr},
  };
  for (const Case& c : cases) {
    // Both stores are emptied per row; otherwise the last row would still see the unknown set by
    // the row before it.
    analytics->userProperties.clear();
    world->prefs().DeleteAll();
    const int before = conversionEvents;
    Send("onConversionDataSuccess", c.data);
    EXPECT_EQ(AdNetwork(), c.adNetwork) << c.data;
    EXPECT_EQ(world->prefs().HasKey("Quokit_ad_source"), c.stored != nullptr) << c.data;
    if (c.stored) {
      EXPECT_EQ(world->prefs().GetString("Quokit_ad_source"), c.stored);
    }
    // The event is raised once per message, even for one that cannot be parsed.
    EXPECT_EQ(conversionEvents, before + 1);
    EXPECT_TRUE(provider->HasConversionData());
  }
  // Properties were cleared before the last row, so this value comes from data that had a campaign
  // but no status.
  EXPECT_EQ(analytics->LastUserProperty("campaign"), "c");
}

TEST_F(AppsFlyerProviderTest,
       SilenceGivesUnknownAfterTenSecondsOfRealTimeAndALateSuccessCountsAgain) {
  // With the game clock stopped, only real time can bring the time-out about.
  world->time().SetTimeScale(0.0f);
  provider->Initialize("app.id", "dev-key");
  EXPECT_EQ(attribution->devKey, "dev-key");
  EXPECT_EQ(attribution->appId, "app.id");
  EXPECT_EQ(attribution->receiverObject, "AppsFlyerProvider");
  EXPECT_EQ(attribution->startCalls, 1);

  // 39 ticks of 0.25 s stay under ten seconds; the two after them reach 10.25 s.
  world.Tick(0.25, 39);  // 9.75 s
  EXPECT_FALSE(provider->HasConversionData());
  world.Tick(0.25, 2);
  EXPECT_TRUE(provider->HasConversionData());
  EXPECT_EQ(AdNetwork(), "unknown");
  EXPECT_EQ(conversionEvents, 1);

  Send("onConversionDataSuccess", R"({"af_status":"Non-organic","media_source":"late"})");
  EXPECT_EQ(AdNetwork(), "late");
  EXPECT_EQ(conversionEvents, 2);
  // Another 20 s pass to show that the time-out does not fire again after the late answer.
  world.Tick(0.25, 80);
  EXPECT_EQ(conversionEvents, 2);
}

TEST_F(AppsFlyerProviderTest, AnAnswerBeforeTheTimeOutEndsTheWait) {
  provider->Initialize("app.id", "dev-key");
  Send("onConversionDataFail", "network down");
  EXPECT_EQ(AdNetwork(), "unknown");
  // 15 s go well past the limit, so a wait still running would raise the event a second time.
  world.Tick(1.0, 15);
  EXPECT_EQ(conversionEvents, 1);
}

TEST_F(AppsFlyerProviderTest, UninstallTrackingUsesTheCurrentOrALaterPushToken) {
  // Sent while no FirebaseManager object exists, so this id is lost and the first provider starts
  // without a customer user id.
  rv::NativeMessages::Send(
      {"FirebaseManager", "AppInstanceIdReceived", "instance-1"});  // no receiver yet
  push->SetCurrentToken("token-now");
  provider->Initialize("a", "k");
  EXPECT_EQ(attribution->uninstallTokens, std::vector<std::string>{"token-now"});
  EXPECT_FALSE(attribution->customerUserId.has_value());

  Quokit* facade = Quokit::Instance();
  AddChild<FirebaseManager>(*facade, FirebaseManager::kObjectName);
  rv::NativeMessages::Send({"FirebaseManager", "AppInstanceIdReceived", "instance-2"});
  // Without a current token at Initialize, the provider has to register the one delivered
  // afterwards.
  push->SetCurrentToken(std::nullopt);
  AppsFlyerProvider& second = AddChild<AppsFlyerProvider>(*facade, "SecondProvider");
  second.Initialize("a", "k");
  EXPECT_EQ(attribution->customerUserId, "instance-2");
  push->DeliverToken("token-later");
  EXPECT_EQ(attribution->uninstallTokens.back(), "token-later");
}

TEST_F(AppsFlyerProviderTest, NoPushServiceMeansNoUninstallTracking) {
  // A copy is changed, so the fixture's own services keep their push messaging.
  SdkPlatformServices withoutPush = services;
  withoutPush.pushMessaging.reset();
  SdkPlatform::Install(withoutPush);
  provider->Initialize("a", "k");
  EXPECT_TRUE(attribution->uninstallTokens.empty());
  EXPECT_EQ(attribution->startCalls, 1);
}

TEST_F(AppsFlyerProviderTest, OnlyReceiptsWithJsonAndSignatureAreSentForValidation) {
  // The receipt is JSON whose Payload is text holding JSON again, with json and signature inside.
  // Each row breaks one step: no JSON, no Payload, an unreadable Payload, either field missing, or
  // json as a number instead of text.
  const char* undecodable[] = {
      "not json",
      R"({"Store":"GooglePlay"})",
      R"({"Payload":"not json"})",
      R"({"Payload":"{\"signature\":\"s\"}"})",
      R"({"Payload":"{\"json\":\"{}\"}"})",
      R"({"Payload":"{\"json\":5,\"signature\":\"s\"}"})",
  };
  for (const char* receipt : undecodable)
    provider->TrackAndVerifyPurchase(Purchase(rv::ProductType::Consumable, receipt));
  EXPECT_TRUE(attribution->validations.empty());
  EXPECT_TRUE(reporter.purchases.empty());

  // Once both layers are unescaped the purchase data is {"orderId":1}, handed on as text together
  // with the signature and the public key from the property list. The reporter gets
  // com.game.gems_pack, the store's id, rather than gems_pack.
  provider->TrackAndVerifyPurchase(
      Purchase(rv::ProductType::Consumable,
               R"({"Payload":"{\"json\":\"{\\\"orderId\\\":1}\",\"signature\":\"sig\"}"})"));
  ASSERT_EQ(attribution->validations.size(), 1u);
  const auto& validation = attribution->validations[0];
  EXPECT_EQ(validation.publicKey, "public-key");
  EXPECT_EQ(validation.signature, "sig");
  EXPECT_EQ(validation.purchaseData, R"({"orderId":1})");
  EXPECT_EQ(validation.price, "4.99");
  EXPECT_EQ(validation.currency, "EUR");
  EXPECT_EQ(validation.receiverObject, "AppsFlyerProvider");
  EXPECT_FALSE(validation.hadExtra);
  EXPECT_EQ(reporter.purchases, std::vector<std::string>{"com.game.gems_pack"});
}

TEST_F(AppsFlyerProviderTest, SubscriptionsReportRenewalsPerProduct) {
  const rv::StorePurchase subscription = Purchase(rv::ProductType::Subscription, "");
  // Both entry points lead to the same af_subscribe event, and the empty receipt does not matter.
  // The first report of the product is no renewal, the second one is.
  provider->TrackAndVerifyPurchase(subscription);
  provider->TrackSubscription(subscription);
  ASSERT_EQ(attribution->events.size(), 2u);
  EXPECT_EQ(attribution->events[0].name, "af_subscribe");
  EXPECT_EQ(attribution->events[0].values,
            (rv::AttributionValues{{"af_revenue", "4.99"},
                                   {"af_currency", "EUR"},
                                   {"af_content_id", "com.game.gems_pack"},
                                   {"renewal", "false"}}));
  EXPECT_EQ(attribution->events[1].values.at("renewal"), "true");
  EXPECT_EQ(reporter.subscriptions.size(), 2u);
  EXPECT_TRUE(attribution->validations.empty());
}

TEST_F(AppsFlyerProviderTest, TheDebugPropertyStopsEveryPurchaseReport) {
  device->systemProperties["debug.purchase.quokit"] = "enabled";
  // This receipt would decode, so the empty lists below are due to the property alone.
  provider->TrackAndVerifyPurchase(Purchase(
      rv::ProductType::Consumable, R"({"Payload":"{\"json\":\"{}\",\"signature\":\"s\"}"})"));
  provider->TrackSubscription(Purchase(rv::ProductType::Subscription, ""));
  EXPECT_TRUE(attribution->validations.empty());
  EXPECT_TRUE(attribution->events.empty());
  EXPECT_TRUE(reporter.purchases.empty() && reporter.subscriptions.empty());
}

TEST_F(AppsFlyerProviderTest, ValidationResultsRaiseTheirEvents) {
  int ok = 0, failed = 0;
  // These events are static, so subscribing needs no provider object.
  auto a = AppsFlyerProvider::PurchaseValidateSuccess().Subscribe([&] { ++ok; });
  auto b = AppsFlyerProvider::PurchaseValidateFail().Subscribe([&] { ++failed; });
  Send("didFinishValidateReceipt", "valid");
  Send("didFinishValidateReceiptWithError", "bad signature");
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(
      world.console.Count(rv::LogChannel::Info, "didFinishValidateReceiptWithError: bad signature"),
      1);
}

}  // namespace
}  // namespace sdk
