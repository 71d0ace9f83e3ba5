// Spreadsheet border commands over a range of cells, made of the cells' outer borders. An outer
// border is drawn over the grid line between two cells, so where lines meet the commands also
// colour the corners, fill the joint with the grid line's width, and narrow a neighbour's facing
// border so that two borders on one grid line never add up to more than that line's width.
#include <algorithm>
#include <exception>
#include <functional>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"

namespace {

// An outer border's members that reach one side's width or one corner's colour, so that one
// helper serves all four sides.
using TOuterBorder = TTabrixCellOuterBorder;
using TWidthGet = uint8_t (TOuterBorder::*)() const;
using TWidthSet = void (TOuterBorder::*)(uint8_t);
using TColorSet = void (TOuterBorder::*)(TColor);

uint8_t ClampWidth(int Width) { return static_cast<uint8_t>(std::clamp(Width, 0, 255)); }

// The outer border of the cell, made with the cell when missing.
TTabrixCellOuterBorder* Outer(TTabrix& Grid, int ACol, int ARow) { return Grid.GetCells(ACol, ARow)->GetOuterBorder(); }

// The outer border of an existing cell, or null; positions outside the grid have none.
TTabrixCellOuterBorder* ExistingOuter(const TTabrix& Grid, int ACol, int ARow) {
  if (ACol < 0 || ARow < 0 || ACol >= Grid.GetColCount() || ARow >= Grid.GetRowCount()) return nullptr;
  const TTabrixCell* cell = Grid.ReadCell(ACol, ARow);
  return cell != nullptr ? cell->ReadFOuterBorder() : nullptr;
}

// A neighbour's border on the same grid line keeps at most what the new border leaves of it.
void NarrowFacing(TTabrixCellOuterBorder* Neighbour, TWidthGet Get, TWidthSet Set, int LineWidth, int Width) {
  if (Neighbour == nullptr) return;
  const int room = LineWidth - Width;
  if ((Neighbour->*Get)() > room) (Neighbour->*Set)(ClampWidth(room));
}

// Fills the joint where a line meets the next cell: an empty side takes the grid line's width;
// a thinner one leaves the rest of the line to the next cell's facing side.
struct TJoint {
  TTabrixCellOuterBorder* Border;
  TWidthGet OwnGet;
  TWidthSet OwnSet;
  int LineWidth;
  std::function<TTabrixCellOuterBorder*()> Next;
  TWidthGet NextGet;
  TWidthSet NextSet;
  TColorSet NextCorner;
};

// Along an edge: the next cell's side gets the rest, then the corner colour.
void FillEdgeJoint(const TJoint& J, TColor Color) {
  const int own = (J.Border->*J.OwnGet)();
  if (own == 0) {
    (J.Border->*J.OwnSet)(ClampWidth(J.LineWidth));
  } else if (J.LineWidth > own) {
    TTabrixCellOuterBorder* next = J.Next();
    (next->*J.NextSet)(ClampWidth(J.LineWidth - own));
    (next->*J.NextCorner)(Color);
  }
}

// Inside a range: the corner colour first, and the next cell's side only ever grows.
void FillInsideJoint(const TJoint& J, TColor Color) {
  const int own = (J.Border->*J.OwnGet)();
  if (own == 0) {
    (J.Border->*J.OwnSet)(ClampWidth(J.LineWidth));
  } else if (J.LineWidth > own) {
    TTabrixCellOuterBorder* next = J.Next();
    (next->*J.NextCorner)(Color);
    if (J.LineWidth - own > (next->*J.NextGet)()) (next->*J.NextSet)(ClampWidth(J.LineWidth - own));
  }
}

// The heading row and column take no borders.
bool IsBorderRect(const TTabrix& Grid, const TGridRect& R) {
  if (R.Left > R.Right || R.Top > R.Bottom || R.Left < 0 || R.Top < 0) return false;
  if (R.Right > Grid.GetColCount() - 1 || R.Bottom > Grid.GetRowCount() - 1) return false;
  return !(Grid.GetSpreadsheetHeaders() != 0 && (R.Left == 0 || R.Top == 0));
}

// Runs the loops of one command; an exception ends it with false, keeping what was done.
bool Guarded(const std::function<bool()>& Loops) {
  try {
    return Loops();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool TTabrix::BorderAll(const TGridRect& Rect, TColor Color, uint8_t Width) {
  if (!IsBorderRect(*this, Rect)) return false;
  return Guarded([&] {
    for (int c = Rect.Left; c <= Rect.Right; ++c) {
      for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
        TTabrixCellOuterBorder* o = Outer(*this, c, r);
        o->SetColor(Color);
        o->SetWidth(Width);
      }
    }
    return true;
  });
}

bool TTabrix::UnBorderAll(const TGridRect& Rect) {
  if (!IsBorderRect(*this, Rect)) return false;
  return Guarded([&] {
    bool removed = false;
    for (int c = Rect.Left; c <= Rect.Right; ++c) {
      for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
        TTabrixCell* cell = ReadCell(c, r);
        if (cell == nullptr || cell->ReadFOuterBorder() == nullptr) continue;
        cell->Invalidate();
        cell->InvalidateAround();
        cell->FreeOuterBorder();
        removed = true;
      }
    }
    return removed;
  });
}

bool TTabrix::BorderInside(const TGridRect& Rect, TColor Color, uint8_t Width) {
  const bool horizontal = BorderInsideHorizontal(Rect, Color, Width);
  const bool vertical = BorderInsideVertical(Rect, Color, Width);
  return horizontal || vertical;
}

bool TTabrix::BorderAround(const TGridRect& Rect, TColor Color, uint8_t Width) {
  const bool left = EdgeLeft(Rect, Color, Width, true, true);
  const bool top = EdgeTop(Rect, Color, Width, true, true);
  const bool right = EdgeRight(Rect, Color, Width, true, true);
  const bool bottom = EdgeBottom(Rect, Color, Width, true, true);
  return left && top && right && bottom;
}

bool TTabrix::BorderInsideHorizontal(const TGridRect& Rect, TColor Color, uint8_t Width) {
  if (!IsBorderRect(*this, Rect)) return false;
  return Guarded([&] {
    bool processed = false;
    for (int r = Rect.Top; r < Rect.Bottom; ++r) {
      for (int c = Rect.Left; c <= Rect.Right; ++c) {
        processed = true;
        TTabrixCellOuterBorder* o = Outer(*this, c, r);
        o->SetColorBottom(Color);
        o->SetWidthBottom(Width);
        if (c < Rect.Right) {
          o->SetColorBottomRight(Color);
          TTabrixCellOuterBorder* right = ExistingOuter(*this, c + 1, r);
          if (right != nullptr && right->GetWidthLeft() > 0) right->SetColorBottomLeft(Color);
          FillInsideJoint({o, &TOuterBorder::GetWidthRight, &TOuterBorder::SetWidthRight, ColumnGridLineWidth(c),
                           [&] { return Outer(*this, c + 1, r); }, &TOuterBorder::GetWidthLeft,
                           &TOuterBorder::SetWidthLeft, &TOuterBorder::SetColorBottomLeft},
                          Color);
        }
        NarrowFacing(ExistingOuter(*this, c, r + 1), &TOuterBorder::GetWidthTop, &TOuterBorder::SetWidthTop,
                     RowGridLineWidth(r), Width);
      }
    }
    return processed;
  });
}

bool TTabrix::BorderInsideVertical(const TGridRect& Rect, TColor Color, uint8_t Width) {
  if (!IsBorderRect(*this, Rect)) return false;
  return Guarded([&] {
    bool processed = false;
    for (int c = Rect.Left; c < Rect.Right; ++c) {
      for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
        processed = true;
        TTabrixCellOuterBorder* o = Outer(*this, c, r);
        o->SetColorRight(Color);
        o->SetWidthRight(Width);
        if (r < Rect.Bottom) {
          o->SetColorBottomRight(Color);
          TTabrixCellOuterBorder* below = ExistingOuter(*this, c, r + 1);
          if (below != nullptr && below->GetWidthTop() > 0) below->SetColorTopRight(Color);
          FillInsideJoint({o, &TOuterBorder::GetWidthBottom, &TOuterBorder::SetWidthBottom, RowGridLineWidth(r),
                           [&] { return Outer(*this, c, r + 1); }, &TOuterBorder::GetWidthTop,
                           &TOuterBorder::SetWidthTop, &TOuterBorder::SetColorTopRight},
                          Color);
        }
        NarrowFacing(ExistingOuter(*this, c + 1, r), &TOuterBorder::GetWidthLeft, &TOuterBorder::SetWidthLeft,
                     ColumnGridLineWidth(c), Width);
      }
    }
    return processed;
  });
}

