/*
 * Paints 3-D edges: DrawEdge picks each ring's colours from the edge bits and flags, and DrawRing
 * paints the ring on the sides asked for and takes it off a working rectangle, so the inner ring
 * and the middle fill land inside what came before. Rings are taken off even without a painter, so
 * BF_ADJUST gives the same rest either way.
 */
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
    const QColor topLeft = ToQColor(Colors.TopLeft);
    const QColor bottomRight = ToQColor(Colors.BottomRight);
    if (Sides & BF_TOP) Painter->fillRect(QRect(R.Left, R.Top, R.Width() - 1, 1), topLeft);
    if (Sides & BF_LEFT) Painter->fillRect(QRect(R.Left, R.Top, 1, R.Height() - 1), topLeft);
    // For R = {0, 0, 4, 4} the top row covers x 0 to 2 and the left column y 0 to 2; the bottom
    // row and right column run full length.
    if (Sides & BF_BOTTOM) Painter->fillRect(QRect(R.Left, R.Bottom - 1, R.Width(), 1), bottomRight);
    if (Sides & BF_RIGHT) Painter->fillRect(QRect(R.Right - 1, R.Top, 1, R.Height()), bottomRight);
  }
  if (Sides & BF_LEFT) ++R.Left;
  if (Sides & BF_TOP) ++R.Top;
  if (Sides & BF_RIGHT) --R.Right;
  if (Sides & BF_BOTTOM) --R.Bottom;
}
}  // namespace

bool DrawEdge(TCanvas* Canvas, TRect& Rect, uint32_t Edge, uint32_t Flags) {
  if (Canvas == nullptr) return false;
  QPainter* painter = Canvas->RequirePainter();
  // Source-over makes the fills land as plain colours whatever composition mode the painter was
  // left in.
  if (painter != nullptr) painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  const uint32_t sides = Flags & BF_RECT;
  const bool mono = Flags & BF_MONO;
  const bool flat = Flags & BF_FLAT;
  TRect rest = Rect;
  // BF_MONO wins over BF_FLAT, which wins over the raised or sunken colours.
  if (Edge & BDR_OUTER) {
    DrawRing(painter, rest, sides,
             mono   ? TRingColors{clWindowFrame, clWindowFrame}
             : flat ? TRingColors{clBtnShadow, clBtnShadow}
                    : OuterColors(Edge));
  }
  if (Edge & BDR_INNER) {
    DrawRing(painter, rest, sides,
             mono   ? TRingColors{clWindow, clWindow}
             : flat ? TRingColors{clBtnFace, clBtnFace}
                    : InnerColors(Edge));
  }
  if (painter != nullptr && (Flags & BF_MIDDLE) && !IsRectEmpty(rest)) {
    painter->fillRect(QRect(rest.Left, rest.Top, rest.Width(), rest.Height()), ToQColor(mono ? clWindow : clBtnFace));
  }
  if (Flags & BF_ADJUST) Rect = rest;
  return true;
}
