#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/logging/CategoryConfig.h"

namespace Halvora::FilteredLogger {

// A named list of category rules, with switches that lock it against editing.
struct CategoryGroup {
  std::string name = "New Group";
  std::vector<CategoryConfig> categories;
  bool disableNameChanges = false;
  bool disableCategoriesChanges = false;

  CategoryGroup() = default;
  // Name locked.
  explicit CategoryGroup(std::string groupName)
      : name(std::move(groupName)), disableNameChanges(true) {}
  // Name locked, categories locked as `lockCategories` says.
  CategoryGroup(std::string groupName, bool lockCategories)
      : name(std::move(groupName)),
        disableNameChanges(true),
        disableCategoriesChanges(lockCategories) {}
};

}  // namespace Halvora::FilteredLogger
