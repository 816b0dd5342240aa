/*
 * Keeps one mutex-guarded copy of the engine values, replaced as a whole by the writer and copied
 * out by readers.
 */
#include "framework/utility/Application.h"

#include <mutex>

namespace Halvora::Utility {
namespace {

struct Cache {
  std::mutex mutex;
  RuntimeValues values;
};

Cache& TheCache() {
  // Built on the first call, which the language makes thread-safe, so use does not depend on the
  // order of static initialisation.
  static Cache cache;
  return cache;
}

}  // namespace

RuntimeValues RuntimeValues::ForDesktop(const std::filesystem::path& dataDir,
                                        const std::filesystem::path& contentDir, bool isBatchMode) {
  RuntimeValues values;
  values.dataPath = contentDir.string();
  values.streamingAssetsPath = contentDir.string();
  values.persistentDataPath = (dataDir / "persistent").string();
  values.temporaryCachePath = (dataDir / "cache").string();
  values.isBatchMode = isBatchMode;
  return values;
}

void Application::CacheRuntimeValues(const RuntimeValues& values) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.values = values;
}

RuntimeValues Application::Values() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // The copy is complete before the lock is released, so a reader cannot see half of an update.
  return cache.values;
}

}  // namespace Halvora::Utility
