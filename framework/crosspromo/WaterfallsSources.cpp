/*
 * Builds the registry of waterfall sources once, on the first call. The lambda registers both
 * factories before the outer static is set, so callers get a filled registry, and known is itself
 * static, so the returned reference outlives the lambda.
 */
#include "framework/crosspromo/WaterfallsSources.h"

#include "framework/crosspromo/DummyWaterfallsSource.h"
#include "framework/crosspromo/FileWaterfallsSource.h"

namespace Halvora::CrossPromo {

ImplementationRegistry<IWaterfallsSource>& WaterfallsSources() {
  static ImplementationRegistry<IWaterfallsSource>& registry =
      []() -> ImplementationRegistry<IWaterfallsSource>& {
    static ImplementationRegistry<IWaterfallsSource> known("IWaterfallsSource");
    known.Register(DummyWaterfallsSource::kTypeName, {"DummyWaterfallsSource"},
                   [] { return std::make_unique<DummyWaterfallsSource>(); });
    known.Register(FileWaterfallsSource::kTypeName, {"FileWaterfallsSource"},
                   [] { return std::make_unique<FileWaterfallsSource>(); });
    return known;
  }();
  return registry;
}

}  // namespace Halvora::CrossPromo
