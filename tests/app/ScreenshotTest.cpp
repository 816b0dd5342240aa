#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/Screenshot.h"
#include "game/core/GameEvents.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/heroes/RizuvIzerModel.h"
#include "game/racers/AICharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "game/screens/UIActionButton.h"
#include "game/screens/UICompleteScreen.h"
#include "game/screens/UIFailScreen.h"
#include "game/screens/UIHudScreen.h"
#include "game/screens/UINewUnlockScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/World.h"
#include "platform/render/UiDrawer.h"

// Off-screen frames of the shipped race content, checked by the colours of screen regions where
// the engine says things are (not against stored images, so software and hardware drivers agree).
namespace app {
namespace {

// Landscape: the race camera frames both lanes only on a wide screen; on a portrait one the rival
// starts beyond the left edge.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using Rgb = std::array<float, 3>;

Rgb MeanAround(const Screenshot& shot, glm::vec2 point, int radius = 2) {
  Rgb sum{0, 0, 0};
  int count = 0;
  for (int y = static_cast<int>(point.y) - radius; y <= static_cast<int>(point.y) + radius; ++y) {
    for (int x = static_cast<int>(point.x) - radius; x <= static_cast<int>(point.x) + radius; ++x) {
      if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) +
                              static_cast<std::size_t>(x)) *
                             4;
      for (int c = 0; c < 3; ++c)
        sum[static_cast<std::size_t>(c)] += shot.rgba[at + static_cast<std::size_t>(c)] / 255.0f;
      ++count;
    }
  }
  for (float& c : sum) c /= static_cast<float>(count > 0 ? count : 1);
  return sum;
}

Rgb ToRgb(const rv::Color& c) { return {c.r, c.g, c.b}; }

