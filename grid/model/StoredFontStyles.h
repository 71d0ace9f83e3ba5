#pragma once
// Font styles as settings text and the clipboard cell stream store them: the style set's bit
// mask, which has a bit for each of the four styles and none beyond.
#include <cstdint>

#include "platform/graphics/Font.h"

constexpr uint8_t kAllFontStyles = TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut}.ToMask();

// The styles a stored number names; bits beyond the four styles are dropped.
constexpr TFontStyles StoredFontStyles(int32_t Value) {
  return TFontStyles::FromMask(static_cast<uint8_t>(Value & kAllFontStyles));
}
