/*
 * Holds a font's attributes with its height in pixels at its own resolution; the point size is
 * derived from that height, and Assign converts a font of another resolution through its point
 * size.
 */
#include "platform/graphics/Font.h"

#include "platform/system/MulDiv.h"

void TFont::SetName(const AnsiString& Value) {
  // An empty name is ignored and the current one kept.
  if (!Value.empty()) SetAttribute(FName, Value);
}

int TFont::GetSize() const { return -MulDiv(FHeight, PointsPerInch, FPixelsPerInch); }

void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, PointsPerInch)); }

void TFont::SetPixelsPerInch(int Value) {
  // Zero or negative resolutions are ignored, so this setter never makes GetSize divide by zero.
  if (Value > 0) FPixelsPerInch = Value;
}

bool TFont::Equals(const TFont& Other) const {
  return FName == Other.FName && FHeight == Other.FHeight && FStyle == Other.FStyle && FColor == Other.FColor &&
         FCharset == Other.FCharset && FPitch == Other.FPitch;
}

void TFont::Assign(TPersistent* Source) {
  auto* font = dynamic_cast<TFont*>(Source);
  if (font == nullptr) {
    TGraphicsObject::Assign(Source);
    return;
  }
  // A font from a device of another resolution keeps its size in points.
  const int newHeight =
      font->FPixelsPerInch == FPixelsPerInch ? font->FHeight : -MulDiv(font->GetSize(), FPixelsPerInch, PointsPerInch);
  const bool differs = FName != font->FName || FHeight != newHeight || FStyle != font->FStyle ||
                       FColor != font->FColor || FCharset != font->FCharset || FPitch != font->FPitch;
  // An equal font, resolution aside, fires no change notification.
  if (!differs) return;
  FName = font->FName;
  FHeight = newHeight;
  FStyle = font->FStyle;
  FColor = font->FColor;
  FCharset = font->FCharset;
  FPitch = font->FPitch;
  Changed();
}
