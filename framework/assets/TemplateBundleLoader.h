#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "framework/assets/IBundleLoader.h"
#include "platform/engine/Template.h"

namespace Halvora::Assets {

// Bundles as the engine's compiled scene and template files: a bundle file is the JSON text of
// one, compiled against a type registry (templates it names come from the content folder). The
// compile is quick, so a load is done when it returns. A bundle stays "loaded" while someone holds
// it; loading a second bundle of the same name fails, as with the engine's own bundles.
class TemplateBundleLoader final : public IBundleLoader {
 public:
  // Files larger than this are not bundles.
  static constexpr std::uintmax_t kMaxBundleBytes = 16u * 1024u * 1024u;

  TemplateBundleLoader(std::filesystem::path contentRoot, const rv::TypeRegistry& registry);

  std::shared_ptr<BundleLoadOperation> LoadFromFileAsync(
      const std::filesystem::path& file) override;
  AssetBundleRef FindLoaded(std::string_view name) const override;

 private:
  AssetBundleRef Compile(const std::filesystem::path& file);

  rv::ContentLibrary library_;
  std::map<std::string, std::weak_ptr<AssetBundle>, std::less<>> loaded_;
};

}  // namespace Halvora::Assets
