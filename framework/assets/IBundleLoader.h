#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "framework/assets/AssetBundle.h"

namespace Halvora::Assets {

// A bundle load in progress, polled once per frame.
class BundleLoadOperation {
 public:
  virtual ~BundleLoadOperation() = default;
  virtual bool IsDone() const = 0;
  virtual float Progress() const = 0;
  // The bundle once done; null when the file is no bundle or one of its name is loaded already.
  virtual AssetBundleRef Result() const = 0;
  // Drops whatever the load produced (the framework is shutting down).
  virtual void Abandon() = 0;
};

// Loads bundles from files and knows the bundles loaded now. Main thread.
class IBundleLoader {
 public:
  virtual ~IBundleLoader() = default;
  virtual std::shared_ptr<BundleLoadOperation> LoadFromFileAsync(
      const std::filesystem::path& file) = 0;
  // A loaded bundle of that name that is still in use, or null.
  virtual AssetBundleRef FindLoaded(std::string_view name) const = 0;
};

}  // namespace Halvora::Assets