float Distance(const Rgb& a, const Rgb& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The hue of a colour as its share of each channel: lighting scales a colour, not its shares.
Rgb Shares(const Rgb& c) {
  const float sum = c[0] + c[1] + c[2] + 1e-4f;
  return {c[0] / sum, c[1] / sum, c[2] / sum};
}

bool Inside(glm::vec2 p) { return p.x >= 4 && p.y >= 4 && p.x < kWidth - 4 && p.y < kHeight - 4; }

struct SeenRacer {
  std::string name;
  glm::vec2 screen;
  rv::Color color;
};

// Where a racer's body shows on the screen and the colour of its shown hero model.
SeenRacer See(const game::BaseCharacter& racer, const rv::Camera& camera) {
  SeenRacer seen{racer.gameObject().name(), {-1, -1}, {}};
  const auto* looks = racer.gameObject().GetComponent<game::RizuvIzerModel>();
  if (looks == nullptr || looks->activeModel() == nullptr || !looks->activeModel()->model)
    return seen;
  const rv::GameObject& model = *looks->activeModel()->model;
  const auto* body = model.GetComponent<rv::MeshRenderer>();
  if (body == nullptr || !body->sharedMaterial) return seen;
  seen.color = body->sharedMaterial->color();
  seen.screen =
      glm::vec2(camera.WorldToScreenPoint(model.transform().TransformPoint(body->center)));
  return seen;
}

ScreenshotRequest Request(ShotStage stage) {
  ScreenshotRequest request;
  request.contentDir = RV_CONTENT_DIR;
  request.stage = stage;
  request.width = kWidth;
  request.height = kHeight;
  return request;
}

TEST(ScreenshotTest, RaceFrameShowsTrackRacersAndHeroButtons) {
  std::vector<SeenRacer> racers;
  struct SeenButton {
    rv::UiRect rect;
    rv::Color ring;
  };
  std::vector<SeenButton> buttons;
  glm::vec2 trackPoint{-1};
  ScreenshotRequest request = Request(ShotStage::Race);
  request.frames = 60;
  request.inspect = [&](rv::World& world) {
    const rv::Camera* camera = rv::Camera::main(world);
    ASSERT_NE(camera, nullptr);
    if (auto* player = game::PlayerCharacter::instance.get()) {
      racers.push_back(See(*player, *camera));
      // Ahead of the player, on the running surface.
      trackPoint = glm::vec2(
          camera->WorldToScreenPoint(player->transform().position() + glm::vec3(4, 0, 0)));
    }
    for (const auto& ai : game::AICharacter::objects) {
      if (ai) racers.push_back(See(*ai, *camera));
    }
    if (const auto* hud = game::UIHudScreen::instance.get()) {
      for (const auto& object : hud->actionButtons) {
        const game::UIActionButton* button = game::UIHudScreen::ButtonOf(object);
        if (button == nullptr || !button->background) continue;
        buttons.push_back({object->GetComponent<rv::RectTransform>()->ScreenRect(),
                           button->background->drawColor()});
      }
    }
  };
  const Screenshot shot = TakeScreenshot(request);
  ASSERT_EQ(shot.error, "");
  ASSERT_EQ(shot.rgba.size(), static_cast<std::size_t>(kWidth * kHeight * 4));

  // The camera looks down the track, which runs up the middle of the frame: beside it, the sky.
  const Rgb sky = MeanAround(shot, {20.0f, kHeight * 0.5f});
  ASSERT_TRUE(Inside(trackPoint));
  EXPECT_GT(Distance(MeanAround(shot, trackPoint), sky), 0.08f)
      << "the track is missing ahead of the player";

  ASSERT_EQ(racers.size(), 2u) << "the player and one rival";
  for (const SeenRacer& racer : racers) {
    SCOPED_TRACE(racer.name);
    ASSERT_TRUE(Inside(racer.screen)) << racer.screen.x << ", " << racer.screen.y;
    // Seen from above, parts on the back and shoulders cover the body's middle: its colour must
    // show close by.
    float nearest = 1e9f;
    for (int dy = -12; dy <= 12; dy += 3) {
      for (int dx = -12; dx <= 12; dx += 3) {
        const Rgb seen = MeanAround(shot, racer.screen + glm::vec2(dx, dy), 1);
        nearest = std::min(nearest, Distance(Shares(seen), Shares(ToRgb(racer.color))));
      }
    }
    EXPECT_LT(nearest, 0.12f);
  }

  ASSERT_GE(buttons.size(), 2u) << "one hero button per hero of the level";
  for (const SeenButton& button : buttons) {
    // The ring of the button's background between its edge and its icon.
    const glm::vec2 ring{button.rect.min.x + button.rect.size.x * 0.5f,
                         button.rect.min.y + button.rect.size.y * 0.075f};
    EXPECT_LT(Distance(MeanAround(shot, ring, 1), ToRgb(button.ring)), 0.06f);
  }
}

TEST(ScreenshotTest, FailFrameShowsItsPanelOverTheDimmedRace) {
  rv::UiRect continueRect;
  rv::Color continueColor;
  ScreenshotRequest request = Request(ShotStage::Fail);
  request.inspect = [&](rv::World&) {
    const game::UIFailScreen* fail = game::UIFailScreen::instance.get();
    ASSERT_NE(fail, nullptr);
    ASSERT_TRUE(fail->continueButton);
    const rv::GameObject& button = fail->continueButton->gameObject();
    continueRect = button.GetComponent<rv::RectTransform>()->ScreenRect();
    continueColor = button.GetComponent<rv::UiImage>()->drawColor();
  };
  const Screenshot shot = TakeScreenshot(request);
  ASSERT_EQ(shot.error, "");
  ASSERT_GT(continueRect.size.x, 0.0f);
  // Left of the label, inside the button.
  const glm::vec2 inButton{continueRect.min.x + continueRect.size.x * 0.06f,
                           continueRect.center().y};
  EXPECT_LT(Distance(MeanAround(shot, inButton), ToRgb(continueColor)), 0.06f);
  // The race behind the panel is dimmed: the top of the screen is darker than the light sky.
  const Rgb top = MeanAround(shot, {kWidth / 2.0f, kHeight - 20.0f});
  EXPECT_LT(top[0] + top[1] + top[2], 1.8f);
}

TEST(ScreenshotTest, CompletionFrameOffersTheCollectsAfterAWin) {
  rv::UiRect collectRect;
  rv::Color collectColor;
  std::string money;
  glm::vec2 heroHead{-1, -1};
  ScreenshotRequest request = Request(ShotStage::Complete);
  request.frames = 90;  // the count-up has reached its target
  request.inspect = [&](rv::World&) {
    const game::UICompleteScreen* complete = game::UICompleteScreen::instance.get();
    ASSERT_NE(complete, nullptr);
    ASSERT_TRUE(complete->collectButton);
    const rv::GameObject& button = *complete->collectButton;
    collectRect = button.GetComponent<rv::RectTransform>()->ScreenRect();
    collectColor = button.GetComponent<rv::UiImage>()->drawColor();
    money = complete->moneyLabel ? complete->moneyLabel->text : "";
    // The middle of the next hero's topmost part (the head: the buttons may cover the body), placed
    // in the silhouette panel's model holder.
    const rv::GameObject* model = complete->currentSilhouetteModel.get();
    const rv::GameObject* holder = complete->silhouetteObjectParent.get();
    ASSERT_TRUE(model != nullptr && holder != nullptr);
    float top = -1e9f;
    for (const rv::MeshRenderer* part : model->GetComponentsInChildren<rv::MeshRenderer>()) {
      const glm::vec3 local =
          holder->transform().InverseTransformPoint(part->transform().TransformPoint(part->center));
      if (local.y > top) {
        top = local.y;
        heroHead = rv::FrameOf(*holder).ToScreen({local.x, local.y});
      }
    }
  };
  const Screenshot shot = TakeScreenshot(request);
  ASSERT_EQ(shot.error, "");
  EXPECT_EQ(money, "+100");
  ASSERT_GT(collectRect.size.x, 0.0f);
  const glm::vec2 inButton{collectRect.min.x + collectRect.size.x * 0.06f, collectRect.center().y};
  EXPECT_LT(Distance(MeanAround(shot, inButton), ToRgb(collectColor)), 0.06f);
  ASSERT_TRUE(Inside(heroHead));
  EXPECT_LT(Distance(MeanAround(shot, heroHead, 1), ToRgb(rv::UiDrawer::kSilhouetteColor)), 0.06f)
      << "the next hero shows as a silhouette";
}

// The unlock screen over the completion screen: the hero's figure, its name and the line that it is
// the player's now, on an opaque panel (nothing of the race shows through), and a claim button
// whose label says it plays a video and goes back to the menu.
TEST(ScreenshotTest, NewUnlockFrameShowsTheHeroOnAnOpaquePanel) {
  rv::UiRect iconRect, panelRect;
  rv::Color panelColor;
  std::string name, owned, claim;
  // (After a win, so that the level loop is where an unlock leaves it.)
  ScreenshotRequest request = Request(ShotStage::Complete);
  request.width = 720;  // the phone's portrait screen the layout is made for
  request.height = 1280;
  request.prepare = [](rv::World&) {
    game::RizuvIzerManager* roster = game::RizuvIzerManager::instance.get();
    ASSERT_NE(roster, nullptr);
    const game::Hero* wasp = roster->FindHero(game::HeroType::WASP);
    ASSERT_NE(wasp, nullptr);
    game::GameEvents::EnterNewUnlock(*wasp);
  };
  request.inspect = [&](rv::World&) {
    const game::UINewUnlockScreen* unlock = game::UINewUnlockScreen::instance.get();
    ASSERT_NE(unlock, nullptr);
    ASSERT_TRUE(unlock->heroIcon && unlock->heroName && unlock->ownedLine && unlock->getItButton);
    iconRect = unlock->heroIcon->gameObject().GetComponent<rv::RectTransform>()->ScreenRect();
    name = unlock->heroName->text;
    owned = unlock->ownedLine->text;
    for (const auto* label :
         unlock->getItButton->gameObject().GetComponentsInChildren<rv::UiText>())
      claim += label->text;
    const rv::GameObject& panel = *unlock->panel;
    panelRect = panel.GetComponent<rv::RectTransform>()->ScreenRect();
    panelColor = panel.GetComponent<rv::UiImage>()->drawColor();
  };
  const Screenshot shot = TakeScreenshot(request);
  ASSERT_EQ(shot.error, "");
  EXPECT_EQ(name, "WASP");
  EXPECT_NE(owned.find("WASP is yours"), std::string::npos) << owned;
  EXPECT_NE(claim.find("VIDEO"), std::string::npos) << claim;
  EXPECT_NE(claim.find("MENU"), std::string::npos) << claim;
  EXPECT_EQ(claim.find("GET IT"), std::string::npos) << claim;
  EXPECT_FLOAT_EQ(panelColor.a, 1.0f);
  // Empty parts of the panel (its corners) have the panel's own colour: nothing shows through.
  for (const glm::vec2 corner : {panelRect.min + glm::vec2(6.0f), panelRect.max() - glm::vec2(6.0f),
                                 glm::vec2(panelRect.min.x + 6.0f, panelRect.max().y - 6.0f)}) {
    EXPECT_LT(Distance(MeanAround(shot, corner), ToRgb(panelColor)), 0.03f);
  }
  // The figure's light plate fills the middle of the icon.
  ASSERT_GT(iconRect.size.x, 0.0f);
  const Rgb plate = MeanAround(shot, iconRect.center() + glm::vec2(0.0f, iconRect.size.y * 0.4f));
  EXPECT_GT(plate[0] + plate[1] + plate[2], 2.4f) << "no figure where the hero's icon is";
}

}  // namespace
}  // namespace app