// The four edges follow one plan: set the side, join its first and last ends to the lines across
// them, narrow the neighbour's facing side, and fill the joint to the next cell along the edge.
// They differ in detail on purpose, and stay four: grids bordered earlier carry exactly these
// widths and corner colours, and a command must keep giving them. The differences:
// - corners along the edge: EdgeLeft and EdgeTop colour each later cell's top-left corner where
//   it has a side across the edge; EdgeBottom colours a cell's bottom corners so, except the ends'
//   outer corners; EdgeRight colours none.
// - the first end: only EdgeLeft consults the cell before it (above), and when that has no line
//   to meet, it sets its own top side to the grid line's width whatever it was; the others widen
//   the side across only from 0.
// - the last end: EdgeLeft and EdgeRight raise the bottom side to the grid line's width, EdgeTop
//   sets the right side to it whatever it was, EdgeBottom widens the right side only from 0.
bool TTabrix::EdgeLeft(const TGridRect& Rect, TColor Color, uint8_t Width, bool JoinFirst, bool JoinLast) {
  if (!IsBorderRect(*this, Rect)) return false;
  return Guarded([&] {
    const int c = Rect.Left;
    for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
      TTabrixCellOuterBorder* o = Outer(*this, c, r);
      o->SetColorLeft(Color);
      o->SetWidthLeft(Width);
      if (r > Rect.Top && o->GetWidthTop() > 0) o->SetColorTopLeft(Color);
      if (r == Rect.Top && JoinFirst) {
        TTabrixCellOuterBorder* above = ExistingOuter(*this, c, r - 1);
        if (above != nullptr && above->GetWidthBottom() > 0) {
          above->SetColorBottomLeft(Color);
        } else {
          o->SetColorTopLeft(Color);
          o->SetWidthTop(ClampWidth(RowGridLineWidth(r - 1)));
        }
      }
      if (r == Rect.Bottom && JoinLast) {
        o->SetColorBottomLeft(Color);
        if (o->GetWidthBottom() < RowGridLineWidth(r)) o->SetWidthBottom(ClampWidth(RowGridLineWidth(r)));
      }
      if (c > 0) {
        NarrowFacing(ExistingOuter(*this, c - 1, r), &TOuterBorder::GetWidthRight, &TOuterBorder::SetWidthRight,
                     ColumnGridLineWidth(c - 1), Width);
      }
      if (r < Rect.Bottom) {
        o->SetColorBottomLeft(Color);
        FillEdgeJoint({o, &TOuterBorder::GetWidthBottom, &TOuterBorder::SetWidthBottom, RowGridLineWidth(r),
                       [&] { return Outer(*this, c, r + 1); }, &TOuterBorder::GetWidthTop, &TOuterBorder::SetWidthTop,
                       &TOuterBorder::SetColorTopLeft},
                      Color);
      }
    }
    return true;
  });
}

