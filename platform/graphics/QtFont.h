#pragma once
// The seam between fonts and Qt's font type, for the painting and measuring code only.
#include <QFont>

#include "platform/graphics/Font.h"

// The installed face that stands in for a face name the program asks for but this system lacks
// ("Arial" becomes the metric-compatible "Liberation Sans"); other names are returned unchanged.
AnsiString ResolveFontFamily(const AnsiString& Name);

// The Qt font with the pixel size abs(Height); a zero height takes the default 8-point height.
QFont ToQFont(const TFont& Font);
