#include "platform/graphics/DrawFrameControl.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawEdge.h"
#include "platform/graphics/QtColor.h"

namespace {
constexpr uint32_t ButtonKindMask = 0x1F;

// The classic seven-by-seven check mark, one row a string, '#' a set pixel.
constexpr std::array<const char*, 7> CheckMark = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};

// The mark keeps a pixel of room on each side inside a screen-sized box; a larger box (a printer's)
// draws each of its pixels as a square, so that the mark keeps its share of the box.
void DrawCheckMark(QPainter& Painter, const TRect& Inside, TColor Color) {
  const int Pixels = static_cast<int>(CheckMark.size());
  const int Unit = std::max(1, std::min(Inside.Width(), Inside.Height()) / (Pixels + 2));
  const int Size = Pixels * Unit;
  const int Left = Inside.Left + (Inside.Width() - Size) / 2;
  const int Top = Inside.Top + (Inside.Height() - Size) / 2;
  Painter.save();
  Painter.setClipRect(QRect(Inside.Left, Inside.Top, Inside.Width(), Inside.Height()), Qt::IntersectClip);
  const QColor Mark = ToQColor(Color);
  for (int Y = 0; Y < Pixels; ++Y) {
    for (int X = 0; X < Pixels; ++X) {
      if (CheckMark[static_cast<size_t>(Y)][X] == '#')
        Painter.fillRect(QRect(Left + X * Unit, Top + Y * Unit, Unit, Unit), Mark);
    }
  }
  Painter.restore();
}

void DrawCheckBox(TCanvas* Canvas, QPainter& Painter, const TRect& Rect, uint32_t State) {
  const int Side = std::min(Rect.Width(), Rect.Height());
  if (Side <= 0) return;
  TRect Box{Rect.Left + (Rect.Width() - Side) / 2, Rect.Top + (Rect.Height() - Side) / 2, 0, 0};
  Box.Right = Box.Left + Side;
  Box.Bottom = Box.Top + Side;
  const bool Inactive = State & DFCS_INACTIVE;
  DrawEdge(Canvas, Box, State & DFCS_FLAT ? BDR_OUTER : EDGE_SUNKEN,
           BF_RECT | BF_ADJUST | (State & DFCS_FLAT ? BF_FLAT : 0));
  if (IsRectEmpty(Box)) return;
  const bool Grey = Inactive || (State & DFCS_PUSHED);
  Painter.fillRect(QRect(Box.Left, Box.Top, Box.Width(), Box.Height()), ToQColor(Grey ? clBtnFace : clWindow));
  if (!(State & DFCS_CHECKED)) return;
  const bool Third = (State & ButtonKindMask) == DFCS_BUTTON3STATE;
  DrawCheckMark(Painter, Box, Inactive || Third ? clBtnShadow : clWindowText);
}

void DrawPushButton(TCanvas* Canvas, const TRect& Rect, uint32_t State) {
  TRect Face = Rect;
  if (State & DFCS_FLAT) {
    DrawEdge(Canvas, Face, BDR_OUTER, BF_RECT | BF_FLAT | BF_MIDDLE);
  } else {
    DrawEdge(Canvas, Face, State & DFCS_PUSHED ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
}
}  // namespace

bool DrawFrameControl(TCanvas* Canvas, const TRect& Rect, uint32_t Type, uint32_t State) {
  if (Canvas == nullptr || Type != DFC_BUTTON) return false;
  const uint32_t Kind = State & ButtonKindMask;
  if (Kind != DFCS_BUTTONCHECK && Kind != DFCS_BUTTON3STATE && Kind != DFCS_BUTTONPUSH) return false;
  QPainter* Painter = Canvas->RequirePainter();
  if (Painter == nullptr) return true;
  if (Kind == DFCS_BUTTONPUSH) {
    DrawPushButton(Canvas, Rect, State);
  } else {
    DrawCheckBox(Canvas, *Painter, Rect, State);
  }
  return true;
}
