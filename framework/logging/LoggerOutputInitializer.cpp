/*
 * Connects configuration loaders to one logger. Factories are copied out of a mutex-guarded
 * registry, and LoadOutputsConfigs turns them into loaders, subscribes to each and adds its
 * configuration; later change notices swap configurations and recompute the autogenerate flag.
 */
#include "framework/logging/LoggerOutputInitializer.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "framework/logging/LoggerConfiguratorOutputLoader.h"
#include "platform/engine/Console.h"

namespace Halvora::FilteredLogger {
namespace {

std::vector<LoaderFactory> BuiltInLoaders() {
  return {[] { return std::make_unique<LoggerConfiguratorOutputLoader>(); }};
}

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<LoaderFactory>& Registry() {
  static std::vector<LoaderFactory> registry = BuiltInLoaders();
  return registry;
}

}  // namespace

// Returns a copy, so factories can run without the lock and later registrations do not alter a
// list already taken.
std::vector<LoaderFactory> LoggerOutputInitializer::RegisteredLoaders() {
  std::lock_guard lock(RegistryMutex());
  return Registry();
}

void LoggerOutputInitializer::RegisterLoader(LoaderFactory factory) {
  std::lock_guard lock(RegistryMutex());
  Registry().push_back(std::move(factory));
}

void LoggerOutputInitializer::ResetRegisteredLoaders() {
  std::lock_guard lock(RegistryMutex());
  Registry() = BuiltInLoaders();
}

LoggerOutputInitializer::LoggerOutputInitializer(Logger& logger,
                                                 std::vector<LoaderFactory> loaderFactories)
    : logger_(logger), factories_(std::move(loaderFactories)) {}

// Members are destroyed in reverse order, so the subscriptions go before the loaders whose events
// they were made on.
LoggerOutputInitializer::~LoggerOutputInitializer() = default;

void LoggerOutputInitializer::LoadOutputsConfigs() {
  for (const LoaderFactory& factory : factories_) {
    try {
      // An empty factory or a null loader is skipped, and a throwing one is reported without
      // stopping the rest.
      if (auto loader = factory ? factory() : nullptr) loaders_.push_back(std::move(loader));
    } catch (const std::exception& error) {
      rv::Console::Error(std::string("A logger configuration loader could not be created: ") +
                         error.what());
    }
  }
  if (loaders_.empty()) {
    logger_.SetAutogenerateCategories(true);
    return;
  }
  bool autogenerate = false;
  for (const auto& loader : loaders_) {
    // Subscribed before Load, so a change raised from then on is not missed.
    subscriptions_.push_back(loader->LoggerOutputConfigChangedFrom.Subscribe(
        [this](ILoggerOutputConfigLoader::ConfigPtr newConfig,
               ILoggerOutputConfigLoader::ConfigPtr oldConfig) {
          OnConfigChanged(newConfig, oldConfig);
        }));
    if (auto config = loader->Load()) {
      logger_.AddConfig(std::move(config));
      // A loader without a configuration has no say here: if the first loads null and the second
      // wants autogeneration, the flag is true; if all load null, it is false.
      autogenerate = autogenerate || loader->AutogenerateCategories();
    }
  }
  logger_.SetAutogenerateCategories(autogenerate);
}

void LoggerOutputInitializer::OnConfigChanged(
    const ILoggerOutputConfigLoader::ConfigPtr& newConfig,
    const ILoggerOutputConfigLoader::ConfigPtr& oldConfig) {
  // Either pointer may be null: the old one when nothing was loaded before, the new one when the
  // node has gone.
  logger_.ReplaceConfig(oldConfig.get(), newConfig);
  // Asks all loaders, since another one may still want autogeneration after this one stops.
  logger_.SetAutogenerateCategories(AnyLoaderAutogenerates());
}

bool LoggerOutputInitializer::AnyLoaderAutogenerates() const {
  for (const auto& loader : loaders_) {
    if (loader->AutogenerateCategories()) return true;
  }
  return false;
}

}  // namespace Halvora::FilteredLogger
