#include "platform/graphics/DrawEdge.h"

#include <QPainter>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/QtColor.h"

namespace {
struct TRingColors {
  TColor TopLeft;
  TColor BottomRight;
};

// Raised wins over sunken when a ring names both.
TRingColors OuterColors(uint32_t Edge) {
  if (Edge & BDR_RAISEDOUTER) return {cl3DLight, cl3DDkShadow};
  return {clBtnShadow, clBtnHighlight};
}

TRingColors InnerColors(uint32_t Edge) {
  if (Edge & BDR_RAISEDINNER) return {clBtnHighlight, clBtnShadow};
  return {cl3DDkShadow, cl3DLight};
}

// Paints one ring (when there is a painter) and takes it off the rectangle.
void DrawRing(QPainter* Painter, TRect& R, uint32_t Sides, const TRingColors& Colors) {
  if (IsRectEmpty(R)) return;
  if (Painter != nullptr) {
    const QColor TopLeft = ToQColor(Colors.TopLeft);
    const QColor BottomRight = ToQColor(Colors.BottomRight);
    if (Sides & BF_TOP) Painter->fillRect(QRect(R.Left, R.Top, R.Width() - 1, 1), TopLeft);
    if (Sides & BF_LEFT) Painter->fillRect(QRect(R.Left, R.Top, 1, R.Height() - 1), TopLeft);
    if (Sides & BF_BOTTOM) Painter->fillRect(QRect(R.Left, R.Bottom - 1, R.Width(), 1), BottomRight);
    if (Sides & BF_RIGHT) Painter->fillRect(QRect(R.Right - 1, R.Top, 1, R.Height()), BottomRight);
  }
  if (Sides & BF_LEFT) ++R.Left;
  if (Sides & BF_TOP) ++R.Top;
  if (Sides & BF_RIGHT) --R.Right;
  if (Sides & BF_BOTTOM) --R.Bottom;
}
}  // namespace

bool DrawEdge(TCanvas* Canvas, TRect& Rect, uint32_t Edge, uint32_t Flags) {
  if (Canvas == nullptr) return false;
  QPainter* Painter = Canvas->RequirePainter();
  if (Painter != nullptr) Painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  const uint32_t Sides = Flags & BF_RECT;
  const bool Mono = Flags & BF_MONO;
  const bool Flat = Flags & BF_FLAT;
  TRect Rest = Rect;
  if (Edge & BDR_OUTER) {
    DrawRing(Painter, Rest, Sides,
             Mono   ? TRingColors{clWindowFrame, clWindowFrame}
             : Flat ? TRingColors{clBtnShadow, clBtnShadow}
                    : OuterColors(Edge));
  }
  if (Edge & BDR_INNER) {
    DrawRing(Painter, Rest, Sides,
             Mono   ? TRingColors{clWindow, clWindow}
             : Flat ? TRingColors{clBtnFace, clBtnFace}
                    : InnerColors(Edge));
  }
  if (Painter != nullptr && (Flags & BF_MIDDLE) && !IsRectEmpty(Rest)) {
    Painter->fillRect(QRect(Rest.Left, Rest.Top, Rest.Width(), Rest.Height()), ToQColor(Mono ? clWindow : clBtnFace));
  }
  if (Flags & BF_ADJUST) Rect = Rest;
  return true;
}
