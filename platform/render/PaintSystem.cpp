/*
 * Ties one set of painting passes to a world by storing it as a world system. Of creates that
 * system through Choose when it is absent, Find only looks, and Install swaps the passes or adds
 * the system.
 */
#include "platform/render/PaintSystem.h"

#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "platform/render/CpuPaintPasses.h"
#include "platform/render/GlPaintPasses.h"
#include "platform/render/RenderError.h"

namespace rv {

// The names matter only on the call that creates the system; later calls return the existing
// passes whatever they are given.
PaintPasses& PaintSystem::Of(World& world, const PaintShaderNames& names) {
  if (PaintSystem* system = world.GetSystem<PaintSystem>()) return system->passes();
  return world.AddSystem(std::make_unique<PaintSystem>(Choose(names))).passes();
}

PaintPasses* PaintSystem::Find(const World& world) {
  PaintSystem* system = world.GetSystem<PaintSystem>();
  return system != nullptr ? &system->passes() : nullptr;
}

PaintPasses& PaintSystem::Install(World& world, std::unique_ptr<PaintPasses> passes) {
  if (PaintSystem* system = world.GetSystem<PaintSystem>()) {
    // This destroys the previous passes, so references obtained earlier from Of or Find end here.
    system->passes_ = std::move(passes);
    return system->passes();
  }
  return world.AddSystem(std::make_unique<PaintSystem>(std::move(passes))).passes();
}

std::unique_ptr<PaintPasses> PaintSystem::Choose(const PaintShaderNames& names) {
  // Checked before the context, so a wrong name is reported in headless runs too.
  if (const std::string unknown = names.FirstUnknown(); !unknown.empty()) {
    Console::Error("Painting: no shader for " + unknown + "; painting runs on the CPU");
    return std::make_unique<CpuPaintPasses>();
  }
  if (!GlPaintPasses::ContextCurrent()) return std::make_unique<CpuPaintPasses>();  // headless
  try {
    return GlPaintPasses::Create(names);
  } catch (const RenderError& error) {
    Console::Error(std::string("Painting: ") + error.what() + "; painting runs on the CPU");
    return std::make_unique<CpuPaintPasses>();
  }
}

}  // namespace rv
