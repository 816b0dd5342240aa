/*
 * Puts a panel over a desktop privacy popup, drives it with key presses and mouse releases, and
 * checks the effect on the popup. The fixture shows the popup before a test body runs, so each
 * panel starts with an unanswered question. Links go to an opener that only records the address,
 * so no browser starts. Pressing Accept closes the popup, and after that the panel no longer takes
 * keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/DesktopPrivacyPopup.h"
#include "platform/engine/World.h"
#include "platform/render/PrivacyPopupPanel.h"

// The privacy panel answered from the keyboard and the mouse, and what it says about the links.
namespace rv {
namespace {

using Key = WindowEvent::Key;
constexpr glm::ivec2 kScreen{720, 1280};
const PrivacyPopupContent kContent{"Important Notice",  "Please accept.", "Terms of Service",
                                   "Privacy Policy",    "Accept",         "https://t.example/",
                                   "https://p.example/"};

class PrivacyPopupPanelTest : public testing::Test {
 protected:
  PrivacyPopupPanelTest() {
    popup.SetLinkOpener([this](const std::string& address) { opened.push_back(address); });
    popup.ShowTosAndPrivacyPolicyPopup(kContent);
  }

  World world;
  DesktopPrivacyPopup popup{{DesktopPopupAnswer::WaitForPlayer}};
  std::vector<std::string> opened;
};

TEST_F(PrivacyPopupPanelTest, TabMovesBetweenTheButtonsAndEnterPressesTheFocusedOne) {
  PrivacyPopupPanel panel(popup);
  EXPECT_EQ(panel.focus(), PrivacyPopupPanel::Focus::Accept);
  EXPECT_TRUE(panel.Key(Key::Tab));
  EXPECT_EQ(panel.focus(), PrivacyPopupPanel::Focus::Terms);
  EXPECT_TRUE(panel.Key(Key::Enter));
  EXPECT_EQ(opened, std::vector<std::string>{"https://t.example/"});
  EXPECT_EQ(panel.notice(),
            "Printed on the console (RV_OPEN_LINKS=1 opens your browser): https://t.example/");
  EXPECT_TRUE(panel.Key(Key::Tab));
  EXPECT_EQ(panel.focus(), PrivacyPopupPanel::Focus::Privacy);
  // Space is taken but presses nothing: the focus is on Privacy here, yet the count of opened
  // links at the end is still one.
  EXPECT_TRUE(panel.Key(Key::Space)) << "every key is the panel's while it shows";
  EXPECT_TRUE(panel.Key(Key::Tab));
  EXPECT_TRUE(panel.Key(Key::Tab));
  EXPECT_EQ(panel.focus(), PrivacyPopupPanel::Focus::Terms) << "Tab wraps round";
  // Two more steps, Terms to Privacy to Accept, put the focus where Enter closes the popup.
  EXPECT_TRUE(panel.Key(Key::Tab));
  EXPECT_TRUE(panel.Key(Key::Tab));
  ASSERT_TRUE(panel.Key(Key::Enter));
  EXPECT_FALSE(popup.showing()) << "Enter on Accept answers the popup";
  EXPECT_FALSE(panel.Key(Key::Enter)) << "closed: the game gets its keys back";
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(PrivacyPopupPanelTest, AClickedLinkSaysWhereItWent) {
  PrivacyPopupPanel panel(popup, /*linksOpenInBrowser=*/true);
  // The layout must come from the same screen size that Release gets, or the centres might miss
  // the boxes the panel tests against.
  const PrivacyPopupPanel::Layout layout = PrivacyPopupPanel::LayoutFor(kScreen);
  EXPECT_TRUE(panel.Release(layout.privacy.center(), kScreen));
  EXPECT_EQ(opened, std::vector<std::string>{"https://p.example/"});
  EXPECT_EQ(panel.notice(), "Opened in your browser: https://p.example/");
  EXPECT_EQ(panel.focus(), PrivacyPopupPanel::Focus::Privacy);
  // Two opposite corners inside an upright rectangle put the whole box inside it.
  for (const UiRect& box : {layout.title, layout.description, layout.notice, layout.terms})
    EXPECT_TRUE(layout.panel.Contains(box.min) && layout.panel.Contains(box.max()));
  EXPECT_TRUE(panel.Release(layout.accept.center(), kScreen));
  EXPECT_FALSE(popup.showing());
}

}  // namespace
}  // namespace rv
