/*
 * Gives a world one set of painting passes, held in a world system. Of returns the existing set or
 * lets Choose pick one, Install supplies one directly, and both paths end in Adopt, which stores
 * the passes and makes them the source of the world's MaterialLooks. The GPU factory is shared by
 * the whole program and is read only when a world's passes are chosen.
 */
#include "minigames/painting/PaintSystem.h"

#include <atomic>
#include <stdexcept>

#include "minigames/painting/CpuPaintPasses.h"
#include "minigames/painting/PaintingLooks.h"
#include "platform/engine/Console.h"
#include "platform/engine/MaterialLooks.h"
#include "platform/engine/World.h"

namespace minigames {
namespace {

std::atomic<PaintSystem::GpuPassesFactory> gpuPasses{nullptr};

}  // namespace

void PaintSystem::UseGpuPasses(GpuPassesFactory factory) { gpuPasses = factory; }

PaintPasses& PaintSystem::Of(rv::World& world, const PaintShaderNames& names) {
  // The names count only on the first call for a world; later callers get the existing passes
  // whatever they name.
  if (PaintSystem* system = world.GetSystem<PaintSystem>()) return system->passes();
  return Adopt(world, Choose(names));
}

PaintPasses* PaintSystem::Find(const rv::World& world) {
  PaintSystem* system = world.GetSystem<PaintSystem>();
  return system != nullptr ? &system->passes() : nullptr;
}

PaintPasses& PaintSystem::Install(rv::World& world, std::unique_ptr<PaintPasses> passes) {
  return Adopt(world, std::move(passes));
}

PaintPasses& PaintSystem::Adopt(rv::World& world, std::unique_ptr<PaintPasses> passes) {
  PaintSystem* system = world.GetSystem<PaintSystem>();
  if (system != nullptr) {
    // This destroys the previous passes, so references obtained earlier from Of or Find end here,
    // and the looks need the new source set below.
    system->passes_ = std::move(passes);
  } else {
    system = &world.AddSystem(std::make_unique<PaintSystem>(std::move(passes)));
  }
  AddPaintingLooks(world);
  rv::MaterialLooks::Of(world).SetSource(&system->passes());
  return system->passes();
}

std::unique_ptr<PaintPasses> PaintSystem::Choose(const PaintShaderNames& names) {
  if (const std::string unknown = names.FirstUnknown(); !unknown.empty()) {
    rv::Console::Error("Painting: no shader for " + unknown + "; painting runs on the CPU");
    return std::make_unique<CpuPaintPasses>();
  }
  // One read of the atomic, so the null test and the call use the same factory.
  const GpuPassesFactory makeGpuPasses = gpuPasses;
  if (makeGpuPasses == nullptr) return std::make_unique<CpuPaintPasses>();
  try {
    if (auto passes = makeGpuPasses(names)) return passes;
  } catch (const std::runtime_error& error) {
    rv::Console::Error(std::string("Painting: ") + error.what() + "; painting runs on the CPU");
  }
  return std::make_unique<CpuPaintPasses>();
}

}  // namespace minigames
