/*
 * Builds a small painting scene and drives it one frame at a time. The constructor creates the
 * configuration, the cursor, the camera and two pictures in that order, since later objects refer
 * to the configuration, and then runs one frame so that the masks start cleared. Tests then call
 * HoldAt and Idle, each of which sets the pointer and ticks the world once, and read the outcome
 * through MaskAlpha or the counters.
 */
#include "tests/minigames/painting/PaintRig.h"

#include "minigames/painting/PaintSystem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Transform.h"

namespace minigames::test {

PaintRig::PaintRig(std::unique_ptr<minigames::PaintPasses> passes, const std::string& brushShader) {
  // The screen size is static in Camera and also kept by the input, so both are set to the same
  // value before any camera exists.
  rv::Camera::SetScreenSize(kScreen, kScreen);
  input = &rv::Input::Of(*world).SetSource(std::make_unique<rv::FakeInputSource>());
  input->SetScreenSize(kScreen, kScreen);
  if (passes) minigames::PaintSystem::Install(*world, std::move(passes));

  rv::GameObject& settings = world->CreateGameObject("PaintConfig");
  config = &settings.AddComponent<TexturePainterConfiguration>();
  config->brushResolution = kBrush;
  config->brushShader = brushShader;

  rv::GameObject& cursorObject = world->CreateGameObject("Cursor");
  cursorObject.SetActive(false);
  cursor = &cursorObject.AddComponent<UITexturePainterCursor>();
  // A quarter of the 64 pixel screen is 16 pixels, the same as kBrush, so one brush texel covers
  // one screen pixel.
  cursor->initialBrushSize = 0.25f;
  cursorObject.SetActive(true);

  rv::GameObject& eye = world->CreateGameObject("PainterCamera");
  eye.SetActive(false);
  auto& camera = eye.AddComponent<rv::Camera>();
  camera.orthographic = true;
  // Half the view height: 4 world units fill 64 pixels, 16 pixels to a unit. The left picture, 2
  // units wide around x = -1, therefore covers the 32 pixels from 0 to 31.
  camera.orthographicSize = 2.0f;
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 20.0f;
  painter = &eye.AddComponent<TexturePainterCamera>();
  painter->config = rv::Ref<TexturePainterConfiguration>(config);
  eye.SetActive(true);

  // Left is enabled before Right, and tests rely on that order for the ids 5 and 10.
  left = &AddPicture("Left", -1.0f, leftCounter);
  right = &AddPicture("Right", 1.0f, rightCounter);
  world.Tick();  // first frame: masks cleared
}

// Hands the counter back through the reference parameter. The object stays inactive until its
// mesh, paintable and counter are all configured.
PaintableObject& PaintRig::AddPicture(const char* name, float x, PixelCounter*& counter) {
  rv::GameObject& object = world->CreateGameObject(name);
  object.SetActive(false);
  object.transform().SetPosition({x, 0.0f, 5.0f});
  auto& mesh = object.AddComponent<rv::MeshRenderer>();
  mesh.mesh = rv::PrimitiveMesh::Quad;
  mesh.size = {2.0f, 2.0f, 1.0f};
  auto& paintable = object.AddComponent<PaintableObject>();
  paintable.config = rv::Ref<TexturePainterConfiguration>(config);
  paintable.revealTexture = "painting/reveal-checker";
  paintable.paintTextureResolution = kMask;
  counter = &object.AddComponent<PixelCounter>();
  counter->config = rv::Ref<TexturePainterConfiguration>(config);
  object.SetActive(true);
  return paintable;
}

void PaintRig::HoldAt(glm::vec2 pixel) {
  // Presses only once per stroke. Later calls just move the pointer, so a series of calls is one
  // unbroken drag.
  if (held_) {
    input->MoveTo(pixel);
  } else {
    input->PressAt(pixel);
    held_ = true;
  }
  world.Tick();
}

void PaintRig::Idle() {
  if (held_) input->Release();
  held_ = false;
  world.Tick();
}

std::vector<int> PaintRig::MaskAlpha(PaintableObject& object) {
  rv::Texture& mask = *object.GetPaintMask();
  // The pixels are read only after the passes have been asked to bring the mask back, so the same
  // helper serves the CPU and the OpenGL passes.
  passes().ReadMask(mask);
  std::vector<int> alpha;
  // Four bytes per texel with alpha last, so the loop takes bytes 3, 7, 11 and so on: 256 values
  // for a 16 x 16 mask.
  for (std::size_t i = 3; i < mask.pixels.size(); i += 4) alpha.push_back(mask.pixels[i]);
  return alpha;
}

}  // namespace minigames::test
