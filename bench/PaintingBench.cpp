// Texture painting: counting a mask, one stamp of the brush, and whole painting frames, on the
// CPU passes and on the OpenGL passes (off-screen EGL; Mesa's software renderer here).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "minigames/painting/CpuPaintPasses.h"
#include "minigames/painting/PaintSystem.h"
#include "minigames/painting/PaintableObject.h"
#include "minigames/painting/PaintingRub.h"
#include "minigames/painting/PaintingTypes.h"
#include "minigames/painting/TexturePainterCamera.h"
#include "minigames/painting/gl/GlPaintPasses.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/Material.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/RenderError.h"

namespace {

constexpr int kMask = 256;
constexpr int kBrush = 64;

// One 256 x 256 quad filling a 256 x 256 capture, half painted, and a 64 x 64 brush over its
// middle.
struct Fixture {
  explicit Fixture(minigames::PaintPasses& p) : passes(p), mask("mask", kMask, kMask) {
    minigames::PaintCaptureItem quad;
    quad.mesh = rv::PrimitiveMesh::Quad;
    quad.model = glm::mat4(2.0f);
    quad.model[3] = glm::vec4(0, 0, 0, 1);
    quad.objectId = 5.0f;
    passes.Capture({glm::mat4(1.0f), {kMask, kMask}}, std::span(&quad, 1));
    brush.SetVector("_OffsetScale", {0.375f, 0.375f, 0.25f, 0.25f});
    uvPass.SetFloat("_ObjectID", 5.0f);
    uvPass.SetFloat("_Tolerance", 0.0001f);
    uvPass.SetFloat("_BrushResolution", kBrush);
    counter.SetFloat("_SampleResolution", 16.0f);
    passes.CutBrush(brush, kBrush);
    passes.Clear(mask);
    passes.Stamp(mask, uvPass);
  }

  minigames::PaintPasses& passes;
  rv::Texture mask;
  rv::Material brush{"Painting/BrushCut"};
  rv::Material uvPass{"Painting/UVPass"};
  rv::Material counter{"Painting/PixelCounter"};
};

std::unique_ptr<rv::OffscreenContext> OpenContext(benchmark::State& state) {
  try {
    return std::make_unique<rv::OffscreenContext>(glm::ivec2(64, 64));
  } catch (const rv::RenderError& error) {
    state.SkipWithError(error.what());
    return nullptr;
  }
}

// The argument is the sampling: 16 x 16 as shipped, or one sample per texel of the mask.
void BM_CountCpu(benchmark::State& state) {
  minigames::CpuPaintPasses passes;
  Fixture fixture(passes);
  fixture.counter.SetFloat("_SampleResolution", static_cast<float>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(passes.Count(fixture.mask, fixture.counter));
}
BENCHMARK(BM_CountCpu)->Arg(16)->Arg(kMask);

// The reduction pass plus the read-back, which waits until the card has finished everything.
void BM_CountGpuWithReadBack(benchmark::State& state) {
  auto context = OpenContext(state);
  if (!context) return;
  auto passes = minigames::GlPaintPasses::Create({});
  Fixture fixture(*passes);
  for (auto _ : state) benchmark::DoNotOptimize(passes->Count(fixture.mask, fixture.counter));
  state.SetLabel(context->rendererName());
}
BENCHMARK(BM_CountGpuWithReadBack)->UseRealTime();

void BM_StampCpu(benchmark::State& state) {
  minigames::CpuPaintPasses passes;
  Fixture fixture(passes);
  for (auto _ : state) {
    passes.Stamp(fixture.mask, fixture.uvPass);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StampCpu);

// Each iteration stamps and waits for the card (glFinish through a one-pixel read), so the time is
// the stamp's, not the queue's.
void BM_StampGpu(benchmark::State& state) {
  auto context = OpenContext(state);
  if (!context) return;
  auto passes = minigames::GlPaintPasses::Create({});
  Fixture fixture(*passes);
  for (auto _ : state) {
    passes->Stamp(fixture.mask, fixture.uvPass);
    context->Finish();
  }
  state.SetLabel(context->rendererName());
}
BENCHMARK(BM_StampGpu)->UseRealTime();

// Whole frames of the shipped painting scene at 360 x 640 with the pointer rubbing: the capture,
// the brush, two stamps, the bars' counts and the drawing of the frame, on the software renderer.
void BM_PaintingFrameGpu(benchmark::State& state) {
  constexpr int kWidth = 360, kHeight = 640;
  std::unique_ptr<rv::OffscreenContext> context;
  std::unique_ptr<rv::FrameRenderer> renderer;
  try {
    context = std::make_unique<rv::OffscreenContext>(glm::ivec2(kWidth, kHeight));
    renderer = std::make_unique<rv::FrameRenderer>();
  } catch (const rv::RenderError& error) {
    state.SkipWithError(error.what());
    return;
  }
  minigames::GlPaintPasses::Offer();
  rv::Camera::SetScreenSize(kWidth, kHeight);
  rv::TypeRegistry registry;
  rv::RegisterEngineTypes(registry);
  minigames::RegisterPaintingTypes(registry);
  rv::ContentLibrary library(RV_CONTENT_DIR, registry);
  const auto scene = library.Load("minigames/painting.json");
  if (!scene.ok()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  rv::World world;
  auto& input = rv::Input::Of(world).SetSource(std::make_unique<rv::FakeInputSource>());
  input.SetScreenSize(kWidth, kHeight);
  rv::InstantiateAll(world, *scene.value);
  world.Tick(1.0 / 60.0);
  const auto* top = world.Find("TopPicture")->GetComponent<minigames::PaintableObject>();
  const glm::vec4 rect =
      minigames::PaintingRub::ScreenRect(*minigames::TexturePainterCamera::viewCamera, *top);
  const std::vector<glm::vec2> path = minigames::PaintingRub::Zigzag(rect, 0.2f * kWidth);
  input.PressAt(path.front());
  std::size_t step = 0;
  for (auto _ : state) {
    input.MoveTo(path[step++ % path.size()]);
    world.Tick(1.0 / 60.0);
    context->Bind();
    renderer->Draw(world, {kWidth, kHeight});
    context->Finish();
  }
  state.SetLabel(context->rendererName());
}
BENCHMARK(BM_PaintingFrameGpu)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
