/*
 * Checks how settings are turned into text and then looked up. Property lists and remote JSON pass
 * through separate readers that follow the same rule, under which values become strings, so the
 * facade can let a remote value replace a local one whatever its kind was. The later tests start a
 * facade, feed it local text and remote messages, and read the answers through static calls that
 * also have to work after the facade is gone. Diagnostics may name a key but not its value.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "sdk/AndroidUtils.h"
#include "sdk/FirebaseRemoteConfig.h"
#include "sdk/PropertyListReader.h"
#include "sdk/RemoteConfigJson.h"
#include "tests/sdk/SdkTestProcess.h"

namespace sdk {
namespace {

using test::Plist;
using test::SdkTestProcess;

// Numbers are normalised, so 042 reads 42 and 6.0 reads 6, while strings keep their spaces. Kinds
// with no text form and a malformed integer become empty with a warning each, and a repeated key
// keeps its last value.
TEST(PropertyListReaderTest, ValuesBecomeTextOnceByTheirKind) {
  const PropertyListResult result = PropertyListReader::Read(Plist(R"(
    <key>text</key><string>MP</string>
    <key>spaced</key><string> 5 </string>
    <key>int</key><integer>042</integer>
    <key>negative</key><integer>-7</integer>
    <key>real</key><real>0.1</real>
    <key>wholeReal</key><real>6.0</real>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>escaped</key><string>a&amp;b&#x41;</string>
    <key>date</key><date>2020-01-01T00:00:00Z</date>
    <key>list</key><array><string>x</string></array>
    <key>badInt</key><integer>12abc</integer>
    <key>twice</key><string>first</string>
    <key>twice</key><string>last</string>)"));
  ASSERT_TRUE(result.values);
  const ConfigurationValues expected{
      {"text", "MP"},     {"spaced", " 5 "}, {"int", "42"},    {"negative", "-7"},  {"real", "0.1"},
      {"wholeReal", "6"}, {"yes", "TRUE"},   {"no", "FALSE"},  {"escaped", "a&bA"}, {"date", ""},
      {"list", ""},       {"badInt", ""},    {"twice", "last"}};
  EXPECT_EQ(*result.values, expected);
  EXPECT_EQ(result.warnings.size(), 3u);  // date, list, badInt
  // Warnings must not quote the offending value.
  for (const std::string& warning : result.warnings)
    EXPECT_EQ(warning.find("12abc"), std::string::npos);
}

TEST(PropertyListReaderTest, UnusableDocumentsGiveNoValuesAndAReason) {
  const char* documents[] = {
      "<plist><dict><key>a</key>",                // malformed
      "<plist version=\"1.0\"><array/></plist>",  // root is not a dictionary
      "",                                         // empty
      "not xml at all",
  };
  for (const char* document : documents) {
    const PropertyListResult result = PropertyListReader::Read(document);
    EXPECT_FALSE(result.values) << document;
    EXPECT_FALSE(result.error.empty()) << document;
  }
}

TEST(PropertyListReaderTest, DocumentTypeDeclarationsDefineNothing) {
  const PropertyListResult result = PropertyListReader::Read(R"(<?xml version="1.0"?>
<!DOCTYPE plist [<!ENTITY secret SYSTEM "file:///etc/passwd"><!ENTITY word "expanded">]>
<plist><dict><key>a</key><string>&secret;</string><key>b</key><string>&word;</string></dict></plist>)");
  // Refusing the document outright is as acceptable as reading it; what must not happen is that an
  // entity's content turns up in a value.
  if (result.values) {
    for (const auto& [key, value] : *result.values) {
      EXPECT_EQ(value.find("root:"), std::string::npos);
      EXPECT_EQ(value.find("expanded"), std::string::npos);
    }
  }
}

TEST(RemoteConfigJsonTest, ValuesFollowTheSameTextRule) {
  // Null reads as empty text, a nested object becomes compact JSON, and an integer beyond 32 bits
  // keeps all its digits.
  const RemoteConfigJsonResult result = RemoteConfigJson::Read(
      R"({"s":"3","n":3,"r":3.5,"t":true,"f":false,"z":null,"q":"TRUE","o":{"a":[1,2]},"big":12345678901234})");
  ASSERT_TRUE(result.values);
  const RemoteConfigValues expected{{"s", "3"},
                                    {"n", "3"},
                                    {"r", "3.5"},
                                    {"t", "TRUE"},
                                    {"f", "FALSE"},
                                    {"z", ""},
                                    {"q", "TRUE"},
                                    {"o", R"({"a":[1,2]})"},
                                    {"big", "12345678901234"}};
  EXPECT_EQ(*result.values, expected);
  // A hundred unclosed brackets have to end in a refusal like the other bad inputs. The string has
  // a name so that its pointer stays valid through the loop.
  const std::string deep(100, '[');
  for (const char* bad : {"[1,2]", "\"text\"", "{\"a\":", "", deep.c_str()}) {
    EXPECT_FALSE(RemoteConfigJson::Read(bad).values) << bad;
  }
}

class QuokitLookupTest : public SdkTestProcess {};

TEST_F(QuokitLookupTest, RemoteWinsUnlessEmptyThenLocalThenEmpty) {
  Quokit& facade = StartFacade(
      Plist(R"(<key>k</key><string>5</string><key>appId</key><string>app.local</string>)"));
  AddChild<FirebaseRemoteConfig>(facade, FirebaseRemoteConfig::kObjectName);
  struct Case {
    const char* remoteJson;
    const char* key;
    const char* expected;
  };
  // An empty or null remote value falls back to the local 5. A zero, a single space and false are
  // real answers and win.
  const Case cases[] = {
      {R"({"k":""})", "k", "5"},        {R"({"k":null})", "k", "5"},
      {R"({"k":"0"})", "k", "0"},       {R"({"k":" "})", "k", " "},
      {R"({"k":false})", "k", "FALSE"}, {R"({})", "missing", ""},
      {R"({"only":"r"})", "only", "r"},
  };
  for (const Case& c : cases) {
    rv::NativeMessages::Send(
        {FirebaseRemoteConfig::kObjectName, "ConfigJsonReceiver", c.remoteJson});
    EXPECT_EQ(Quokit::GetParameter(c.key), c.expected) << c.remoteJson;
  }
  EXPECT_EQ(Quokit::GetLocalParameter("k"), "5");
  EXPECT_EQ(Quokit::GetAppId(), "app.local");

  // The facade is destroyed and one tick run first; from then on static lookups answer with empty
  // text, even for a key the list had.
  world->Destroy(facade.gameObject());
  world.Tick();
  EXPECT_TRUE(Quokit::WasDestroyed());
  EXPECT_EQ(Quokit::Instance(), nullptr);
  EXPECT_EQ(Quokit::GetParameter("k"), "");
  EXPECT_EQ(Quokit::GetLocalParameter("k"), "");
  EXPECT_EQ(Quokit::CreateInstance(*world), nullptr) << "a destroyed facade is never re-created";
}

TEST_F(QuokitLookupTest, ThePackagedConfigurationLoadsWithEveryRequiredKey) {
  StartFacade();
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error), 0);
  EXPECT_TRUE(Quokit::Instance()->configuration().present());
  EXPECT_EQ(Quokit::GetLocalParameter("QK_SUB_TRACKING"), "TRUE");
  EXPECT_FALSE(Quokit::GetAppId().empty());
}

TEST_F(QuokitLookupTest, BrokenOrIncompleteConfigurationsAreReportedOnceAndReadEmpty) {
  // The closing tags are missing, so nothing loads and appId stays empty although it appears in
  // the text.
  StartFacade("<plist><dict><key>appId</key><string>secret-value</string>");
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "test.plist"), 1);
  EXPECT_EQ(Quokit::GetAppId(), "");
  world.console.Clear();

  // This list is readable but incomplete: absent required keys are logged by name, and asking
  // twice for the same one adds no second line.
  Quokit::Instance()->SetConfiguration(LocalConfiguration::FromText(
      Plist("<key>appId</key><string>secret-value</string>"), "test.plist"));
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "AppsFlyer_devKey"), 1);
  EXPECT_EQ(Quokit::GetRequiredLocalParameter("Facebook_appId"), "");
  EXPECT_EQ(Quokit::GetRequiredLocalParameter("Facebook_appId"), "");
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "'Facebook_appId'"), 1);
  for (const rv::ConsoleMessage& message : world.console.messages()) {
    EXPECT_EQ(message.text.find("secret-value"), std::string::npos) << message.text;
  }
}

TEST_F(QuokitLookupTest, HuaweiOnlyIsForcedByConfigurationAndAnsweredOncePerProcess) {
  // The device itself says no, so the yes comes from FORCE_HMS. The replaced list no longer forces
  // it, yet the first answer stays, and the device is queried once over both calls.
  StartFacade(Plist("<key>FORCE_HMS</key><string>TRUE</string>"));
  device->hmsOnly = false;
  EXPECT_TRUE(AndroidUtils::IsHmsOnly());
  Quokit::Instance()->SetConfiguration(LocalConfiguration::FromText(Plist(""), "test.plist"));
  EXPECT_TRUE(AndroidUtils::IsHmsOnly());
  EXPECT_EQ(device->hmsOnlyQueries, 1);
}

TEST_F(QuokitLookupTest, StorefrontFollowsThePackageSuffix) {
  // The name has to end in huawei; the same word in the middle, or an empty package, means Google
  // Play. The loop changes the package between calls, so this answer must not be cached.
  const std::pair<const char*, Storefront> cases[] = {
      {"com.x.game.huawei", Storefront::HuaweiAppGallery},
      {"com.x.huawei.game", Storefront::GooglePlayStore},
      {"", Storefront::GooglePlayStore},
  };
  for (const auto& [package, storefront] : cases) {
    device->packageIdentifier = package;
    EXPECT_EQ(AndroidUtils::GetCurrentStorefront(), storefront) << package;
  }
}

}  // namespace
}  // namespace sdk
