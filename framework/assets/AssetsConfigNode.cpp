/*
 * Fills the asset configuration from JSON, with ReadFields passing the helper readers down through
 * resources, variants and servers. The retention span is computed on first use and cached, so
 * Validate has to run after the fields change.
 */
#include "framework/assets/AssetsConfigNode.h"

namespace Halvora::Assets {
namespace {

// Serves both the global server and a variant's own one, so the two accept the same members.
void ReadServer(const JsonFieldReader& fields, AssetsServerConfig& server) {
  fields.Read("url", server.url);
}

void ReadVariant(const JsonFieldReader& fields, AssetsResourceVariant& variant) {
  fields.Read("identifier", variant.identifier);
  fields.Read("resourceName", variant.resourceName);
  fields.Read("requiredVersion", variant.requiredVersion);
  fields.Read("serverRelativePath", variant.serverRelativePath);
  fields.ReadObject("customServerConfig", variant.customServerConfig, ReadServer);
  fields.Read("streamingAssetsPath", variant.streamingAssetsPath);
  fields.Read("versionInStreamingAssets", variant.versionInStreamingAssets);
}

void ReadResource(const JsonFieldReader& fields, AssetsResource& resource) {
  fields.Read("identifier", resource.identifier);
  fields.ReadObject("defaultVariant", resource.defaultVariant, ReadVariant);
  fields.ReadList("variants", resource.variants, ReadVariant);
}

}  // namespace

void AssetsConfigNode::ReadFields(const JsonFieldReader& fields) {
  fields.Read("timeout", timeout);
  fields.Read("maxDownloadBytes", maxDownloadBytes);
  fields.Read("temporaryResourcesRetention", temporaryResourcesRetention);
  fields.ReadObject("serverConfig", serverConfig, ReadServer);
  fields.ReadList("resources", resources, ReadResource);
}

// Without this reset, a reloaded node would keep returning the span of its earlier retention.
void AssetsConfigNode::Validate() { retentionSpan_ = kNotComputed; }

// Turns the retention from days into seconds once: 7 gives 604800. Not const, because it stores
// the result.
std::chrono::seconds AssetsConfigNode::TemporaryResourcesRetentionSpan() {
  if (retentionSpan_ == kNotComputed) {
    retentionSpan_ = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::days(temporaryResourcesRetention));
  }
  return retentionSpan_;
}

}  // namespace Halvora::Assets
