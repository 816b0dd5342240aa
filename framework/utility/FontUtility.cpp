/*
 * Chooses between a text's own font and a shared fallback font. Validation walks the text's code
 * points, asks the source font about each, and switches to the fallback at the first one missing.
 * The fallback is loaded on demand into function-local state that is read and written without a
 * lock.
 */
#include "framework/utility/FontUtility.h"

#include "framework/logging/Log.h"
#include "framework/utility/Utf8CodePoints.h"

namespace Halvora::Utility {
namespace {

struct State {
  std::shared_ptr<const Font> defaultFont;
  std::filesystem::path builtInFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

State& TheState() {
  static State state;
  return state;
}

bool AlwaysPresent(char32_t c) {
  return c == 9 || c == 10 || c == 13 || c == 127 || c == 160 || c == 8217;
}

}  // namespace

std::shared_ptr<const Font> FontUtility::DefaultFont() {
  State& state = TheState();
  // A failed load is not remembered, so the next call tries the file and warns again. A new
  // built-in file takes effect only while no default font is held.
  if (!state.defaultFont) {
    if (auto loaded = Font::LoadFile(state.builtInFile)) {
      state.defaultFont = std::move(loaded);
    } else {
      HLOG_WARNING_FORMAT("The built-in font {0} could not be loaded from {1}", kBuiltInFontName,
                          state.builtInFile.string());
    }
  }
  return state.defaultFont;
}

void FontUtility::SetDefaultFont(std::shared_ptr<const Font> font) {
  TheState().defaultFont = std::move(font);
}

void FontUtility::SetBuiltInFontFile(std::filesystem::path file) {
  TheState().builtInFile = std::move(file);
}

bool FontUtility::FontHasCharacter(const Font* font, char32_t c) {
  // Asked before the null test, so these characters count as present even without a font.
  if (AlwaysPresent(c)) return true;
  return font && font->HasGlyph(c);
}

std::shared_ptr<const Font> FontUtility::ValidateText(std::shared_ptr<const Font> sourceFont,
                                                      std::string_view text) {
  for (const CodePoint& point : DecodeUtf8(text)) {
    if (point.value < 0 || point.value > 0xFFFF) continue;
    if (FontHasCharacter(sourceFont.get(), static_cast<char32_t>(point.value))) continue;
    HLOG_WARNING_FORMAT("Unsupported character {0} ({1}) in text \"{2}\"", point.bytes,
                        static_cast<int>(point.value), text);
    // The fallback is returned without checking that it covers the text.
    return DefaultFont();
  }
  return sourceFont;
}

}  // namespace Halvora::Utility
