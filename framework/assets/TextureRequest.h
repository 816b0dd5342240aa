/*
 * Joins the shared request behaviour to texture listeners: the base's hooks are turned into events
 * that pass the request as an ITextureRequest.
 */
#pragma once

#include "framework/assets/AssetRequest.h"
#include "framework/assets/ITextureRequest.h"

namespace Halvora::Assets {

class TextureRequest final : public AssetRequest, public ITextureRequest {
 public:
  const rv::TextureRef& LoadedTexture() const override { return loadedTexture_; }
  // Raises no event, so the texture must be set before OnFinished runs for Finished listeners to
  // see it.
  void SetLoadedTexture(rv::TextureRef texture) { loadedTexture_ = std::move(texture); }
  rv::Event<ITextureRequest&>& ProgressUpdated() override { return progressUpdated_; }
  rv::Event<ITextureRequest&>& Finished() override { return finished_; }

 protected:
  void OnProgressUpdated() override { progressUpdated_.Raise(*this); }
  void OnFinished() override { finished_.Raise(*this); }

 private:
  rv::TextureRef loadedTexture_;
  rv::Event<ITextureRequest&> progressUpdated_;
  rv::Event<ITextureRequest&> finished_;
};

}  // namespace Halvora::Assets
