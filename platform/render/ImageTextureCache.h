#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <string>

namespace rv {

// OpenGL textures of image files (PNG, JPEG) the front end shows, each file decoded and uploaded
// once on its first request and kept, by path, until the cache goes. A file that is missing or
// does not decode is remembered as such: one console error, no retry. Needs a current OpenGL
// context for its whole life. Main thread only.
class ImageTextureCache {
 public:
  struct Image {
    unsigned int texture = 0;  // RGBA, rows top to bottom
    glm::ivec2 size{0, 0};
  };

  ImageTextureCache() = default;
  ~ImageTextureCache();
  ImageTextureCache(const ImageTextureCache&) = delete;
  ImageTextureCache& operator=(const ImageTextureCache&) = delete;

  // The file's image, or nullptr when it cannot be shown. Valid while the cache lives.
  const Image* Find(const std::string& path);

 private:
  static Image Load(const std::string& path);

  std::map<std::string, Image, std::less<>> images_;  // texture 0: the file could not be loaded
};

}  // namespace rv
