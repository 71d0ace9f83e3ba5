#include "platform/graphics/Pen.h"

void TPen::Assign(TPersistent* Source) {
  auto* Pen = dynamic_cast<TPen*>(Source);
  if (Pen == nullptr) {
    TGraphicsObject::Assign(Source);
    return;
  }
  if (FColor == Pen->FColor && FWidth == Pen->FWidth && FStyle == Pen->FStyle && FMode == Pen->FMode) return;
  FColor = Pen->FColor;
  FWidth = Pen->FWidth;
  FStyle = Pen->FStyle;
  FMode = Pen->FMode;
  Changed();
}
