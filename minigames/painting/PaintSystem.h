#pragma once

#include <memory>

#include "minigames/painting/PaintPasses.h"
#include "platform/engine/WorldSystem.h"

namespace rv {
class World;
}

namespace minigames {

// The world's painting passes, chosen once: the GPU passes when the program offers them
// (UseGpuPasses) and a drawing context is current on the main thread (the window or the
// off-screen renderer), else the CPU passes. A configuration that names a shader the passes do not
// have, or a context without what the shaders need, is reported with one error on the console and
// the CPU passes take over; painting goes on either way. The chosen passes keep the masks that the
// front end shows (MaterialLooks).
class PaintSystem final : public rv::WorldSystem {
 public:
  // Makes the GPU passes for the current context: nullptr when none is current (headless);
  // throws std::runtime_error naming what the context lacks.
  using GpuPassesFactory = std::unique_ptr<PaintPasses> (*)(const PaintShaderNames& names);

  explicit PaintSystem(std::unique_ptr<PaintPasses> passes) : passes_(std::move(passes)) {}

  // Offers the GPU passes to every world of the program from now on (its front end calls this
  // once at start-up; nullptr withdraws them).
  static void UseGpuPasses(GpuPassesFactory factory);

  // The world's passes, chosen on first use with the configuration's shader names.
  static PaintPasses& Of(rv::World& world, const PaintShaderNames& names = {});
  // The world's passes when they have been chosen, else nullptr.
  static PaintPasses* Find(const rv::World& world);
  // Puts these passes in place of any chosen before (tests, benchmarks).
  static PaintPasses& Install(rv::World& world, std::unique_ptr<PaintPasses> passes);

  PaintPasses& passes() { return *passes_; }

 private:
  static std::unique_ptr<PaintPasses> Choose(const PaintShaderNames& names);
  static PaintPasses& Adopt(rv::World& world, std::unique_ptr<PaintPasses> passes);

  std::unique_ptr<PaintPasses> passes_;
};

}  // namespace minigames
