#pragma once

#include "framework/core/ImplementationRegistry.h"
#include "framework/crosspromo/IWaterfallsSource.h"

namespace Halvora::CrossPromo {

// The waterfall sources the program knows, by full type name; the "CrossPromo" node's
// "waterfallsSource" names one of them. Holds DummyWaterfallsSource and FileWaterfallsSource
// from the first call.
ImplementationRegistry<IWaterfallsSource>& WaterfallsSources();

}  // namespace Halvora::CrossPromo
