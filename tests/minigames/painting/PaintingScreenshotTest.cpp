/*
 * Renders the painting scene off screen, drags the brush once across the top picture and compares
 * the two frames pixel by pixel. Pixels well inside the brush's path must show the hues of the
 * sunrise texture, and pixels well outside it must not change at all. Both frames come from one
 * world, so the first has to be shot after the opening tick and before the stroke. A render error
 * while the context or renderer is set up skips the test instead of failing it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "minigames/painting/PaintSystem.h"
#include "minigames/painting/PaintTextures.h"
#include "minigames/painting/PaintableObject.h"
#include "minigames/painting/PaintingRub.h"
#include "minigames/painting/PaintingTypes.h"
#include "minigames/painting/TexturePainterCamera.h"
#include "minigames/painting/gl/GlPaintPasses.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiImage.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/RenderError.h"
#include "tests/support/TestWorld.h"

// Off-screen frames of the shipped painting scene before and after one scripted rub across the
// top picture: the picture shows exactly along the brush's path and nowhere else.
namespace minigames::test {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

using Rgb = std::array<int, 3>;

// Rows are packed without padding, four bytes a pixel, so (1, 2) starts at byte (2 * 360 + 1) * 4
// = 2884. Alpha is dropped, and x and y must lie inside the frame.
Rgb PixelAt(const std::vector<std::uint8_t>& rgba, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

int Difference(const Rgb& a, const Rgb& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The hue of a colour as its share of each channel: the lighting scales a colour, not its shares.
std::array<float, 3> Shares(const Rgb& c) {
  // The small addend keeps black from dividing by zero. (100, 50, 50) and (200, 100, 100) both
  // give about 0.5, 0.25, 0.25.
  const float sum = static_cast<float>(c[0] + c[1] + c[2]) + 1e-3f;
  return {static_cast<float>(c[0]) / sum, static_cast<float>(c[1]) / sum,
          static_cast<float>(c[2]) / sum};
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  // Clamping t measures points beyond an end to that end: with a = (0, 0), b = (10, 0) and p =
  // (13, 4), t goes from 1.3 to 1 and the distance is 5. The ends must differ, or this divides 0
  // by 0.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

TEST(PaintingScreenshot, RubRevealsThePictureOnlyWhereTheBrushPassed) {
  // Declared before the renderer so that it is destroyed after it.
  std::unique_ptr<rv::OffscreenContext> context;
  std::unique_ptr<rv::FrameRenderer> renderer;
  try {
    context = std::make_unique<rv::OffscreenContext>(glm::ivec2(kWidth, kHeight));
    renderer = std::make_unique<rv::FrameRenderer>();
  } catch (const rv::RenderError& error) {
    GTEST_SKIP() << "no EGL device for off-screen OpenGL: " << error.what();
  }
  GlPaintPasses::Offer();
  rv::Camera::SetScreenSize(kWidth, kHeight);
  rv::TypeRegistry registry;
  rv::RegisterEngineTypes(registry);
  RegisterPaintingTypes(registry);
  rv::ContentLibrary library(RV_CONTENT_DIR, registry);
  const auto scene = library.Load("minigames/painting.json");
  ASSERT_TRUE(scene.ok()) << scene.error;

  rv::test::TestWorld world;
  auto& input = rv::Input::Of(*world).SetSource(std::make_unique<rv::FakeInputSource>());
  input.SetScreenSize(kWidth, kHeight);
  rv::InstantiateAll(*world, *scene.value);
  // Keep the cursor out of the shots: it shows once the pointer moves.
  world->Find("Cursor")->GetComponent<rv::UiImage>()->color = rv::Color{1, 1, 1, 0};
  world.Tick();
  // The frames are meant to test the OpenGL passes, so a world that picked another backend stops
  // here.
  ASSERT_EQ(minigames::PaintSystem::Find(*world)->backend(), "opengl");

  auto shoot = [&] {
    std::vector<std::uint8_t> rgba;
    context->Bind();
    renderer->Draw(*world, {kWidth, kHeight});
    context->ReadPixels(rgba);
    return rgba;
  };
  const std::vector<std::uint8_t> before = shoot();

  const auto* top = world->Find("TopPicture")->GetComponent<PaintableObject>();
  // x and z hold the picture's side edges, y and w its other two, all in pixels.
  const glm::vec4 rect = PaintingRub::ScreenRect(*TexturePainterCamera::viewCamera, *top);
  const float y = std::round((rect.y + rect.w) * 0.5f);
  // The brush radius is 36 px, so an inset of 48 px keeps the disc 12 px inside the side edges at
  // both ends.
  const glm::vec2 from(rect.x + 48.0f, y), to(rect.z - 48.0f, y);
  std::vector<glm::vec2> path;
  // Points 4 px apart are far closer than the radius, so neighbouring discs merge into one band.
  for (float x = from.x; x <= to.x; x += 4.0f) path.emplace_back(x, y);
  PaintingRub::Stroke(*world, input, path, 0.02);
  const std::vector<std::uint8_t> after = shoot();

  const float radius =
      0.2f * kWidth * 0.5f;  // the default brush: a disc a fifth of the screen wide
  const rv::TextureRef picture = PaintTextures::Make(PaintTextures::kRevealSunrise, 256);
  int revealed = 0, matching = 0, untouched = 0;
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      if (py < 130) continue;  // the progress bars fill while rubbing
      const glm::vec2 centre(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
      const bool onPicture = centre.x > rect.x + 2 && centre.x < rect.z - 2 &&
                             centre.y > rect.y + 2 && centre.y < rect.w - 2;
      const float distance = DistanceToSegment(centre, from, to);
      const Rgb was = PixelAt(before, px, py), is = PixelAt(after, px, py);
      // Distances from 33 to 39 px are judged by neither branch, because the brush's edge falls
      // there.
      if (onPicture && distance < radius - 3.0f) {
        ++revealed;
        // The 2 px margin in onPicture keeps both fractions between 0 and 1, so u and v stay
        // within 0 to 255. A pixel a quarter of the way across gives u = 64.
        const int u = static_cast<int>((centre.x - rect.x) / (rect.z - rect.x) * 256.0f);
        const int v = static_cast<int>((centre.y - rect.y) / (rect.w - rect.y) * 256.0f);
        const std::size_t at =
            (static_cast<std::size_t>(v) * 256 + static_cast<std::size_t>(u)) * 4;
        const Rgb expected{picture->pixels[at], picture->pixels[at + 1], picture->pixels[at + 2]};
        const auto a = Shares(is), b = Shares(expected);
        if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 0.08f)
          ++matching;
      } else if (distance > radius + 3.0f) {
        ++untouched;
        // Exact equality is possible because nothing else may move between the shots; the first
        // changed pixel ends the test instead of flooding the log.
        ASSERT_EQ(Difference(was, is), 0)
            << "pixel " << px << "," << py << " changed away from the brush";
      }
    }
  }
  // Guards against a picture so small or misplaced that the share below would prove little.
  ASSERT_GT(revealed, 5000);
  EXPECT_GT(matching, revealed * 95 / 100)
      << matching << " of " << revealed << " pixels show the picture";
  EXPECT_GT(untouched, 100000);
}

}  // namespace
}  // namespace minigames::test
