// Drawing the race off-screen: 600 frames of a race at 720 x 1280 through EGL (Mesa's llvmpipe on
// machines without a GPU). Reports the median of the whole frame (simulation step, drawing, and
// waiting for the driver to finish), of the simulation step, and of the draw call submission,
// which is our scene walk and batching plus the driver's cost of accepting the calls: an upper
// bound of the time spent in our code while drawing. A second program does the same for the
// frames of a won race's finish, while the winner is celebrated; a third saves frames as the
// window's F12 key does, against a normal frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeroLooks.h"
#include "app/LevelCycleDriver.h"
#include "game/core/GameEvents.h"
#include "platform/engine/Camera.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/FrameSaver.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/PngFile.h"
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

// An off-screen race at kSize: the EGL context, the renderer with the heroes' looks, a session on
// the shipped content and its level driver, brought to a race under way (with a perfect bot on the
// player's side when asked). `error` says what failed.
class OffscreenRace {
 public:
  explicit OffscreenRace(bool perfectBot = false) : context_(kSize) {
    rv::Camera::SetScreenSize(kSize.x, kSize.y);
    app::GameSessionSettings settings;
    settings.contentDir = RV_CONTENT_DIR;
    session_ = app::GameSession::Open(settings, error_);
    if (!session_) return;
    driver_ = app::LevelCycleDriver::Headless(session_->world(), kSize);
    if (perfectBot) driver_->AddBot(app::BotKind::Perfect, 1);
    if (!driver_->Reach(app::ShotStage::Race, error_)) {
      driver_.reset();
      return;
    }
    renderer_.SetSpriteLooks(app::MakeHeroLooks(session_->world()));
    context_.Bind();
  }

  bool ready() const { return driver_ != nullptr; }
  const std::string& error() const { return error_; }
  rv::OffscreenContext& context() { return context_; }
  rv::FrameRenderer& renderer() { return renderer_; }
  app::LevelCycleDriver& driver() { return *driver_; }
  rv::World& world() { return session_->world(); }

  // One step of the race and its drawing, without waiting for the driver.
  void StepAndDraw() {
    driver_->Step();
    renderer_.Draw(session_->world(), kSize);
  }

 private:
  rv::OffscreenContext context_;
  rv::FrameRenderer renderer_;
  std::string error_;
  std::unique_ptr<app::GameSession> session_;
  std::unique_ptr<app::LevelCycleDriver> driver_;
};

// `frames` frames of the race, each timed as a whole (step, drawing, waiting for the driver), in
// its simulation step, in its draw call submission and in both (own_code: the frame's time in our
// code, an upper bound since the submission includes the driver accepting the calls); the medians
// go into the counters, with the most particles drawn in one frame.
void MeasureFrames(OffscreenRace& race, int frames, benchmark::State& state) {
  std::vector<double> frame, step, submit, own;
  int particles = 0;
  for (int i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    race.driver().Step();
    const auto stepped = Clock::now();
    race.renderer().Draw(race.world(), kSize);
    const auto submitted = Clock::now();
    race.context().Finish();
    const auto finished = Clock::now();
    step.push_back(Milliseconds(stepped - start));
    submit.push_back(Milliseconds(submitted - stepped));
    frame.push_back(Milliseconds(finished - start));
    own.push_back(Milliseconds(submitted - start));
    particles = std::max(particles, race.renderer().lastFrame().particles);
  }
  state.counters["frame_ms_median"] = Median(frame);
  state.counters["frames_per_second"] = 1000.0 / Median(frame);
  state.counters["step_ms_median"] = Median(step);
  state.counters["draw_submit_ms_median"] = Median(submit);
  state.counters["own_code_ms_median"] = Median(own);
  state.counters["meshes"] = race.renderer().lastFrame().meshes;
  state.counters["particles_max"] = particles;
  state.SetLabel(race.context().rendererName());
}

