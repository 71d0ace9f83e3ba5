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
  const QString Wanted = QString::fromStdString(Name);
  for (const auto& Substitute : FamilySubstitutes) {
    if (Wanted.compare(QLatin1String(Substitute.Name), Qt::CaseInsensitive) == 0) return Substitute.Installed;
  }
  return Name;
}

QFont ToQFont(const TFont& Font) {
  QFont Result(QString::fromStdString(ResolveFontFamily(Font.GetName())));
  const int Height = std::abs(Font.GetHeight());
  Result.setPixelSize(Height > 0 ? Height : DefaultPixelHeight);
  const TFontStyles Style = Font.GetStyle();
  Result.setBold(Style.Contains(fsBold));
  Result.setItalic(Style.Contains(fsItalic));
  Result.setUnderline(Style.Contains(fsUnderline));
  Result.setStrikeOut(Style.Contains(fsStrikeOut));
  if (Font.GetPitch() == fpFixed) {
    Result.setFixedPitch(true);
    Result.setStyleHint(QFont::TypeWriter);
  }
  return Result;
}
