#pragma once

#include <string>

#include "platform/engine/TextAnchor.h"
#include "platform/engine/UiGraphic.h"

namespace rv {

// A line or block of text laid out inside its rectangle by the front end.
class UiText final : public UiGraphic {
 public:
  UiText();
  ~UiText() override;

  std::string text;
  std::string font;  // empty: the front end's default font
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace rv
