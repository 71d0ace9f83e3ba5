/*
 * Draws check boxes and push buttons: DrawFrameControl accepts only the button kinds it knows and
 * sends push buttons to DrawPushButton, a filled 3-D frame from DrawEdge. Check boxes go to
 * DrawCheckBox, which draws a square edge, fills what DrawEdge leaves inside and scales the check
 * mark into it.
 */
#include "platform/graphics/DrawFrameControl.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawEdge.h"
#include "platform/graphics/QtColor.h"

namespace {
// The low five bits of State hold the button kind, DFCS_BUTTONCHECK (0) up to DFCS_BUTTONPUSH
// (0x10).
constexpr uint32_t ButtonKindMask = 0x1F;

// The classic seven-by-seven check mark, one row a string, '#' a set pixel.
constexpr std::array<const char*, 7> CheckMark = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};

// The mark keeps a pixel of room on each side inside a screen-sized box; a larger box (a printer's)
// draws each of its pixels as a square, so that the mark keeps its share of the box.
void DrawCheckMark(QPainter& Painter, const TRect& Inside, TColor Color) {
  const int pixels = static_cast<int>(CheckMark.size());
  // Seven mark pixels plus one each side make nine units: a 9-pixel box gives unit 1, a 100-pixel
  // box unit 11 and a 77-pixel mark 11 pixels in.
  const int unit = std::max(1, std::min(Inside.Width(), Inside.Height()) / (pixels + 2));
  const int size = pixels * unit;
  const int left = Inside.Left + (Inside.Width() - size) / 2;
  const int top = Inside.Top + (Inside.Height() - size) / 2;
  Painter.save();
  // The clip keeps a unit-1 mark inside a box narrower than seven pixels; the restore drops it
  // again.
  Painter.setClipRect(QRect(Inside.Left, Inside.Top, Inside.Width(), Inside.Height()), Qt::IntersectClip);
  const QColor mark = ToQColor(Color);
  for (int y = 0; y < pixels; ++y) {
    for (int x = 0; x < pixels; ++x) {
      if (CheckMark[static_cast<size_t>(y)][x] == '#')
        Painter.fillRect(QRect(left + x * unit, top + y * unit, unit, unit), mark);
    }
  }
  Painter.restore();
}

void DrawCheckBox(TCanvas* Canvas, QPainter& Painter, const TRect& Rect, uint32_t State) {
  const int side = std::min(Rect.Width(), Rect.Height());
  if (side <= 0) return;
  // A 20-by-13 rectangle gives a 13-pixel square 3 pixels in from the left.
  TRect box{Rect.Left + (Rect.Width() - side) / 2, Rect.Top + (Rect.Height() - side) / 2, 0, 0};
  box.Right = box.Left + side;
  box.Bottom = box.Top + side;
  const bool inactive = State & DFCS_INACTIVE;
  // The sunken edge takes two rings off, the flat one one, so a 13-pixel square leaves 9 by 9 for
  // the fill and mark.
  DrawEdge(Canvas, box, State & DFCS_FLAT ? BDR_OUTER : EDGE_SUNKEN,
           BF_RECT | BF_ADJUST | (State & DFCS_FLAT ? BF_FLAT : 0));
  if (IsRectEmpty(box)) return;
  const bool grey = inactive || (State & DFCS_PUSHED);
  Painter.fillRect(QRect(box.Left, box.Top, box.Width(), box.Height()), ToQColor(grey ? clBtnFace : clWindow));
  if (!(State & DFCS_CHECKED)) return;
  const bool third = (State & ButtonKindMask) == DFCS_BUTTON3STATE;
  DrawCheckMark(Painter, box, inactive || third ? clBtnShadow : clWindowText);
}

void DrawPushButton(TCanvas* Canvas, const TRect& Rect, uint32_t State) {
  TRect face = Rect;
  if (State & DFCS_FLAT) {
    DrawEdge(Canvas, face, BDR_OUTER, BF_RECT | BF_FLAT | BF_MIDDLE);
  } else {
    DrawEdge(Canvas, face, State & DFCS_PUSHED ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
}
}  // namespace

bool DrawFrameControl(TCanvas* Canvas, const TRect& Rect, uint32_t Type, uint32_t State) {
  if (Canvas == nullptr || Type != DFC_BUTTON) return false;
  const uint32_t kind = State & ButtonKindMask;
  if (kind != DFCS_BUTTONCHECK && kind != DFCS_BUTTON3STATE && kind != DFCS_BUTTONPUSH) return false;
  QPainter* painter = Canvas->RequirePainter();
  // Without a painter nothing is drawn, yet the call counts as handled.
  if (painter == nullptr) return true;
  if (kind == DFCS_BUTTONPUSH) {
    DrawPushButton(Canvas, Rect, State);
  } else {
    DrawCheckBox(Canvas, *painter, Rect, State);
  }
  return true;
}
