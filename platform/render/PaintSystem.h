#pragma once

#include <memory>

#include "platform/engine/WorldSystem.h"
#include "platform/render/PaintPasses.h"

namespace rv {

class World;

// The world's painting passes, chosen once: the OpenGL passes when a context is current on the
// main thread (the window or the off-screen renderer), else the CPU passes. A configuration that
// names a shader the passes do not have, or a context without what the shaders need, is reported
// with one error on the console and the CPU passes take over; painting goes on either way.
class PaintSystem final : public WorldSystem {
 public:
  explicit PaintSystem(std::unique_ptr<PaintPasses> passes) : passes_(std::move(passes)) {}

  // The world's passes, chosen on first use with the configuration's shader names.
  static PaintPasses& Of(World& world, const PaintShaderNames& names = {});
  // The world's passes when they have been chosen, else nullptr (the front end asks this).
  static PaintPasses* Find(const World& world);
  // Puts these passes in place of any chosen before (tests, benchmarks).
  static PaintPasses& Install(World& world, std::unique_ptr<PaintPasses> passes);

  PaintPasses& passes() { return *passes_; }

 private:
  static std::unique_ptr<PaintPasses> Choose(const PaintShaderNames& names);

  std::unique_ptr<PaintPasses> passes_;
};

}  // namespace rv
