/*
 * Stores the name of an output class as plain text, the engine console's by default; ProcessConfig
 * resolves it later.
 */
#include "framework/logging/DefaultOutputConfig.h"

#include <utility>

#include "framework/logging/EngineLogOutput.h"

namespace Halvora::FilteredLogger {

DefaultOutputConfig::DefaultOutputConfig() : outputProviderType_(EngineLogOutput::kFullName) {}

DefaultOutputConfig::DefaultOutputConfig(std::string outputProviderType)
    : outputProviderType_(std::move(outputProviderType)) {}

}  // namespace Halvora::FilteredLogger
