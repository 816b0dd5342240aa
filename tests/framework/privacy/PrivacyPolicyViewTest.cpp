/*
 * Tests the consent view that shows the native terms and privacy popup: the texts and links it
 * hands over, the task that completes when the close message arrives, and the rule that a single
 * popup may be open in the process. The fixture configures a popup node with default and localized
 * links. A test calls Show, looks at what the scripted popup recorded, and closes it with a
 * message sent through the world to the view's receiver object. The last test goes the whole way
 * through the consent service.
 */
#include <gtest/gtest.h>

#include "framework/privacy/ILocalizationService.h"
#include "framework/privacy/PrivacyPolicyView.h"
#include "platform/android/DeviceLocale.h"
#include "tests/framework/privacy/PrivacyTestSupport.h"

namespace Halvora::Privacy::test {
namespace {

using Events = std::vector<ConsentTypeStatus>;

// Answers with the given pair even when both strings are empty, which differs from reporting no
// locale at all.
class FixedLocale final : public rv::IDeviceLocale {
 public:
  FixedLocale(std::string language, std::string country)
      : info_{std::move(language), std::move(country)} {}
  std::optional<rv::DeviceLocaleInfo> GetDefault() override { return info_; }

 private:
  rv::DeviceLocaleInfo info_;
};

// The English default texts serve as the lookup keys. An empty optional for an unknown key leaves
// the view with its English text.
class Translations final : public ILocalizationService {
 public:
  std::optional<std::string> Localize(std::string_view key) const override {
    if (key == "Important Notice") return "Wichtiger Hinweis";
    if (key == "Accept & Continue") return "Akzeptieren";
    return std::nullopt;
  }
};

class PrivacyPolicyViewTest : public PrivacyTest {
 protected:
  PrivacyPolicyViewTest() { Configure({{"core.default_pp_screen", PopupNode()}}); }

  // The localized entries carry a language and no country, so "de" with or without DE selects the
  // same pair of links. A language without an entry falls back on the two top-level links.
  static nlohmann::json PopupNode() {
    return {{"termsOfServiceUrl", "https://example.com/terms"},
            {"privacyPolicyUrl", "https://example.com/privacy"},
            {"localizedUrls",
             {{{"isoLanguageCode", "de"},
               {"privacyPolicyUrl", "https://example.com/de/privacy"},
               {"termsOfServiceUrl", "https://example.com/de/terms"}},
              {{"isoLanguageCode", "he"},
               {"privacyPolicyUrl", "https://example.com/he/privacy"},
               {"termsOfServiceUrl", "https://example.com/he/terms"}}}}};
  }

  static bool ReceiverExists(rv::World& world) {
    return world.Find(PrivacyPolicyView::ProxyObjectName) != nullptr;
  }

