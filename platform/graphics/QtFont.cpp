/*
 * Turns a TFont into a QFont, swapping requested face names for installed ones through a fixed
 * table.
 */
#include "platform/graphics/QtFont.h"

#include <array>
#include <cstdlib>

namespace {
struct TFamilySubstitute {
  const char* Name;
  const char* Installed;
};

constexpr std::array<TFamilySubstitute, 6> FamilySubstitutes = {{
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
}};

constexpr int DefaultPixelHeight = 11;
}  // namespace

AnsiString ResolveFontFamily(const AnsiString& Name) {
  const QString wanted = QString::fromStdString(Name);
  for (const auto& substitute : FamilySubstitutes) {
    // The comparison ignores case, so "arial" also becomes Liberation Sans; the first match wins.
    if (wanted.compare(QLatin1String(substitute.Name), Qt::CaseInsensitive) == 0) return substitute.Installed;
  }
  return Name;
}

QFont ToQFont(const TFont& Font) {
  QFont result(QString::fromStdString(ResolveFontFamily(Font.GetName())));
  // A negative and a positive height give the same pixel size here: -13 and 13 both give 13, while
  // 0 falls back to 11.
  const int height = std::abs(Font.GetHeight());
  result.setPixelSize(height > 0 ? height : DefaultPixelHeight);
  const TFontStyles style = Font.GetStyle();
  result.setBold(style.Contains(fsBold));
  result.setItalic(style.Contains(fsItalic));
  result.setUnderline(style.Contains(fsUnderline));
  result.setStrikeOut(style.Contains(fsStrikeOut));
  if (Font.GetPitch() == fpFixed) {
    // The TypeWriter hint lets Qt choose a monospace face when the named family is not fixed
    // pitch; other pitches keep Qt's defaults.
    result.setFixedPitch(true);
    result.setStyleHint(QFont::TypeWriter);
  }
  return result;
}
