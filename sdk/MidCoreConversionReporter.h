#pragma once

#include "sdk/ConversionReporter.h"

namespace sdk {

// The conversion reporter of mid-core games (local "QK_MidCore" = "TRUE"); the same notices,
// reported under its own name.
class MidCoreConversionReporter final : public ConversionReporter {
 public:
  const char* kind() const override { return "MidCoreConversionReporter"; }
};

}  // namespace sdk
