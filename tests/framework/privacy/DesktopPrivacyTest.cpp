/*
 * Runs the consent service against the desktop versions of the native privacy popup and the
 * advertising-identifier request, and checks how POSIX locale names are parsed. The fixture
 * installs both desktop objects over the scripted ones of its base and loads the shipped
 * application configuration. A service test then launches the service and ticks the world until
 * the popup has been asked for, while the link test calls the popup directly.
 */
#include <gtest/gtest.h>

#include "platform/android/DesktopAdvertisingIdentifierRequest.h"
#include "platform/android/DesktopDeviceLocale.h"
#include "platform/android/DesktopPrivacyPopup.h"
#include "tests/framework/privacy/PrivacyTestSupport.h"

namespace Halvora::Privacy::test {
namespace {

class DesktopPrivacyTest : public PrivacyTest {
 protected:
  DesktopPrivacyTest() {
    // The base constructor has already stored an answer under this key. Deleting it turns the
    // launch into a first one, so the desktop request has to supply the status.
    world->prefs().DeleteKey("consent_status_AdvertisingIdentifier");
    rv::InstallNativePrivacyPopup(&desktopPopup);
    rv::InstallAdvertisingIdentifierRequest(&desktopRequest);
    Configuration::Install(Configuration::LoadFile(RV_CONTENT_DIR "/config/application.json"));
  }

  rv::DesktopPrivacyPopup desktopPopup;
  rv::DesktopAdvertisingIdentifierRequest desktopRequest;
};

// Nothing here calls Accept, yet after the ticks the popup is closed and both policy types are
// granted, while the advertising identifier ends as Denied.
TEST_F(DesktopPrivacyTest, AHeadlessFirstLaunchAcceptsTheShippedPopupAndGoesOn) {
  auto service = Launch();
  world.Tick(0.02, 5);

  EXPECT_EQ(service->GetConsentStatus(ConsentType::PrivacyPolicy), ConsentStatus::Granted);
  EXPECT_EQ(service->GetConsentStatus(ConsentType::Analytics), ConsentStatus::Granted);
  EXPECT_EQ(service->GetConsentStatus(ConsentType::AdvertisingIdentifier), ConsentStatus::Denied);
  EXPECT_FALSE(desktopPopup.showing());
  EXPECT_EQ(Logged(rv::LogChannel::Info, "https://www.example.com/rizuvizer/privacy-policy"), 1);
}

TEST_F(DesktopPrivacyTest, TheWindowDrawsThePopupOpensOnlyWebLinksAndAcceptsOnTheClick) {
  // Has to be set before the launch, because with the default setting the popup would accept by
  // itself during the ticks.
  desktopPopup.SetSettings({rv::DesktopPopupAnswer::WaitForPlayer});
  std::vector<std::string> opened;
  desktopPopup.SetLinkOpener([&](const std::string& address) { opened.push_back(address); });
  auto service = Launch();
  world.Tick(0.02, 5);

  ASSERT_TRUE(desktopPopup.showing());
  EXPECT_EQ(desktopPopup.showing()->acknowledgeButtonLabel, "Accept & Continue");
  EXPECT_TRUE(desktopPopup.pauseGameWhenDisplayingPopup());
  EXPECT_TRUE(opened.empty());  // nothing opens before a click
  EXPECT_TRUE(desktopPopup.OpenLink(rv::PrivacyPopupLink::TermsOfService));
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://www.example.com/rizuvizer/terms-of-service"}));

  desktopPopup.Accept();
  EXPECT_FALSE(desktopPopup.showing());
  EXPECT_EQ(service->GetConsentStatus(ConsentType::PrivacyPolicy), ConsentStatus::Granted);
  EXPECT_FALSE(desktopPopup.OpenLink(rv::PrivacyPopupLink::PrivacyPolicy));  // closed
}

TEST_F(DesktopPrivacyTest, OnlyWebAddressesAreOpened) {
  desktopPopup.SetSettings({rv::DesktopPopupAnswer::WaitForPlayer});
  std::vector<std::string> opened;
  desktopPopup.SetLinkOpener([&](const std::string& address) { opened.push_back(address); });
  // The last two fields are the links: one has a file scheme, the other looks like a command-line
  // option. Both must be refused before the opener is called.
  desktopPopup.ShowTosAndPrivacyPolicyPopup(
      {"t", "d", "terms", "privacy", "ok", "file:///etc/passwd", "--help"});
  EXPECT_FALSE(desktopPopup.OpenLink(rv::PrivacyPopupLink::TermsOfService));
  EXPECT_FALSE(desktopPopup.OpenLink(rv::PrivacyPopupLink::PrivacyPolicy));
  EXPECT_TRUE(opened.empty());
}

TEST(DesktopDeviceLocaleTest, ReadsTheLanguageAndCountryOfAPosixLocale) {
  struct Case {
    const char* posix;
    std::optional<std::pair<std::string, std::string>> expected;
  };
  // The codeset after the dot and the modifier after the at sign are dropped, so "de_DE.UTF-8"
  // gives de and DE. A bare language keeps an empty country, while C, POSIX and the empty string
  // give no locale at all.
  const std::vector<Case> cases{
      {"de_DE.UTF-8", {{"de", "DE"}}},
      {"pt_BR@latin", {{"pt", "BR"}}},
      {"fr", {{"fr", ""}}},
      {"C", std::nullopt},
      {"POSIX", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto info = rv::DesktopDeviceLocale::Parse(c.posix);
    // Fatal on purpose: the comparison below dereferences the expected value, which must not
    // happen when it is empty.
    ASSERT_EQ(info.has_value(), c.expected.has_value()) << c.posix;
    if (info) {
      EXPECT_EQ(std::make_pair(info->language, info->country), *c.expected) << c.posix;
    }
  }
  EXPECT_TRUE(rv::IsKnownCulture("de", "DE"));
  EXPECT_FALSE(rv::IsKnownCulture("de", "XX"));
}

}  // namespace
}  // namespace Halvora::Privacy::test
