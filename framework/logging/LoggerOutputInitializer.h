#pragma once

#include <memory>
#include <vector>

#include "framework/logging/ILoggerOutputConfigLoader.h"
#include "framework/logging/Logger.h"

namespace Halvora::FilteredLogger {

// Creates the configuration loaders at the logger's construction, adds what they load and keeps
// the logger in step with their change notices. Loaders are found in a registry that each loader
// class enters (the "logger" node loader is there from the start). Owned by the logger; main
// thread only.
class LoggerOutputInitializer {
 public:
  LoggerOutputInitializer(Logger& logger, std::vector<LoaderFactory> loaderFactories);
  ~LoggerOutputInitializer();

  void LoadOutputsConfigs();

  // The registry of loader classes.
  static std::vector<LoaderFactory> RegisteredLoaders();
  static void RegisterLoader(LoaderFactory factory);
  // Back to the built-in loader list (tests).
  static void ResetRegisteredLoaders();

  const std::vector<std::unique_ptr<ILoggerOutputConfigLoader>>& loaders() const {
    return loaders_;
  }

 private:
  void OnConfigChanged(const ILoggerOutputConfigLoader::ConfigPtr& newConfig,
                       const ILoggerOutputConfigLoader::ConfigPtr& oldConfig);
  bool AnyLoaderAutogenerates() const;

  Logger& logger_;
  std::vector<LoaderFactory> factories_;
  std::vector<std::unique_ptr<ILoggerOutputConfigLoader>> loaders_;
  std::vector<rv::Subscription> subscriptions_;
};

}  // namespace Halvora::FilteredLogger
