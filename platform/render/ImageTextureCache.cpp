/*
 * Turns image files into textures on demand. Find looks the path up and calls Load only on a miss;
 * Load checks the header, decodes to RGBA and uploads. Whatever Load returns is stored, so a
 * failure stays in the map as texture 0, and Find answers it with nullptr without going back to
 * the file.
 */
#include "platform/render/ImageTextureCache.h"

#include <stb/stb_image.h>

#include <memory>

#include "platform/engine/Console.h"
#include "platform/render/GlApi.h"

namespace rv {
namespace {

struct PixelsDeleter {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

void Refuse(const std::string& path, const std::string& reason) {
  Console::Error("Cannot show the image " + path + ": " + reason);
}

}  // namespace

ImageTextureCache::~ImageTextureCache() {
  for (auto& [path, image] : images_) {
    if (image.texture != 0) glDeleteTextures(1, &image.texture);
  }
}

const ImageTextureCache::Image* ImageTextureCache::Find(const std::string& path) {
  auto found = images_.find(path);
  if (found == images_.end()) found = images_.emplace(path, Load(path)).first;
  // Map nodes stay where they are when others are added, so pointers handed out earlier survive
  // later loads.
  return found->second.texture != 0 ? &found->second : nullptr;
}

ImageTextureCache::Image ImageTextureCache::Load(const std::string& path) {
  if (path.empty()) {
    Refuse("(none)", "no file named");
    return {};
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  // The header first: a size the driver cannot take is refused before any pixel is decoded.
  if (stbi_info(path.c_str(), &width, &height, &channels) == 0) {
    Refuse(path, stbi_failure_reason());
    return {};
  }
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  // Each side is checked on its own: with a limit of 4096, an image of 5000x100 is refused for its
  // width alone.
  if (width <= 0 || height <= 0 || width > largest || height > largest) {
    Refuse(path, "its size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is beyond " + std::to_string(largest));
    return {};
  }
  // The last argument asks for four channels whatever the file holds, to match the GL_RGBA upload
  // below; `channels` still reports the file's own count and is not used.
  std::unique_ptr<stbi_uc, PixelsDeleter> pixels(
      stbi_load(path.c_str(), &width, &height, &channels, 4));
  if (!pixels) {
    Refuse(path, stbi_failure_reason());
    return {};
  }
  Image image;
  image.size = {width, height};
  glGenTextures(1, &image.texture);
  glBindTexture(GL_TEXTURE_2D, image.texture);
  // The default minifying filter expects mipmaps. Only level 0 is uploaded, so without this line
  // the texture would be incomplete and not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.get());
  return image;
}

}  // namespace rv
