/*
 * Lists a resource's variants as pointers into the resource itself, so they dangle once `variants`
 * reallocates or the resource is destroyed.
 */
#include "framework/assets/AssetsResource.h"

namespace Halvora::Assets {

std::vector<AssetsResourceVariant*> AssetsResource::GetVariants() {
  std::vector<AssetsResourceVariant*> all;
  if (variants.empty()) {
    all.push_back(&defaultVariant);
    return all;
  }
  for (AssetsResourceVariant& variant : variants) all.push_back(&variant);
  return all;
}

}  // namespace Halvora::Assets
