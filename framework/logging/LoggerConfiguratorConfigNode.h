#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "framework/logging/BuildFilterSettings.h"
#include "framework/logging/CategoryGroup.h"
#include "framework/logging/ILoggerOutputConfig.h"

namespace Halvora::FilteredLogger {

enum class BuildKind { Release, Development, Editor };

// The "logger" node of the application configuration, used as the logger's output
// configuration. Its JSON keys are the field names. Filled once by FromJson and not changed
// afterwards: an updated node is a new object.
class LoggerConfiguratorConfigNode final : public ILoggerOutputConfig {
 public:
  static constexpr const char* kConfigNodeKey = "logger";
  static constexpr const char* kDefaultNodeFileName = "Logger Config Node";
  static constexpr const char* kFullName = "Halvora.FilteredLogger.LoggerConfiguratorConfigNode";

  BuildFilterSettings releaseBuildFilterSettings;
  BuildFilterSettings devBuildFilterSettings;
  BuildFilterSettings editorFilterSettings;
  CategoryGroup predefinedCategories{"Predefined Categories", true};
  std::vector<CategoryConfig> customCategories;
  std::vector<CategoryGroup> groupedCategories;

  // Fills the fields present in `json` (missing ones keep their defaults, unknown ones are
  // ignored), then validates. A field of the wrong type throws std::invalid_argument naming the
  // node and the field.
  void FromJson(const nlohmann::json& json);
  // Replaces a former short output name with the full name in all three settings, and rebuilds
  // the category list.
  void Validate();

  const BuildFilterSettings& CurrentSettings() const;

  const std::vector<CategoryConfig>* Categories() const override { return &allCategories_; }
  Severity TypeFilter() const override { return CurrentSettings().typeFilter; }
  std::string OutputProviderType() const override { return CurrentSettings().OutputProviderType(); }
  bool DisableBuiltInOutput() const override { return true; }
  std::string ConfigTypeName() const override { return kFullName; }

  // Which settings are current: Release in an optimised build, Development otherwise.
  static BuildKind CurrentBuildKind();
  static void SetBuildKind(BuildKind kind);

 private:
  std::vector<CategoryConfig> allCategories_;  // predefined, then custom, then each group's
};

}  // namespace Halvora::FilteredLogger