bool TTabrix::EdgeRight(const TGridRect& Rect, TColor Color, uint8_t Width, bool JoinFirst, bool JoinLast) {
  if (!IsBorderRect(*this, Rect)) return false;
  return Guarded([&] {
    const int c = Rect.Right;
    for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
      TTabrixCellOuterBorder* o = Outer(*this, c, r);
      o->SetColorRight(Color);
      o->SetWidthRight(Width);
      if (r == Rect.Top && JoinFirst) {
        o->SetColorTopRight(Color);
        if (o->GetWidthTop() == 0) o->SetWidthTop(ClampWidth(RowGridLineWidth(r - 1)));
      }
      if (r == Rect.Bottom && JoinLast) {
        o->SetColorBottomRight(Color);
        if (o->GetWidthBottom() < RowGridLineWidth(r)) o->SetWidthBottom(ClampWidth(RowGridLineWidth(r)));
      }
      if (c < GetColCount() - 1) {
        NarrowFacing(ExistingOuter(*this, c + 1, r), &TOuterBorder::GetWidthLeft, &TOuterBorder::SetWidthLeft,
                     ColumnGridLineWidth(c), Width);
      }
      if (r < Rect.Bottom) {
        o->SetColorBottomRight(Color);
        FillEdgeJoint({o, &TOuterBorder::GetWidthBottom, &TOuterBorder::SetWidthBottom, RowGridLineWidth(r),
                       [&] { return Outer(*this, c, r + 1); }, &TOuterBorder::GetWidthTop, &TOuterBorder::SetWidthTop,
                       &TOuterBorder::SetColorTopRight},
                      Color);
      }
    }
    return true;
  });
}

