#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "minigames/painting/PaintPasses.h"
#include "minigames/painting/PaintableObject.h"
#include "minigames/painting/PixelCounter.h"
#include "minigames/painting/TexturePainterCamera.h"
#include "minigames/painting/TexturePainterConfiguration.h"
#include "minigames/painting/UIPixelProgressBar.h"
#include "minigames/painting/UITexturePainterCursor.h"
#include "platform/engine/FakeInputSource.h"
#include "tests/support/TestWorld.h"

namespace minigames::test {

// A 64 x 64 screen seen by an orthographic painter camera: two 32 x 32 pixel quads side by side
// ("Left" covers pixels x 0..31, "Right" 32..63, both y 16..47) with 16 x 16 masks, so a mask texel
// is 2 x 2 capture pixels and every texel centre lies well inside its cell. The brush is a
// 16 x 16 disc, a quarter of the screen wide.
struct PaintRig {
  static constexpr int kScreen = 64;
  static constexpr int kMask = 16;
  static constexpr int kBrush = 16;

  // passes: installed before any painting object exists; nullptr lets the world choose.
  explicit PaintRig(
      std::unique_ptr<minigames::PaintPasses> passes = nullptr,
      const std::string& brushShader = std::string(minigames::paint_shaders::kCapture));

  // One frame with the pointer held at a pixel (pressed in the first such frame).
  void HoldAt(glm::vec2 pixel);
  // One frame with the pointer up (released if it was held).
  void Idle();
  minigames::PaintPasses& passes() { return config->Passes(); }
  // The mask's alpha bytes, rows bottom to top.
  std::vector<int> MaskAlpha(PaintableObject& object);

  rv::test::TestWorld world;
  rv::FakeInputSource* input = nullptr;
  TexturePainterConfiguration* config = nullptr;
  UITexturePainterCursor* cursor = nullptr;
  TexturePainterCamera* painter = nullptr;
  PaintableObject* left = nullptr;
  PaintableObject* right = nullptr;
  PixelCounter* leftCounter = nullptr;
  PixelCounter* rightCounter = nullptr;

 private:
  PaintableObject& AddPicture(const char* name, float x, PixelCounter*& counter);
  bool held_ = false;
};

}  // namespace minigames::test
