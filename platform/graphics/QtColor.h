#pragma once
// The seam between colours and Qt's colour type, for the painting code only.
#include <QColor>

#include "platform/graphics/Colors.h"

inline QColor ToQColor(TColor Color) {
  const TColor C = ColorToRGB(Color);
  return QColor(GetRValue(C), GetGValue(C), GetBValue(C));
}

inline TColor FromQColor(const QColor& Color) {
  return RGB(static_cast<uint8_t>(Color.red()), static_cast<uint8_t>(Color.green()),
             static_cast<uint8_t>(Color.blue()));
}
