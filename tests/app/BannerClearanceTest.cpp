// Every button of the level cycle's screens lies above the strip the banner advert takes when it
// is up (the network's and the cross-promotion banner alike), at portrait and landscape window
// sizes: the screens keep it free whether or not a banner shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Screenshot.h"
#include "game/screens/UINewUnlockScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/World.h"
#include "platform/render/AdvertPanel.h"
#include "platform/render/CrossPromoPanel.h"

namespace app {
namespace {

bool Meet(const rv::UiRect& a, const rv::UiRect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

void CollectButtons(rv::GameObject& object, std::vector<rv::UiButton*>& out) {
  if (!object.activeInHierarchy()) return;
  if (rv::UiButton* button = object.GetComponent<rv::UiButton>()) out.push_back(button);
  for (rv::Transform* child : object.transform().children())
    CollectButtons(child->gameObject(), out);
}

// The buttons that are on screen now and the names of those that meet the banner's strip.
std::vector<std::string> ButtonsOnTheBanner(rv::World& world, glm::ivec2 screen, int& seen) {
  // The network's banner and the cross-promotion banner take the same strip.
  const rv::UiRect banner = rv::AdvertPanel::LayoutFor(screen).banner;
  EXPECT_EQ(banner.size, rv::CrossPromoPanel::LayoutFor(screen).banner.size);
  std::vector<rv::UiButton*> buttons;
  for (const std::unique_ptr<rv::Scene>& scene : world.scenes()) {
    for (rv::GameObject* root : scene->rootObjects()) CollectButtons(*root, buttons);
  }
  std::vector<std::string> covered;
  for (const rv::UiButton* button : buttons) {
    const rv::RectTransform* rect = button->gameObject().GetComponent<rv::RectTransform>();
    if (rect == nullptr) continue;
    ++seen;
    if (Meet(rect->ScreenRect(), banner)) covered.push_back(button->gameObject().name());
  }
  return covered;
}

struct StageCase {
  ShotStage stage;
  const char* name;
};

TEST(BannerClearanceTest, NoButtonOfAnyStageMeetsTheBanner) {
  for (const StageCase stage :
       {StageCase{ShotStage::Race, "race"}, StageCase{ShotStage::Fail, "fail"},
        StageCase{ShotStage::Complete, "complete"}, StageCase{ShotStage::Menu, "menu"}}) {
    for (const glm::ivec2 screen :
         {glm::ivec2(720, 1280), glm::ivec2(1080, 1920), glm::ivec2(1280, 720)}) {
      SCOPED_TRACE(std::string(stage.name) + " at " + std::to_string(screen.x) + "x" +
                   std::to_string(screen.y));
      ScreenshotRequest request;
      request.contentDir = RV_CONTENT_DIR;
      request.stage = stage.stage;
      request.frames = 30;
      request.width = screen.x;
      request.height = screen.y;
      request.inspect = [&](rv::World& world) {
        int seen = 0;
        EXPECT_EQ(ButtonsOnTheBanner(world, screen, seen), std::vector<std::string>{});
        EXPECT_GT(seen, 0) << "the stage shows buttons";
        if (stage.stage != ShotStage::Complete) return;
        // The new-unlock screen follows a completion that unlocks a hero.
        game::UINewUnlockScreen* unlock = game::UINewUnlockScreen::instance.get();
        ASSERT_NE(unlock, nullptr);
        unlock->Show();
        seen = 0;
        EXPECT_EQ(ButtonsOnTheBanner(world, screen, seen), std::vector<std::string>{})
            << "new-unlock screen";
        EXPECT_GT(seen, 0);
      };
      const Screenshot shot = TakeScreenshot(request);
      ASSERT_TRUE(shot.error.empty()) << shot.error;
    }
  }
}

}  // namespace
}  // namespace app
