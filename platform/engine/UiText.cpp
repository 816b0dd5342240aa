/*
 * Holds the defaulted constructor and destructor of the text element.
 */
#include "platform/engine/UiText.h"

namespace rv {

UiText::UiText() = default;
UiText::~UiText() = default;

}  // namespace rv
