#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/StatePoses.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/World.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/UiDrawer.h"

// Off-screen frames of a model placed inside an interface element: mesh renderers on the
// silhouette layer are drawn flat and dark over the interface, others under a canvas are not.
namespace rv {
namespace {

constexpr glm::ivec2 kScreen{400, 300};
// Any free layer: the drawer must find it by its name.
constexpr int kLayer = 23;
const Color kBackdrop{0.9f, 0.8f, 0.2f, 1.0f};

using Rgb = std::array<float, 3>;

float Distance(const Rgb& a, const Color& b) {
  return std::abs(a[0] - b.r) + std::abs(a[1] - b.g) + std::abs(a[2] - b.b);
}

// A canvas with a full-screen backdrop and an element at (200, 150) whose units are 50 pixels;
// the model's shapes sit under it.
class SilhouetteScreenshotTest : public ::testing::Test {
 protected:
  SilhouetteScreenshotTest() {
    TypeRegistry::Global().SetLayerName(kLayer, UiDrawer::kSilhouetteLayer);
    GameObject& canvas = world_.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& backdrop =
        world_.CreateGameObject("Backdrop", &canvas.transform()).AddComponent<RectTransform>();
    backdrop.SetAnchorMin(glm::vec2(0.0f));
    backdrop.SetAnchorMax(glm::vec2(1.0f));
    backdrop.gameObject().AddComponent<UiImage>().color = kBackdrop;
    auto& holder =
        world_.CreateGameObject("ModelParent", &canvas.transform()).AddComponent<RectTransform>();
    holder.SetAnchors(glm::vec2(0.0f));
    holder.SetAnchoredPosition({200.0f, 150.0f});
    holder.SetSizeDelta(glm::vec2(0.0f));
    holder.transform().SetLocalScale(glm::vec3(50.0f));
    model_ = &world_.CreateGameObject("Model", &holder.transform());
  }
  ~SilhouetteScreenshotTest() override { TypeRegistry::Global().SetLayerName(kLayer, ""); }

  // A shape of the model at that place (model units), on `layer`.
  void Shape(PrimitiveMesh mesh, glm::vec3 at, glm::vec3 size, int layer = kLayer) {
    GameObject& part = world_.CreateGameObject("Part", &model_->transform());
    part.transform().SetLocalPosition(at);
    part.SetLayer(layer);
    auto& renderer = part.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.size = size;
  }
  void Draw() {
    context_.Bind();
    renderer_.Draw(world_, kScreen);
    context_.ReadPixels(rgba_);
  }
  Rgb At(glm::vec2 point) const {
    const std::size_t at =
        (static_cast<std::size_t>(point.y) * static_cast<std::size_t>(kScreen.x) +
         static_cast<std::size_t>(point.x)) *
        4;
    return {rgba_[at] / 255.0f, rgba_[at + 1] / 255.0f, rgba_[at + 2] / 255.0f};
  }

  OffscreenContext context_{kScreen};  // before the renderer: it needs the current context
  FrameRenderer renderer_;
  World world_;
  GameObject* model_ = nullptr;
  std::vector<std::uint8_t> rgba_;
};

TEST_F(SilhouetteScreenshotTest, ShapesOnTheSilhouetteLayerAreDrawnFlatWhereTheyLie) {
  Shape(PrimitiveMesh::Box, {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});  // x 175..225, y 150..250
  Shape(PrimitiveMesh::Sphere, {-2.0f, 1.0f, 0.0f},
        glm::vec3(2.0f));  // centre (100, 200), radius 50
  Shape(PrimitiveMesh::Box, {2.5f, 1.0f, 0.0f}, glm::vec3(1.0f), 0);  // x 300..350: another layer
  Draw();

  const Color& dark = UiDrawer::kSilhouetteColor;
  for (const glm::vec2 point : {glm::vec2{200, 200}, glm::vec2{178, 153}, glm::vec2{222, 247},
                                glm::vec2{100, 200}, glm::vec2{100, 154}, glm::vec2{146, 200}}) {
    EXPECT_LT(Distance(At(point), dark), 0.05f) << point.x << "," << point.y;
  }
  for (const glm::vec2 point : {glm::vec2{200, 146}, glm::vec2{200, 254}, glm::vec2{171, 200},
                                glm::vec2{229, 200}, glm::vec2{140, 240}, glm::vec2{325, 175}}) {
    EXPECT_LT(Distance(At(point), kBackdrop), 0.05f) << point.x << "," << point.y;
  }

  TypeRegistry::Global().SetLayerName(kLayer, "");
  Draw();
  EXPECT_LT(Distance(At({200, 200}), kBackdrop), 0.05f)
      << "no layer of that name: nothing is drawn";
}

TEST_F(SilhouetteScreenshotTest, ModelsTakeThePoseTheWorldGivesTheirAnimatorsState) {
  Shape(PrimitiveMesh::Box, {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});  // x 175..225, y 150..250
  Animator& animator = model_->AddComponent<Animator>();
  animator.controller =
      AnimatorController(std::vector<AnimatorState>{AnimatorState{"Lean", 1.0f, true, 1.0f, {}}});
  ASSERT_TRUE(animator.Play("Lean"));
  const Color& dark = UiDrawer::kSilhouetteColor;

  Draw();  // the renderer knows no state of its own
  EXPECT_LT(Distance(At({200, 200}), dark), 0.05f);

  StatePoses::Of(world_).Add("Lean", [](float) {
    return glm::translate(glm::mat4(1.0f), glm::vec3(2.0f, 0.0f, 0.0f));  // 100 pixels right
  });
  Draw();
  EXPECT_LT(Distance(At({200, 200}), kBackdrop), 0.05f);
  EXPECT_LT(Distance(At({300, 200}), dark), 0.05f);
}

}  // namespace
}  // namespace rv
