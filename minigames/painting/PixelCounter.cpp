/*
 * Connects a PaintableObject's mask to the counting pass: Start picks up the mask and builds the
 * counter material, and Count runs the pass and keeps its red byte in pixel.
 */
#include "minigames/painting/PixelCounter.h"

#include <memory>
#include <string>

#include "minigames/painting/PaintableObject.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"

namespace minigames {

void PixelCounter::Start() {
  auto* paintable = gameObject().GetComponent<PaintableObject>();
  if (paintable == nullptr || !config) {
    rv::Console::Error("PixelCounter needs a PaintableObject on its object and a config",
                       &gameObject());
    return;
  }
  testTexture = paintable->GetPaintMask();
  // The event is only passed on and no count runs here, so listeners choose when to pay for one.
  painted_ = paintable->onPainted.Subscribe([this] { onCountChanged.Raise(); });
  counterMaterial = std::make_shared<rv::Material>(config->pixelCounterShader);
  counterMaterial->SetFloat("_SampleResolution", static_cast<float>(sampleResolution));
}

int PixelCounter::Count() {
  // These are still null until Start has succeeded, and the count is then 0.
  if (!testTexture || !counterMaterial || !config) return 0;
  const int red = config->Passes().Count(*testTexture, *counterMaterial);
  pixel = {static_cast<std::uint8_t>(red), 0, 0, 255};
  return pixel.r;
}

void PixelCounter::debugCount() {
  rv::Console::Info("Pixels = " + std::to_string(Count()), &gameObject());
}

}  // namespace minigames
