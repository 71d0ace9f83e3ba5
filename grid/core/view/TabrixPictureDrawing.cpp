/*
 * Draws a cell's graphic into a rectangle, either stretched over it or at a scaled own size placed
 * by alignment and layout. The private helpers only compute the target rectangle. An icon that has
 * to change size is first drawn at its native size onto a bitmap filled with a fixed background
 * colour, and that bitmap is stretched with the background made transparent.
 */
#include "grid/core/view/TabrixPictureDrawing.h"

#include <cmath>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Icon.h"

namespace {

// The background an icon is painted on before it is stretched, left out again as transparent.
constexpr TColor kIconBackground = 0xC0DCC0;

int RoundScaled(long double Value) { return static_cast<int>(std::nearbyintl(Value)); }

// Start of a centred span: half of the free room, the odd pixel left at the end.
int CentredStart(int Start, int Room, int Size) {
  const int free = Room - Size;
  // With Room 10 and Size 7, free is 3 and the span starts 1 pixel in. With Room 7 and Size 10,
  // free is -3 and the span starts 2 pixels before Start, so it ends 1 pixel past the room.
  return Start + (free >= 0 ? free / 2 : -((1 - free) / 2));
}

// The size is taken as given, so the target may be larger than Rect. Left justification and top
// layout keep Rect's own edge.
TRect PlacedTarget(const TRect& Rect, int Width, int Height, TAlignment Alignment, TTextLayout Layout) {
  int left = Rect.Left;
  if (Alignment == taRightJustify) left = Rect.Right - Width;
  if (Alignment == taCenter) left = CentredStart(Rect.Left, Rect.Width(), Width);
  int top = Rect.Top;
  if (Layout == tlBottom) top = Rect.Bottom - Height;
  if (Layout == tlCenter) top = CentredStart(Rect.Top, Rect.Height(), Height);
  return TRect{left, top, left + Width, top + Height};
}

}  // namespace

void DrawCellGraphic(TCanvas* Canvas, const TRect& Rect, TGraphic* Graphic, TAlignment Alignment, TTextLayout Layout,
                     bool Stretch, long double ScaleX, long double ScaleY) {
  if (Graphic == nullptr || Graphic->GetEmpty()) return;
  // Stretching ignores the alignment, the layout and both scales.
  const TRect target = Stretch ? Rect
                               : PlacedTarget(Rect, RoundScaled(Graphic->GetWidth() * ScaleX),
                                              RoundScaled(Graphic->GetHeight() * ScaleY), Alignment, Layout);
  auto* icon = dynamic_cast<TIcon*>(Graphic);
  // A non-icon, or an icon whose target already matches its native size, is drawn straight onto
  // the canvas.
  if (icon == nullptr || (target.Width() == icon->GetWidth() && target.Height() == icon->GetHeight())) {
    Canvas->StretchDraw(target, Graphic);
    return;
  }
  TBitmap bitmap;
  bitmap.SetSize(icon->GetWidth(), icon->GetHeight());
  bitmap.GetCanvas()->GetBrush()->SetColor(kIconBackground);
  bitmap.GetCanvas()->FillRect(TRect{0, 0, icon->GetWidth(), icon->GetHeight()});
  bitmap.GetCanvas()->Draw(0, 0, icon);
  bitmap.SetTransparentColor(kIconBackground);
  bitmap.SetTransparent(true);
  Canvas->StretchDraw(target, &bitmap);
}
