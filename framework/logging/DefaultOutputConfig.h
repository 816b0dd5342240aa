/*
 * Gives fixed answers for everything but the output class name, which is set at construction. With
 * null categories the processed rule list stays empty, so the severity filter alone decides.
 */
#pragma once

#include <string>

#include "framework/logging/ILoggerOutputConfig.h"

namespace Halvora::FilteredLogger {

// The logger's built-in configuration: no rules, every severity, the engine-console output.
class DefaultOutputConfig final : public ILoggerOutputConfig {
 public:
  DefaultOutputConfig();
  explicit DefaultOutputConfig(std::string outputProviderType);

  const std::vector<CategoryConfig>* Categories() const override { return nullptr; }
  Severity TypeFilter() const override { return kAllowEverything; }
  std::string OutputProviderType() const override { return outputProviderType_; }
  // Must stay false: a true value would make the logger count this configuration among those that
  // displace it.
  bool DisableBuiltInOutput() const override { return false; }
  std::string ConfigTypeName() const override {
    return "Halvora.FilteredLogger.DefaultOutputConfig";
  }

 private:
  std::string outputProviderType_;
};

}  // namespace Halvora::FilteredLogger