void BM_RaceFramesOffscreen(benchmark::State& state) {
  for (auto _ : state) {
    try {
      OffscreenRace race;
      if (!race.ready()) {
        state.SkipWithError(race.error().c_str());
        return;
      }
      MeasureFrames(race, kFrames, state);
    } catch (const rv::RenderError& failure) {
      state.SkipWithError(failure.what());
      return;
    }
  }
}
BENCHMARK(BM_RaceFramesOffscreen)->Iterations(1)->Unit(benchmark::kMillisecond);

// The frames after a perfect bot's win, while its celebration (confetti and crown) plays and
// before the completion screen comes in.
void BM_WinFramesOffscreen(benchmark::State& state) {
  constexpr int kFramesAfterFinish = 100;
  for (auto _ : state) {
    try {
      OffscreenRace race(true);
      if (!race.ready()) {
        state.SkipWithError(race.error().c_str());
        return;
      }
      if (!race.driver().PlayRace() ||
          race.driver().outcome() != game::LevelCompleteState::PLAYER_WINS) {
        state.SkipWithError("the perfect bot did not win the race");
        return;
      }
      MeasureFrames(race, kFramesAfterFinish, state);
    } catch (const rv::RenderError& failure) {
      state.SkipWithError(failure.what());
      return;
    }
  }
}
BENCHMARK(BM_WinFramesOffscreen)->Iterations(1)->Unit(benchmark::kMillisecond);

// Race frames with every 20th one saved as F12 saves it (FrameSaver: the copy goes into a pixel
// buffer, the PNG is written on the writer's thread), then as many saved the old way (reading the
// pixels back and writing the PNG inside the frame). A frame is the step, the drawing, the save,
// waiting for the driver (as the window's buffer swap does) and the saver's poll after it;
// saver_calls is the time inside Save and Poll on the saved frames.
void BM_SavedFramesOffscreen(benchmark::State& state) {
  constexpr int kSaveEvery = 20;
  constexpr int kSaves = 10;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "rv-bench-saved-frames";
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    try {
      OffscreenRace race;
      if (!race.ready()) {
        state.SkipWithError(race.error().c_str());
        return;
      }
      std::vector<double> normal, saved, after, savedInline, inSaver;
      {
        rv::FrameSaver saver;
        for (int i = 0; i < kSaveEvery * kSaves; ++i) {
          const bool save = i % kSaveEvery == kSaveEvery / 2;
          const auto start = Clock::now();
          race.StepAndDraw();
          const auto drawn = Clock::now();
          if (save) saver.Save(kSize, folder / ("saved-" + std::to_string(i) + ".png"));
          const auto asked = Clock::now();
          race.context().Finish();
          const auto finished = Clock::now();
          saver.Poll();
          const auto end = Clock::now();
          const double ms = Milliseconds(end - start);
          if (save) inSaver.push_back(Milliseconds((asked - drawn) + (end - finished)));
          const bool justSaved = i % kSaveEvery == kSaveEvery / 2 + 1;
          (save ? saved : justSaved ? after : normal).push_back(ms);
        }
      }
      std::vector<std::uint8_t> rgba;
      for (int i = 0; i < kSaves; ++i) {
        const auto start = Clock::now();
        race.StepAndDraw();
        rv::FrameRenderer::ReadPixels(kSize, rgba);
        if (!rv::WritePng(folder / ("inline-" + std::to_string(i) + ".png"), kSize.x, kSize.y,
                          rgba)) {
          state.SkipWithError("cannot write the inline frame");
          return;
        }
        race.context().Finish();
        savedInline.push_back(Milliseconds(Clock::now() - start));
      }
      state.counters["normal_ms_median"] = Median(normal);
      state.counters["saved_ms_median"] = Median(saved);
      state.counters["saved_ms_max"] = *std::max_element(saved.begin(), saved.end());
      state.counters["after_saved_ms_median"] = Median(after);
      state.counters["saver_calls_ms_median"] = Median(inSaver);
      state.counters["saved_over_normal"] = Median(saved) / Median(normal);
      state.counters["inline_saved_ms_median"] = Median(savedInline);
      state.counters["inline_over_normal"] = Median(savedInline) / Median(normal);
      state.SetLabel(race.context().rendererName());
    } catch (const rv::RenderError& failure) {
      state.SkipWithError(failure.what());
      return;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SavedFramesOffscreen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
