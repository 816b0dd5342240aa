#pragma once

#include "framework/assets/IAssetRequest.h"
#include "platform/engine/Event.h"
#include "platform/engine/Texture.h"

namespace Halvora::Assets {

// A request that ends with a texture decoded from a PNG or JPEG file.
class ITextureRequest : public virtual IAssetRequest {
 public:
  virtual const rv::TextureRef& LoadedTexture() const = 0;
  virtual rv::Event<ITextureRequest&>& ProgressUpdated() = 0;
  virtual rv::Event<ITextureRequest&>& Finished() = 0;
};

using TextureRequestCallback = std::function<void(ITextureRequest&)>;

}  // namespace Halvora::Assets
