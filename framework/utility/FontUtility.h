#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "framework/utility/Font.h"

namespace Halvora::Utility {

// Font fallback for display texts. Main thread only.
class FontUtility {
 public:
  // The name under which the engine's built-in fallback font is asked for.
  static constexpr const char* kBuiltInFontName = "Arial.ttf";

  // The fallback font; on first read when unset, the built-in font (null when it cannot be
  // loaded).
  static std::shared_ptr<const Font> DefaultFont();
  static void SetDefaultFont(std::shared_ptr<const Font> font);
  // The file that stands in for the built-in font (DejaVu Sans on the desktop).
  static void SetBuiltInFontFile(std::filesystem::path file);

  // Tab, line feed, carriage return, delete, no-break space and the right single quotation mark
  // count as present without asking the font.
  static bool FontHasCharacter(const Font* font, char32_t c);
  // `sourceFont`, or DefaultFont() when the text has a character `sourceFont` lacks (the first
  // such character is logged). Characters beyond the basic plane are not checked.
  static std::shared_ptr<const Font> ValidateText(std::shared_ptr<const Font> sourceFont,
                                                  std::string_view text);
};

}  // namespace Halvora::Utility
