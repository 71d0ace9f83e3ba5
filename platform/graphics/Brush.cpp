#include "platform/graphics/Brush.h"

void TBrush::SetColor(TColor Value) {
  if (FColor == Value && FStyle != bsClear) return;
  FColor = Value;
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}

void TBrush::Assign(TPersistent* Source) {
  auto* Brush = dynamic_cast<TBrush*>(Source);
  if (Brush == nullptr) {
    TGraphicsObject::Assign(Source);
    return;
  }
  if (FColor == Brush->FColor && FStyle == Brush->FStyle) return;
  FColor = Brush->FColor;
  FStyle = Brush->FStyle;
  Changed();
}