bool TTabrix::EdgeTop(const TGridRect& Rect, TColor Color, uint8_t Width, bool JoinFirst, bool JoinLast) {
  if (!IsBorderRect(*this, Rect)) return false;
  return Guarded([&] {
    const int r = Rect.Top;
    for (int c = Rect.Left; c <= Rect.Right; ++c) {
      TTabrixCellOuterBorder* o = Outer(*this, c, r);
      o->SetColorTop(Color);
      o->SetWidthTop(Width);
      if (c > Rect.Left && o->GetWidthLeft() > 0) o->SetColorTopLeft(Color);
      if (c == Rect.Left && JoinFirst) {
        o->SetColorTopLeft(Color);
        if (o->GetWidthLeft() == 0) o->SetWidthLeft(ClampWidth(ColumnGridLineWidth(c - 1)));
      }
      if (c == Rect.Right && JoinLast) {
        o->SetColorTopRight(Color);
        o->SetWidthRight(ClampWidth(ColumnGridLineWidth(c)));
      }
      if (r > 0) {
        NarrowFacing(ExistingOuter(*this, c, r - 1), &TOuterBorder::GetWidthBottom, &TOuterBorder::SetWidthBottom,
                     RowGridLineWidth(r - 1), Width);
      }
      if (c < Rect.Right) {
        o->SetColorTopRight(Color);
        FillEdgeJoint({o, &TOuterBorder::GetWidthRight, &TOuterBorder::SetWidthRight, ColumnGridLineWidth(c),
                       [&] { return Outer(*this, c + 1, r); }, &TOuterBorder::GetWidthLeft, &TOuterBorder::SetWidthLeft,
                       &TOuterBorder::SetColorTopLeft},
                      Color);
      }
    }
    return true;
  });
}

bool TTabrix::EdgeBottom(const TGridRect& Rect, TColor Color, uint8_t Width, bool JoinFirst, bool JoinLast) {
  if (!IsBorderRect(*this, Rect)) return false;
  return Guarded([&] {
    const int r = Rect.Bottom;
    for (int c = Rect.Left; c <= Rect.Right; ++c) {
      TTabrixCellOuterBorder* o = Outer(*this, c, r);
      o->SetColorBottom(Color);
      o->SetWidthBottom(Width);
      if (c < Rect.Right && o->GetWidthRight() > 0) o->SetColorBottomRight(Color);
      if (c > Rect.Left && o->GetWidthLeft() > 0) o->SetColorBottomLeft(Color);
      if (c == Rect.Left && JoinFirst) {
        o->SetColorBottomLeft(Color);
        if (o->GetWidthLeft() == 0) o->SetWidthLeft(ClampWidth(ColumnGridLineWidth(c - 1)));
      }
      if (c == Rect.Right && JoinLast) {
        o->SetColorBottomRight(Color);
        if (o->GetWidthRight() == 0) o->SetWidthRight(ClampWidth(ColumnGridLineWidth(c)));
      }
      NarrowFacing(ExistingOuter(*this, c, r + 1), &TOuterBorder::GetWidthTop, &TOuterBorder::SetWidthTop,
                   RowGridLineWidth(r), Width);
      if (c < Rect.Right) {
        o->SetColorBottomRight(Color);
        FillEdgeJoint({o, &TOuterBorder::GetWidthRight, &TOuterBorder::SetWidthRight, ColumnGridLineWidth(c),
                       [&] { return Outer(*this, c + 1, r); }, &TOuterBorder::GetWidthLeft, &TOuterBorder::SetWidthLeft,
                       &TOuterBorder::SetColorBottomLeft},
                      Color);
      }
    }
    return true;
  });
}
