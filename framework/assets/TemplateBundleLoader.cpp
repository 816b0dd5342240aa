/*
 * Compiles a bundle file synchronously and hands the result out through an operation that is
 * already done. LoadFromFileAsync runs Compile, which refuses a name still in use, reads and
 * parses the file, and records the bundle by a weak reference. FindLoaded consults those records,
 * so a name becomes free again once the last holder lets go.
 */
#include "framework/assets/TemplateBundleLoader.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "framework/logging/Log.h"

namespace Halvora::Assets {
namespace {

// A load that finished before it was handed out.
class FinishedBundleLoad final : public BundleLoadOperation {
 public:
  explicit FinishedBundleLoad(AssetBundleRef bundle) : bundle_(std::move(bundle)) {}
  bool IsDone() const override { return true; }
  float Progress() const override { return 1.0f; }
  AssetBundleRef Result() const override { return bundle_; }
  void Abandon() override { bundle_.reset(); }

 private:
  AssetBundleRef bundle_;
};

}  // namespace

TemplateBundleLoader::TemplateBundleLoader(std::filesystem::path contentRoot,
                                           const rv::TypeRegistry& registry)
    : library_(std::move(contentRoot), registry) {}

std::shared_ptr<BundleLoadOperation> TemplateBundleLoader::LoadFromFileAsync(
    const std::filesystem::path& file) {
  return std::make_shared<FinishedBundleLoad>(Compile(file));
}

AssetBundleRef TemplateBundleLoader::FindLoaded(std::string_view name) const {
  const auto found = loaded_.find(name);
  return found == loaded_.end() ? nullptr : found->second.lock();
}

AssetBundleRef TemplateBundleLoader::Compile(const std::filesystem::path& file) {
  const std::string name = file.stem().string();
  // The stem is the name, so a/menu.json and b/menu.txt both give "menu": the second load yields
  // null while the first bundle is held.
  if (FindLoaded(name)) return nullptr;
  std::error_code error;
  // The error_code overload reports a missing file without throwing; exactly 16777216 bytes still
  // pass.
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > kMaxBundleBytes) return nullptr;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) return nullptr;
  auto compiled = library_.Parse(text.str(), file.filename().string());
  if (!compiled.ok()) {
    HLOG_WARNING_FORMAT("The bundle file '{0}' cannot be compiled: {1}", file.filename().string(),
                        compiled.error);
    return nullptr;
  }
  auto bundle = std::make_shared<AssetBundle>(AssetBundle{name, std::move(compiled.value)});
  // Overwrites the expired entry of this name, if any.
  loaded_[name] = bundle;
  return bundle;
}

}  // namespace Halvora::Assets
