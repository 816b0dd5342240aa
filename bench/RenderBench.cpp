// Drawing the race off-screen: 600 frames of a race at 720 x 1280 through EGL (Mesa's llvmpipe on
// machines without a GPU). Reports the median of the whole frame (simulation step, drawing, and
// waiting for the driver to finish), of the simulation step, and of the draw call submission,
// which is our scene walk and batching plus the driver's cost of accepting the calls: an upper
// bound of the time spent in our code while drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeroLooks.h"
#include "app/StageDriver.h"
#include "platform/engine/Camera.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/RenderError.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 600;
constexpr glm::ivec2 kSize{720, 1280};

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

void BM_RaceFramesOffscreen(benchmark::State& state) {
  for (auto _ : state) {
    try {
      rv::OffscreenContext context(kSize);
      rv::FrameRenderer renderer;
      rv::Camera::SetScreenSize(kSize.x, kSize.y);
      app::GameSessionSettings settings;
      settings.contentDir = RV_CONTENT_DIR;
      std::string error;
      auto session = app::GameSession::Open(settings, error);
      if (!session) {
        state.SkipWithError(error.c_str());
        return;
      }
      app::StageDriver driver(session->world());
      if (!driver.Reach(app::ShotStage::Race, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      renderer.SetSpriteLooks(app::MakeHeroLooks(session->world()));
      context.Bind();
      std::vector<double> frame, step, submit;
      for (int i = 0; i < kFrames; ++i) {
        const auto start = Clock::now();
        driver.Step();
        const auto stepped = Clock::now();
        renderer.Draw(session->world(), kSize);
        const auto submitted = Clock::now();
        context.Finish();
        const auto finished = Clock::now();
        step.push_back(Milliseconds(stepped - start));
        submit.push_back(Milliseconds(submitted - stepped));
        frame.push_back(Milliseconds(finished - start));
      }
      state.counters["frame_ms_median"] = Median(frame);
      state.counters["frames_per_second"] = 1000.0 / Median(frame);
      state.counters["step_ms_median"] = Median(step);
      state.counters["draw_submit_ms_median"] = Median(submit);
      state.counters["meshes"] = renderer.lastFrame().meshes;
      state.SetLabel(context.rendererName());
    } catch (const rv::RenderError& failure) {
      state.SkipWithError(failure.what());
      return;
    }
  }
}
BENCHMARK(BM_RaceFramesOffscreen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
