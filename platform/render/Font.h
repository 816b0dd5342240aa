#pragma once

#include <array>
#include <filesystem>
#include <glm/vec2.hpp>
#include <string_view>

namespace rv {

// A TrueType font baked once into a single-channel atlas texture (Latin-1 at kBakePixels; other
// sizes are scaled from it) with one white texel for plain shapes. Needs a current OpenGL context
// for its whole life.
class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr float kBakePixels = 48.0f;

  // Throws RenderError naming the file when it is missing or not a font.
  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  struct GlyphQuad {
    glm::vec2 min, max;      // pixels, y up, relative to the pen on the baseline
    glm::vec2 uvMin, uvMax;  // atlas
    float advance = 0.0f;
  };
  // The glyph of a code point (a question mark for code points the atlas lacks) at that size.
  GlyphQuad Glyph(char32_t codePoint, float pixels) const;
  // The advance width of a UTF-8 line at that size.
  float LineWidth(std::string_view utf8, float pixels) const;
  float Ascent(float pixels) const { return ascent_ * pixels / kBakePixels; }
  float LineHeight(float pixels) const { return lineHeight_ * pixels / kBakePixels; }

  unsigned int texture() const { return texture_; }
  glm::vec2 whiteTexel() const { return whiteTexel_; }

  // The next code point of UTF-8 text from `at` (moved past it); malformed bytes read as '?'.
  static char32_t NextCodePoint(std::string_view text, std::size_t& at);

 private:
  static constexpr int kFirstChar = 32;
  static constexpr int kCharCount = 224;  // up to U+00FF
  struct Baked {
    float x0, y0, x1, y1;  // atlas pixels, y down
    float xoff, yoff, advance;
  };

  std::array<Baked, kCharCount> baked_{};
  float ascent_ = 0.0f;
  float lineHeight_ = 0.0f;
  unsigned int texture_ = 0;
  glm::vec2 whiteTexel_{0.0f};
};

}  // namespace rv
