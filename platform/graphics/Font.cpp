#include "platform/graphics/Font.h"

#include "platform/system/MulDiv.h"

void TFont::SetName(const AnsiString& Value) {
  if (!Value.empty()) SetAttribute(FName, Value);
}

int TFont::GetSize() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }

void TFont::SetPixelsPerInch(int Value) {
  if (Value > 0) FPixelsPerInch = Value;
}

bool TFont::Equals(const TFont& Other) const {
  return FName == Other.FName && FHeight == Other.FHeight && FStyle == Other.FStyle && FColor == Other.FColor &&
         FCharset == Other.FCharset && FPitch == Other.FPitch;
}

void TFont::Assign(TPersistent* Source) {
  auto* Font = dynamic_cast<TFont*>(Source);
  if (Font == nullptr) {
    TGraphicsObject::Assign(Source);
    return;
  }
  // A font from a device of another resolution keeps its size in points.
  const int NewHeight =
      Font->FPixelsPerInch == FPixelsPerInch ? Font->FHeight : -MulDiv(Font->GetSize(), FPixelsPerInch, 72);
  const bool Differs = FName != Font->FName || FHeight != NewHeight || FStyle != Font->FStyle ||
                       FColor != Font->FColor || FCharset != Font->FCharset || FPitch != Font->FPitch;
  if (!Differs) return;
  FName = Font->FName;
  FHeight = NewHeight;
  FStyle = Font->FStyle;
  FColor = Font->FColor;
  FCharset = Font->FCharset;
  FPitch = Font->FPitch;
  Changed();
}