  // The tests expect the granted statuses back in this same order.
  const Events unanswered{{ConsentType::PrivacyPolicy, ConsentStatus::Unknown},
                          {ConsentType::Analytics, ConsentStatus::Unknown}};
};

TEST_F(PrivacyPolicyViewTest, ShowsTheDefaultTextsAndClosingGrantsEveryShownType) {
  PrivacyPolicyView view;
  // Compared as a set of bits: 23 is 16 + 4 + 2 + 1, so the bit worth 8 is not supported.
  EXPECT_EQ(view.SupportedConsentTypes(), static_cast<ConsentType>(23));
  auto result = view.Show(unanswered);

  // The pause option must reach the native popup before it is shown, so the order of the calls is
  // checked along with the flag.
  EXPECT_EQ(popup.calls, (std::vector<std::string>{"configure true", "show"}));
  ASSERT_EQ(popup.shown.size(), 1u);
  const rv::PrivacyPopupContent expected{
      "Important Notice",
      "I confirm I have read and accept the Privacy Policy and Terms of Service.",
      "Terms of Service",
      "Privacy Policy",
      "Accept & Continue",
      "https://example.com/terms",
      "https://example.com/privacy"};
  EXPECT_EQ(popup.shown[0], expected);
  EXPECT_TRUE(ReceiverExists(*world));
  EXPECT_FALSE(result.IsCompleted());

  ASSERT_TRUE(popup.Close(*world));
  ASSERT_TRUE(result.IsCompleted());
  EXPECT_EQ(*result.Result().ConsentsStatuses(),
            (Events{{ConsentType::PrivacyPolicy, ConsentStatus::Granted},
                    {ConsentType::Analytics, ConsentStatus::Granted}}));
  EXPECT_FALSE(PrivacyPolicyView::IsPopupOpen());
  // The popup counts as closed as soon as the message has been handled, but the receiver object is
  // only expected to be gone once a tick has run.
  world.Tick();
  EXPECT_FALSE(ReceiverExists(*world));
}

struct LanguageCase {
  const char* language;
  const char* country;
  const char* privacyLink;
  const char* termsLink;
};

class PopupLanguageTest : public PrivacyPolicyViewTest,
                          public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(PopupLanguageTest, LinksFollowTheDeviceLanguageWithTheDefaultsAsFallback) {
  FixedLocale locale(GetParam().language, GetParam().country);
  // The locale must be in place before the view picks its links. The base destructor resets the
  // provider, so the next test does not inherit it.
  SystemLocaleProvider::Initialize(locale);
  PrivacyPolicyView view;
  auto result = view.Show(unanswered);
  ASSERT_EQ(popup.shown.size(), 1u);
  EXPECT_EQ(popup.shown[0].privacyLink, GetParam().privacyLink);
  EXPECT_EQ(popup.shown[0].termsLink, GetParam().termsLink);
}

// German is found with and without a country, and French has no entry and gets the defaults. The
// code iw has no entry of its own either, yet must lead to the links stored under "he".
INSTANTIATE_TEST_SUITE_P(
    Languages, PopupLanguageTest,
    ::testing::Values(
        LanguageCase{"de", "DE", "https://example.com/de/privacy", "https://example.com/de/terms"},
        LanguageCase{"de", "", "https://example.com/de/privacy", "https://example.com/de/terms"},
        LanguageCase{"fr", "FR", "https://example.com/privacy", "https://example.com/terms"},
        LanguageCase{"", "", "https://example.com/privacy",
                     "https://example.com/terms"},  // invariant
        // Android's withdrawn code for Hebrew.
        LanguageCase{"iw", "IL", "https://example.com/he/privacy",
                     "https://example.com/he/terms"}));

TEST_F(PrivacyPolicyViewTest, TextsGoThroughTheLocalisationServiceWhenThereIsOne) {
  // Registered before Show, so that the view finds the service when it builds the popup content.
  Core::Register<Translations, ILocalizationService>(std::make_shared<Translations>());
  PrivacyPolicyView view;
  auto result = view.Show(unanswered);
  ASSERT_EQ(popup.shown.size(), 1u);
  EXPECT_EQ(popup.shown[0].title, "Wichtiger Hinweis");
  EXPECT_EQ(popup.shown[0].acknowledgeButtonLabel, "Akzeptieren");
  EXPECT_EQ(popup.shown[0].termsButtonLabel, "Terms of Service");  // no such key
}

TEST_F(PrivacyPolicyViewTest, OnlyOnePopupIsOpenInTheProcess) {
  PrivacyPolicyView first;
  PrivacyPolicyView second;
  auto open = first.Show(unanswered);
  // The refusal is a completed result that carries an error, not a fault, and it never reaches the
  // native popup: the count of shown popups stays at 1.
  auto refused = second.Show(unanswered);
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_EQ(refused.Result().Error(), "Can't show multiple consent screens at once");
  EXPECT_EQ(popup.shown.size(), 1u);

  popup.Close(*world);
  EXPECT_EQ(open.Result().ConsentsStatuses()->size(), 2u);
  // The same view that was refused can show once the first popup has closed.
  auto again = second.Show(unanswered);
  EXPECT_EQ(popup.shown.size(), 2u);
  EXPECT_FALSE(again.IsCompleted());
}

TEST_F(PrivacyPolicyViewTest, AFailedShowEndsWithTheErrorAndFreesThePopup) {
  popup.failShow = true;
  {
    PrivacyPolicyView view;
    auto failed = view.Show(unanswered);
    ASSERT_TRUE(failed.IsFaulted());
    // The exception thrown by the native popup does not escape from Show. It is kept in the task
    // and thrown again when the result is read.
    EXPECT_THROW(failed.Result(), std::runtime_error);
  }
  EXPECT_FALSE(PrivacyPolicyView::IsPopupOpen());
  world.Tick();
  EXPECT_FALSE(ReceiverExists(*world));

  Configure(nlohmann::json::object());  // no popup node
  // With the scripted failure switched off, the missing configuration node is the only cause left
  // for the fault below.
  popup.failShow = false;
  PrivacyPolicyView view;
  EXPECT_TRUE(view.Show(unanswered).IsFaulted());
  // Here the view is still alive, so the failed Show itself must have freed the popup, not the
  // view's destructor.
  EXPECT_FALSE(PrivacyPolicyView::IsPopupOpen());
}

TEST_F(PrivacyPolicyViewTest, ADestroyedViewFreesThePopupAndIgnoresALateClose) {
  {
    PrivacyPolicyView view;
    auto pending = view.Show(unanswered);
    EXPECT_TRUE(PrivacyPolicyView::IsPopupOpen());
  }
  // Destroying the view with its task still pending has to release the process-wide slot, or no
  // later view could show a popup.
  EXPECT_FALSE(PrivacyPolicyView::IsPopupOpen());
  EXPECT_FALSE(popup.Close(*world));  // the receiver is already on its way out
}

TEST_F(PrivacyPolicyViewTest, TheConsentServiceAsksThroughThePopup) {
  // Type 3 combines PrivacyPolicy and Analytics in one entry that is asked automatically, so one
  // popup answers for both.
  Configure({{"core.default_pp_screen", PopupNode()},
             {"consent", ConsentNode({{3, "Halvora.Privacy.PrivacyPolicyView", true}})}});
  auto service = Launch();
  // Subscribed before Settle runs the automatic ask, so that none of its change events is missed.
  ChangeRecorder changes(*service);
  Settle();
  ASSERT_EQ(popup.shown.size(), 1u);

  // A second ask while the popup is open is refused rather than answered by the same close.
  auto second = service->AskForConsentAsync(ConsentType::PrivacyPolicy);
  EXPECT_EQ(second.Result().Error(), "Can't show multiple consent screens at once");

  popup.Close(*world);
  // Exactly two events: the refused second ask must not add any or change a status.
  EXPECT_EQ(changes.events, (Events{{ConsentType::PrivacyPolicy, ConsentStatus::Granted},
                                    {ConsentType::Analytics, ConsentStatus::Granted}}));
}

}  // namespace
}  // namespace Halvora::Privacy::test
