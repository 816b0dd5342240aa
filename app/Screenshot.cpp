/*
 * Draws a chosen stage of the game into an off-screen buffer and saves it as a PNG. RunScreenshot
 * either takes one picture in this process or, given a folder for all of them, starts this program
 * once per picture with the argument lists from AllShots. For a single picture, TakeScreenshot
 * hands the pixels to the writer through the drawn callback while the session is still open, and
 * the writer's result is collected afterwards.
 */
#include "app/Screenshot.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "app/HeroCard.h"
#include "app/HeroLooks.h"
#include "app/LevelCycleDriver.h"
#include "app/StageOverlays.h"
#include "minigames/painting/gl/GlPaintPasses.h"
#include "platform/engine/Camera.h"
#include "platform/engine/OwnProgram.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderError.h"

namespace app {

// Failures come back in the error field, so check it before using the pixels. The context and
// renderer are declared before the session, so they outlive it, and the renderer goes before the
// context it was made in.
Screenshot TakeScreenshot(const ScreenshotRequest& request) {
  Screenshot shot;
  std::unique_ptr<rv::OffscreenContext> context;
  std::unique_ptr<rv::FrameRenderer> renderer;
  try {
    context = std::make_unique<rv::OffscreenContext>(glm::ivec2(request.width, request.height));
    renderer = std::make_unique<rv::FrameRenderer>();
    minigames::GlPaintPasses::Offer();
  } catch (const rv::RenderError& error) {
    shot.error = std::string("cannot draw off-screen: ") + error.what();
    return shot;
  }
  shot.renderer = context->rendererName();
  // Interface layout follows the screen the frame is drawn at from the first frame on.
  rv::Camera::SetScreenSize(request.width, request.height);

  StageOverlays overlays(request.stage);
  GameSessionSettings settings;
  settings.contentDir = request.contentDir;
  settings.scene = overlays.SceneFor(request.contentDir, request.scene);
  settings.dataDir = request.dataDir;
  settings.deviceFile = request.deviceFile;
  settings.seed = request.seed;
  settings.installServices = [&overlays](rv::World& world) { overlays.InstallServices(world); };
  auto session = GameSession::Open(settings, shot.error);
  if (!session) return shot;
  // Taps land where the frame is drawn.
  auto driver = LevelCycleDriver::Headless(session->world(), rv::Camera::screenSize());
  overlays.Prepare(*driver);
  // The level cycle is brought to its stage first and the overlay's own stage is reached from
  // there; either step leaves its reason in the error.
  if (!driver->Reach(overlays.CycleStage(), shot.error)) return shot;
  if (!overlays.Reach(*session, *driver, shot.error)) return shot;
  if (request.hero && !ShowHeroCard(session->world(), *request.hero, shot.error)) return shot;
  if (request.prepare) request.prepare(session->world());
  // Stepped after the hero card and the prepare hook, so what they changed has these frames to
  // take effect before the picture is drawn.
  for (int frame = 0; frame < overlays.FramesAfterReach(request.frames); ++frame) driver->Step();

  renderer->SetSpriteLooks(MakeHeroLooks(session->world()));
  overlays.Attach(*renderer);
  // Bound before drawing so the frame lands in the off-screen target that ReadPixels then copies.
  context->Bind();
  renderer->Draw(session->world(), {request.width, request.height});
  context->ReadPixels(shot.rgba);
  shot.width = request.width;
  shot.height = request.height;
  // Called before Settle gets the driver, so the hook sees the world as it was drawn.
  if (request.inspect) request.inspect(session->world());
  // The callback may move the pixels out, as RunScreenshot's does, so the returned pixels can be
  // empty while width and height still hold.
  if (request.drawn) request.drawn(shot);
  overlays.Settle(*driver);
  return shot;
}

std::vector<ShotFile> AllShots(const Options& options) {
  std::vector<std::string> common{
      "--frames", std::to_string(options.frames), "--size",
      std::to_string(options.width) + "x" + std::to_string(options.height)};
  // Seed and folders are passed on only when given, leaving the child to its own defaults
  // otherwise.
  if (options.seed) common.insert(common.end(), {"--seed", std::to_string(*options.seed)});
  if (!options.dataDir.empty()) common.insert(common.end(), {"--data-dir", options.dataDir});
  if (!options.contentDir.empty())
    common.insert(common.end(), {"--content-dir", options.contentDir});
  std::vector<ShotFile> shots;
  for (const ShotStage stage : AllShotStages()) {
    ShotFile shot{"stage-" + std::string(ShotStageName(stage)) + ".png",
                  {"screenshot", "--stage", std::string(ShotStageName(stage))}};
    if (!options.scene.empty() && stage != ShotStage::Minigame)
      shot.arguments.insert(shot.arguments.end(), {"--scene", options.scene.string()});
    shot.arguments.insert(shot.arguments.end(), common.begin(), common.end());
    shots.push_back(std::move(shot));
  }
  // Relies on the hero types being numbered from 0 to kHeroTypeCount - 1 without gaps.
  for (int type = 0; type < game::kHeroTypeCount; ++type) {
    const std::string name = game::HeroTypeName(static_cast<game::HeroType>(type));
    ShotFile shot{"hero-" + name + ".png", {"screenshot", "--hero", name}};
    shot.arguments.insert(shot.arguments.end(), common.begin(), common.end());
    shots.push_back(std::move(shot));
  }
  return shots;
}

namespace {

int RunAllScreenshots(const Options& options) {
  std::error_code failed;
  std::filesystem::create_directories(options.allDir, failed);
  // The error code is tested rather than the return value, which is also false when the folder
  // already exists.
  if (failed) {
    std::fprintf(stderr, "rizuvizer: cannot make %s: %s\n", options.allDir.string().c_str(),
                 failed.message().c_str());
    return 1;
  }
  int status = 0;
  for (ShotFile& shot : AllShots(options)) {
    // AllShots gives bare file names; the folder is joined on here.
    shot.arguments.insert(shot.arguments.end(), {"--out", (options.allDir / shot.file).string()});
    std::fflush(stdout);  // the child's lines follow ours
    const int exit = rv::RunOwnProgram(shot.arguments);
    if (exit != 0) {
      std::fprintf(stderr, "rizuvizer: %s was not drawn (status %d)\n", shot.file.c_str(), exit);
      // One failed picture does not stop the rest, but the whole run then returns 1.
      status = 1;
    }
  }
  return status;
}

}  // namespace

int RunScreenshot(const Options& options, const std::filesystem::path& contentDir) {
  // The argument lists from AllShots name no such folder, so a child takes the single-picture path
  // below instead of starting children again.
  if (!options.allDir.empty()) return RunAllScreenshots(options);
  ScreenshotRequest request;
  request.contentDir = contentDir;
  request.scene = options.scene;
  request.stage = options.stage;
  request.frames = options.frames;
  request.width = options.width;
  request.height = options.height;
  request.seed = options.seed.value_or(1);
  request.dataDir = options.dataDir;
  request.deviceFile = options.deviceFile;
  if (options.hero) request.hero = game::HeroTypeFromName(*options.hero);
  // The file is compressed and written while the session closes.
  rv::PngWriter writer;
  // Runs inside TakeScreenshot and captures the writer by reference, so the writer has to be
  // declared first.
  request.drawn = [&](Screenshot& drawn) {
    writer.Write(options.out, drawn.width, drawn.height, std::move(drawn.rgba));
  };
  const Screenshot shot = TakeScreenshot(request);
  const std::vector<rv::PngWriter::Result> written = writer.Finish();
  // Tested before the writer's results: when nothing was drawn they are empty, and the message
  // would wrongly blame the output file.
  if (!shot.error.empty()) {
    std::fprintf(stderr, "rizuvizer: %s\n", shot.error.c_str());
    return 1;
  }
  if (written.size() != 1 || !written.front().written) {
    std::fprintf(stderr, "rizuvizer: could not write %s\n", options.out.string().c_str());
    return 1;
  }
  std::printf("wrote %s (%dx%d, drawn by %s)\n", options.out.string().c_str(), shot.width,
              shot.height, shot.renderer.c_str());
  return 0;
}

}  // namespace app
