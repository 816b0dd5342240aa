#pragma once

#include "framework/crosspromo/IWaterfallsSource.h"

namespace Halvora::CrossPromo {

// The shipped catalogue source: it supplies nothing, so no cross-promotion advert is ever shown.
class DummyWaterfallsSource final : public IWaterfallsSource {
 public:
  static constexpr const char* kTypeName = "Halvora.CrossPromo.DummyWaterfallsSource";
  void Initialize(AdControllerLookup) override {}
  void Deinitialize() override {}
};

}  // namespace Halvora::CrossPromo
