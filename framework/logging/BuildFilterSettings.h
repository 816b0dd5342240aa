#pragma once

#include <string>

#include "framework/logging/EngineLogOutput.h"
#include "framework/logging/Severity.h"

namespace Halvora::FilteredLogger {

// The logger settings of one kind of build.
struct BuildFilterSettings {
  std::string outputType = EngineLogOutput::kFullName;  // output class by full name
  Severity typeFilter = kAllowEverything;
  bool autogenerateCategories = true;

  // The full class name for `outputType`, also when it holds a former name; empty when unknown.
  std::string OutputProviderType() const;
  void SetOutputProviderType(const std::string& fullName) { outputType = fullName; }
};

}  // namespace Halvora::FilteredLogger
