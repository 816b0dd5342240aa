/*
 * Runs the whole painting chain on the CPU passes, without a graphics context. Most tests build a
 * PaintRig, hold the pointer at chosen pixels and compare mask texels and counts with what the
 * geometry predicts. The pictures' list, the view camera and the cursor's rectangle are static, so
 * each test builds its own world and lets it go at the end. The last test loads the real scene
 * file and rubs both pictures until the game completes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "minigames/painting/CpuPaintPasses.h"
#include "minigames/painting/PaintSystem.h"
#include "minigames/painting/PaintingMiniGame.h"
#include "minigames/painting/PaintingRub.h"
#include "minigames/painting/PaintingTypes.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiImage.h"
#include "tests/minigames/painting/PaintRig.h"

namespace minigames::test {
namespace {

// Counts fully opaque texels only; a partly painted value such as 254 would not count.
int Painted(const std::vector<int>& alpha) {
  int count = 0;
  for (const int a : alpha) count += a == 255 ? 1 : 0;
  return count;
}

// The screen pixel at the centre of mask texel (i, j) of the left quad.
glm::vec2 LeftTexelCentre(int i, int j) {
  // Each texel is 2 pixels wide and the quad starts at pixel (0, 16): texel (0, 0) has its centre
  // at (1, 17) and texel (15, 15) at (31, 47).
  return {(static_cast<float>(i) + 0.5f) * 2.0f, 16.0f + (static_cast<float>(j) + 0.5f) * 2.0f};
}

TEST(PaintingCpu, FirstTwoObjectsTakeIdsFiveAndTenAndLogThem) {
  PaintRig rig(std::make_unique<minigames::CpuPaintPasses>());
  EXPECT_EQ(rig.left->id(), 5);
  EXPECT_EQ(rig.right->id(), 10);
  EXPECT_EQ(rig.world.console.Count(rv::LogChannel::Info, "Left ID = 5"), 1);
  EXPECT_EQ(rig.world.console.Count(rv::LogChannel::Info, "Right ID = 10"), 1);
  // The list is static, so a size of exactly 2 also shows that rigs of earlier tests left no
  // entries behind.
  ASSERT_EQ(PaintableObject::objects.size(), 2u);
  EXPECT_EQ(PaintableObject::objects[0], rig.left);
}

TEST(PaintingCpu, ReEnabledObjectTakesAFreeIdAndKeepsItsPaintApart) {
  PaintRig rig(std::make_unique<minigames::CpuPaintPasses>());
  // Disabling gives up the id and the place in the list. Enabling again takes the lowest free id
  // but joins the list at the end, behind the right object.
  rig.left->gameObject().SetActive(false);
  rig.left->gameObject().SetActive(true);
  EXPECT_EQ(rig.left->id(), 5);  // not 10, the id the right object holds
  // The material must carry the same id as the object, since the id is what keeps one picture's
  // paint out of another's mask.
  EXPECT_EQ(rig.left->renderer()->material().GetFloat("_ObjectID"), 5.0f);
  ASSERT_EQ(PaintableObject::objects.size(), 2u);
  EXPECT_EQ(PaintableObject::objects[1], rig.left);  // enable order

  // The 16 pixel brush spans x 40 to 56 here, well inside the right quad's 32 to 63.
  rig.HoldAt({48, 32});  // over the right object only
  EXPECT_GT(Painted(rig.MaskAlpha(*rig.right)), 0);
  EXPECT_EQ(Painted(rig.MaskAlpha(*rig.left)), 0);
}

TEST(PaintingCpu, CountIsZeroAfterClearAndFullAfterAFullRub) {
  PaintRig rig(std::make_unique<minigames::CpuPaintPasses>());
  EXPECT_EQ(rig.leftCounter->Count(), 0);
  const rv::Camera& camera = *TexturePainterCamera::viewCamera;
  const glm::vec4 rect = PaintingRub::ScreenRect(camera, *rig.left);
  // Left, bottom, right and top in pixels, the last two being one past the final pixel: 16 + 32 =
  // 48.
  EXPECT_EQ(rect, glm::vec4(0, 16, 32, 48));
  for (const glm::vec2 point : PaintingRub::Zigzag(rect, PaintRig::kBrush)) rig.HoldAt(point);
  rig.Idle();
  // The count is on a scale of 0 to 255 and is not a number of texels: all 256 texels painted read
  // as 255, which CountDt turns into 1.
  EXPECT_EQ(rig.leftCounter->Count(), 255);
  EXPECT_FLOAT_EQ(rig.leftCounter->CountDt(), 1.0f);
  EXPECT_EQ(Painted(rig.MaskAlpha(*rig.left)), PaintRig::kMask * PaintRig::kMask);
  rig.left->Clear();
  EXPECT_EQ(rig.leftCounter->Count(), 0);
}

TEST(PaintingCpu, StampPaintsTheTexelsUnderTheBrushDiscAndNothingElse) {
  PaintRig rig(std::make_unique<minigames::CpuPaintPasses>());
  const glm::vec2 pointer(16, 32);
  rig.HoldAt(pointer);
  const std::vector<int> alpha = rig.MaskAlpha(*rig.left);
  int inside = 0;
  for (int j = 0; j < PaintRig::kMask; ++j) {
    for (int i = 0; i < PaintRig::kMask; ++i) {
      const glm::vec2 centre = LeftTexelCentre(i, j);
      // Texel (8, 8) has its centre at (17, 33), about 1.4 pixels away, and must be painted; texel
      // (0, 8) at (1, 33) is about 15 away and must not be. Between 6 and 10 pixels either answer
      // is accepted.
      const float distance = std::hypot(centre.x - pointer.x, centre.y - pointer.y);
      // The values run row by row from the bottom, so texel (i, j) is at j * 16 + i.
      const bool painted = alpha[static_cast<std::size_t>(j * PaintRig::kMask + i)] == 255;
      // The disc has a radius of 8 pixels; a texel is 2 pixels wide, so its centre may sit up to
      // 1.5 pixels from the brush pixel that painted it.
      if (distance <= 6.0f) {
        EXPECT_TRUE(painted) << i << "," << j;
      }
      if (distance >= 10.0f) {
        EXPECT_FALSE(painted) << i << "," << j;
      }
      inside += painted ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(Painted(rig.MaskAlpha(*rig.right)), 0);
}

TEST(PaintingCpu, BrushOverBackgroundLeavesMasksButStillRaisesCountChanged) {
  PaintRig rig(std::make_unique<minigames::CpuPaintPasses>());
  int changes = 0;
  auto watch = rig.leftCounter->onCountChanged.Subscribe([&] { ++changes; });
  rig.HoldAt({16, 4});  // the brush square spans y -4..12, below both quads
  // Here the brush spans y 52 to 68, above both quads, which end at 47.
  rig.HoldAt({40, 60});
  // One event for each frame with the pointer held, even though no texel changed.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Painted(rig.MaskAlpha(*rig.left)), 0);
  EXPECT_EQ(Painted(rig.MaskAlpha(*rig.right)), 0);
}

TEST(PaintingCpu, PaintIsOnlyEverAddedAndNotWhileThePointerIsUp) {
  PaintRig rig(std::make_unique<minigames::CpuPaintPasses>());
  rig.HoldAt({12, 28});
  const std::vector<int> first = rig.MaskAlpha(*rig.left);
  rig.HoldAt({20, 36});
  const std::vector<int> second = rig.MaskAlpha(*rig.left);
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Checks one direction only: a painted texel must stay painted, while an unpainted one may
    // have been reached by the second stamp.
    if (first[i] == 255) {
      EXPECT_EQ(second[i], 255) << i;
    }
  }
  EXPECT_GT(Painted(second), Painted(first));
  rig.Idle();
  // A stamp at this place would reach new texels, such as (1, 1) with its centre at (3, 19), so an
  // unchanged mask proves that moving without a press paints nothing.
  rig.input->MoveTo({4, 20});
  rig.world.Tick();
  EXPECT_EQ(rig.MaskAlpha(*rig.left), second);
}

// Uses a bare world instead of the rig: the counter has no configuration and no paintable beside
// it, and must still answer 0.
TEST(PaintingCpu, CountBeforeTheFirstFrameIsZero) {
  rv::test::TestWorld world;
  rv::GameObject& object = world->CreateGameObject("Lonely");
  auto& counter = object.AddComponent<PixelCounter>();
  EXPECT_EQ(counter.Count(), 0);
}

TEST(PaintingCpu, SetSizeScalesTheBrushAndTheCursor) {
  PaintRig rig(std::make_unique<minigames::CpuPaintPasses>());
  rv::GameObject& cursorObject = rig.world->CreateGameObject("CursorRect");
  auto& rect = cursorObject.AddComponent<rv::RectTransform>();
  // The rectangle is static and must be set before SetSize, which resizes whatever it refers to.
  UITexturePainterCursor::cursorRect = rv::Ref<rv::RectTransform>(&rect);
  UITexturePainterCursor::SetSize(0.1f);
  // The cursor's rectangle is twice as wide as the brush: size 0.1 gives 0.2 * 64 = 12.8 pixels.
  EXPECT_FLOAT_EQ(rect.sizeDelta().x, 0.2f * PaintRig::kScreen);
  rig.HoldAt({16, 32});
  EXPECT_FLOAT_EQ(rig.painter->offsetScale().z, 0.1f);
  // z is the brush's width as a share of the screen and x its left edge, the pointer less half
  // that width: 16/64 - 0.05 = 0.2.
  EXPECT_FLOAT_EQ(rig.painter->offsetScale().x, 16.0f / 64.0f - 0.05f);
}

// Until the pointer has a place the brush would sit in the screen's corner; it shows from the
// first press (a touch) or the first move (a mouse) on, and then follows the pointer.
TEST(PaintingCpu, CursorShowsOnceThePointerIsPlaced) {
  // Runs the same checks in a fresh world for each way of placing the pointer, so neither case
  // profits from the other.
  for (const bool press : {true, false}) {
    SCOPED_TRACE(press ? "pressed" : "moved");
    rv::test::TestWorld world;
    auto& input = rv::Input::Of(*world).SetSource(std::make_unique<rv::FakeInputSource>());
    input.SetScreenSize(64, 64);
    rv::GameObject& object = world->CreateGameObject("Cursor");
    object.SetActive(false);
    object.AddComponent<rv::RectTransform>();
    auto& image = object.AddComponent<rv::UiImage>();
    object.AddComponent<UITexturePainterCursor>();
    object.SetActive(true);
    world.Tick(0.02, 3);
    EXPECT_FALSE(image.enabled()) << "no brush before the pointer is anywhere";

    if (press) {
      input.PressAt({0, 0});  // a touch in the very corner still places it
    } else {
      input.MoveTo({20, 30});
    }
    world.Tick();
    EXPECT_TRUE(image.enabled());
    input.Release();
    // Moves with the pointer up, to show that the cursor follows without a press once it has been
    // placed.
    input.MoveTo({40, 10});
    world.Tick(0.02, 2);
    EXPECT_TRUE(image.enabled()) << "stays once shown";
    EXPECT_EQ(object.GetComponent<rv::RectTransform>()->anchoredPosition(), glm::vec2(40, 10));
  }
}

}  // namespace
}  // namespace minigames::test

namespace minigames::test {
namespace {

TEST(PaintingCpu, ShippedSceneCompletesHeadlessAfterBothPicturesAreRubbed) {
  // Set before the scene is instantiated and matched by the input below, so that pointer pixels
  // and camera pixels mean the same thing.
  rv::Camera::SetScreenSize(360, 640);
  rv::TypeRegistry registry;
  rv::RegisterEngineTypes(registry);
  // Registered before Load, which needs to know the component types named in the scene.
  RegisterPaintingTypes(registry);
  rv::ContentLibrary library(RV_CONTENT_DIR, registry);
  const auto scene = library.Load("minigames/painting.json");
  ASSERT_TRUE(scene.ok()) << scene.error;
  rv::test::TestWorld world;
  auto& input = rv::Input::Of(*world).SetSource(std::make_unique<rv::FakeInputSource>());
  input.SetScreenSize(360, 640);
  rv::InstantiateAll(*world, *scene.value);
  world.Tick();
  auto* game = world->Find("PaintingGame")->GetComponent<PaintingMiniGame>();
  int completions = 0;
  auto watch = game->onComplete.Subscribe([&](EventContext&) { ++completions; });
  for (const char* name : {"TopPicture", "BottomPicture"}) {
    const auto* picture = world->Find(name)->GetComponent<PaintableObject>();
    const glm::vec4 rect = PaintingRub::ScreenRect(*TexturePainterCamera::viewCamera, *picture);
    // The strokes are planned for a brush 0.2 of the screen wide, which is 72 of the 360 pixels.
    PaintingRub::Stroke(*world, input, PaintingRub::Zigzag(rect, 0.2f * 360.0f), 0.02);
  }
  // Three more seconds let the progress bars catch up, since a slider rises by at most one full
  // bar per second.
  world.Tick(0.05, 60);
  EXPECT_EQ(minigames::PaintSystem::Find(*world)->backend(), "cpu");
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(game->isGameFinished());
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error), 0);
}

}  // namespace
}  // namespace minigames::test
