/*
 * Copies all four attributes of another pen at once and calls Changed a single time, only if one
 * of them differs; other sources go to the base class.
 */
#include "platform/graphics/Pen.h"

void TPen::Assign(TPersistent* Source) {
  auto* pen = dynamic_cast<TPen*>(Source);
  if (pen == nullptr) {
    TGraphicsObject::Assign(Source);
    return;
  }
  if (FColor == pen->FColor && FWidth == pen->FWidth && FStyle == pen->FStyle && FMode == pen->FMode) return;
  FColor = pen->FColor;
  FWidth = pen->FWidth;
  FStyle = pen->FStyle;
  FMode = pen->FMode;
  Changed();
}
