/*
 * Keeps a brush's colour and style and calls Changed only when one of them actually changes.
 */
#include "platform/graphics/Brush.h"

void TBrush::SetColor(TColor Value) {
  // A clear brush given its own colour still becomes solid.
  if (FColor == Value && FStyle != bsClear) return;
  FColor = Value;
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}

void TBrush::Assign(TPersistent* Source) {
  auto* brush = dynamic_cast<TBrush*>(Source);
  if (brush == nullptr) {
    TGraphicsObject::Assign(Source);
    return;
  }
  if (FColor == brush->FColor && FStyle == brush->FStyle) return;
  FColor = brush->FColor;
  FStyle = brush->FStyle;
  Changed();
}
