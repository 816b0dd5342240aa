#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MaterialLooks.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/OffscreenContext.h"

// Off-screen frames of a quad filling the view: its material is drawn as a gradient only under
// the colour names the world registers; the front end knows none of its own.
namespace rv {
namespace {

constexpr glm::ivec2 kScreen{64, 64};
const Color kTop{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBottom{0.0f, 0.0f, 1.0f, 1.0f};

using Rgb = std::array<float, 3>;

float Distance(const Rgb& a, const Color& b) {
  return std::abs(a[0] - b.r) + std::abs(a[1] - b.g) + std::abs(a[2] - b.b);
}

class MaterialLooksScreenshotTest : public ::testing::Test {
 protected:
  MaterialLooksScreenshotTest() {
    GameObject& eye = world_.CreateGameObject("Eye");
    eye.transform().SetLocalPosition({0.0f, 0.0f, -5.0f});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 1.0f;
    auto& quad = world_.CreateGameObject("Backdrop").AddComponent<MeshRenderer>();
    quad.mesh = PrimitiveMesh::Quad;
    quad.size = glm::vec3(4.0f);
    auto material = std::make_shared<Material>();
    material->SetColor("_Up", kTop);
    material->SetColor("_Down", kBottom);
    quad.sharedMaterial = material;
  }
  void Draw() {
    context_.Bind();
    renderer_.Draw(world_, kScreen);
    context_.ReadPixels(rgba_);
  }
  Rgb Row(int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * kScreen.x + kScreen.x / 2) * 4;
    return {rgba_[at] / 255.0f, rgba_[at + 1] / 255.0f, rgba_[at + 2] / 255.0f};
  }

  OffscreenContext context_{kScreen};  // before the renderer: it needs the current context
  FrameRenderer renderer_;
  World world_;
  std::vector<std::uint8_t> rgba_;
};

TEST_F(MaterialLooksScreenshotTest, GradientColoursAreTheOnesTheWorldNames) {
  Draw();
  const Rgb unnamed = Row(kScreen.y / 2);
  EXPECT_GT(Distance(Row(kScreen.y - 1), kTop), 0.5f);
  EXPECT_GT(Distance(Row(0), kBottom), 0.5f);

  MaterialLooks::Of(world_).AddGradient({"_Up", "_Down"});
  Draw();
  // The quad spans twice the view: the screen shows the gradient's middle half.
  EXPECT_LT(Distance(Row(kScreen.y - 1), Color{0.75f, 0.0f, 0.25f, 1.0f}), 0.05f);
  EXPECT_LT(Distance(Row(0), Color{0.25f, 0.0f, 0.75f, 1.0f}), 0.05f);
  EXPECT_NE(Row(kScreen.y / 2), unnamed);
}

}  // namespace
}  // namespace rv
