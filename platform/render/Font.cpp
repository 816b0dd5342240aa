/*
 * Bakes a fixed range of characters from a TrueType file into one single-channel texture and turns
 * code points into quads on it. The constructor does all the file and OpenGL work, or throws
 * RenderError. After that Glyph only scales the stored boxes, and LineWidth adds up the advances
 * of the code points that NextCodePoint decodes. One corner of the texture is kept white, so plain
 * shapes can be drawn with the same texture as text.
 */
#include "platform/render/Font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/GlApi.h"
#include "platform/render/RenderError.h"

namespace rv {
namespace {

constexpr int kAtlasSize = 1024;

std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives the same empty result as an empty file, and the constructor
  // rejects both.
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Font::Font(const std::filesystem::path& file) {
  const std::vector<unsigned char> data = ReadFile(file);
  stbtt_fontinfo info;
  // The empty test must come first, because the stb calls take a bare pointer without a length.
  if (data.empty() ||
      stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
    throw RenderError("the font " + file.string() +
                      " is missing or unreadable (Debian package fonts-dejavu-core)");
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
  ascent_ = static_cast<float>(ascent) * scale;
  // The descent is normally negative, as it lies below the baseline, so subtracting it adds its
  // depth to the line.
  lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

  std::vector<unsigned char> atlas(kAtlasSize * kAtlasSize, 0);
  std::array<stbtt_bakedchar, kCharCount> chars{};
  const int used = stbtt_BakeFontBitmap(data.data(), 0, kBakePixels, atlas.data(), kAtlasSize,
                                        kAtlasSize, kFirstChar, kCharCount, chars.data());
  if (used == 0) throw RenderError("the font " + file.string() + " could not be baked");
  for (int i = 0; i < kCharCount; ++i) {
    const stbtt_bakedchar& c = chars[static_cast<std::size_t>(i)];
    baked_[static_cast<std::size_t>(i)] = {static_cast<float>(c.x0),
                                           static_cast<float>(c.y0),
                                           static_cast<float>(c.x1),
                                           static_cast<float>(c.y1),
                                           c.xoff,
                                           c.yoff,
                                           c.xadvance};
  }
  // The glyphs fill the atlas from the top row down; the last corner stays free for the white
  // block.
  for (int y = kAtlasSize - 4; y < kAtlasSize; ++y) {
    for (int x = kAtlasSize - 4; x < kAtlasSize; ++x)
      atlas[static_cast<std::size_t>(y * kAtlasSize + x)] = 255;
  }
  // This is 1022 / 1024, the middle of the white block that covers texels 1020 to 1023, so linear
  // filtering blends white neighbours only.
  whiteTexel_ = glm::vec2(kAtlasSize - 2.0f) / static_cast<float>(kAtlasSize);

  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Font::~Font() { glDeleteTextures(1, &texture_); }

Font::GlyphQuad Font::Glyph(char32_t codePoint, float pixels) const {
  // Characters outside the baked range are drawn as a question mark, which must itself lie in that
  // range.
  if (codePoint < kFirstChar || codePoint >= kFirstChar + kCharCount) codePoint = U'?';
  const Baked& b = baked_[codePoint - kFirstChar];
  const float s = pixels / kBakePixels;
  const float inv = 1.0f / static_cast<float>(kAtlasSize);
  GlyphQuad quad;
  // The baked offsets count downwards from the baseline while the quad's y grows upwards, so the
  // signs flip and top and bottom swap. A glyph with yoff -20 and height 25 spans -5 to 20 at the
  // baked size, and uvMin takes the lower atlas row, y1, to match.
  quad.min = {b.xoff * s, -(b.yoff + (b.y1 - b.y0)) * s};
  quad.max = {(b.xoff + (b.x1 - b.x0)) * s, -b.yoff * s};
  quad.uvMin = {b.x0 * inv, b.y1 * inv};
  quad.uvMax = {b.x1 * inv, b.y0 * inv};
  quad.advance = b.advance * s;
  return quad;
}

float Font::LineWidth(std::string_view utf8, float pixels) const {
  float width = 0.0f;
  for (std::size_t at = 0; at < utf8.size();)
    width += Glyph(NextCodePoint(utf8, at), pixels).advance;
  return width;
}

// Decodes one UTF-8 sequence and moves `at` past it; `at` must be inside the text. At least one
// byte is consumed on each call, which is what ends the loop in LineWidth. The bytes C3 A9 give 3,
// then 3 * 64 + 41 = 233, the letter é.
char32_t Font::NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at++);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t code = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, code = lead & 0x07;
  } else {
    // A continuation byte without a lead, or an invalid lead, costs one byte and one question
    // mark.
    return U'?';
  }
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks a sequence is not consumed, so C3 followed by 41 yields a question mark
    // and then the letter A.
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return U'?';
    code = (code << 6) | (byte(at++) & 0x3F);
  }
  return code;
}

}  // namespace rv
