// The base grid's part of a mouse drag: the sizing line and the move position follow the
// pointer, the drag timer scrolls at the edges, and the feedback lines are drawn inverting what
// lies under them.
#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/grids/CustomGrid.h"

int64_t TCustomGrid::FixedBoundary(const TDrawnLines& Lines, int LineWidth) const {
  int64_t pos = 0;
  for (int i = 0; i < Lines.FixedCount; ++i) pos += Lines.Size(i) + LineWidth;
  return pos;
}

int64_t TCustomGrid::FullVisibleBoundary(const TDrawnLines& Lines, int LineWidth) const {
  int64_t pos = FixedBoundary(Lines, LineWidth);
  for (int i = Lines.FirstScrollable; i < Lines.Count; ++i) {
    const int64_t next = pos + Lines.Size(i) + LineWidth;
    if (next > Lines.Extent) break;
    pos = next;
  }
  return pos;
}

void TCustomGrid::TrackMouse(int X, int Y) {
  FLastMousePos = TPoint{X, Y};
  switch (FGridState) {
    case gsColSizing:
    case gsRowSizing:
      DrawSizingLine();
      FSizingPos = (FGridState == gsColSizing ? X : Y) + FSizingOfs;
      DrawSizingLine();
      break;
    case gsColMoving:
    case gsRowMoving: {
      const bool columns = FGridState == gsColMoving;
      const int cell =
          columns ? DrawnCellAt(DrawnColumns(), VertLineWidth(), X) : DrawnCellAt(DrawnRows(), HorzLineWidth(), Y);
      // Fixed cells never take a moved column or row.
      if (cell < (columns ? GetFixedCols() : GetFixedRows()) || cell == FMovePos) break;
      DrawMove();
      FMovePos = cell;
      DrawMove();
      break;
    }
    default: break;
  }
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  TrackMouse(X, Y);
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::TimerScroll() {
  const TDrawnLines cols = DrawnColumns();
  const TDrawnLines rows = DrawnRows();
  const int colLine = VertLineWidth();
  const int rowLine = HorzLineWidth();
  const TPoint p = FLastMousePos;
  const bool beforeCols = p.X < FixedBoundary(cols, colLine);
  const bool afterCols = !beforeCols && p.X > FullVisibleBoundary(cols, colLine);
  const bool beforeRows = p.Y < FixedBoundary(rows, rowLine);
  const bool afterRows = !beforeRows && p.Y > FullVisibleBoundary(rows, rowLine);
  switch (FGridState) {
    case gsSelecting: {
      TGridScrollDirection direction;
      direction.Assign(sdLeft, beforeCols)
          .Assign(sdRight, afterCols)
          .Assign(sdUp, beforeRows)
          .Assign(sdDown, afterRows);
      if (!direction.Empty()) TimedScroll(direction);
      break;
    }
    case gsColMoving:
    case gsRowMoving: {
      const bool columns = FGridState == gsColMoving;
      const bool back = columns ? beforeCols : beforeRows;
      const bool forward = columns ? afterCols : afterRows;
      if (!back && !forward) break;
      const int first = columns ? FTopLeft.X : FTopLeft.Y;
      const int target = first + (back ? -1 : 1);
      // The line is taken off before the view moves under it and drawn again at the new edge.
      DrawMove();
      if (columns) {
        MoveTopLeft(target, FTopLeft.Y);
        FMovePos = back ? FTopLeft.X : std::min(GetColCount() - 1, FTopLeft.X + GetVisibleColCount() - 1);
      } else {
        MoveTopLeft(FTopLeft.X, target);
        FMovePos = back ? FTopLeft.Y : std::min(GetRowCount() - 1, FTopLeft.Y + GetVisibleRowCount() - 1);
      }
      DrawMove();
      break;
    }
    default: break;
  }
}

void TCustomGrid::XorLine(const TPoint& From, const TPoint& To, int Width, TPenStyle Style, TColor Color) {
  const TXorLine line{From, To, Width, Style, Color};
  // The same place erases, whatever colour the pen has meanwhile.
  auto it = std::find_if(FXorLines.begin(), FXorLines.end(),
                         [&](const TXorLine& l) { return l.From == From && l.To == To && l.Width == Width; });
  if (it != FXorLines.end()) {
    FXorLines.erase(it);
  } else {
    FXorLines.push_back(line);
  }
  // The window cannot be drawn on outside painting: the line shows with the next paint.
  const int half = Width / 2 + 1;
  InvalidateRect(Rect(std::min(From.X, To.X) - half, std::min(From.Y, To.Y) - half, std::max(From.X, To.X) + half + 1,
                      std::max(From.Y, To.Y) + half + 1),
                 false);
}

void TCustomGrid::PaintXorLines() {
  TCanvas* canvas = GetCanvas();
  if (FXorLines.empty() || !canvas->HandleAllocated()) return;
  TPen saved;
  saved.Assign(canvas->GetPen());
  TPen* pen = canvas->GetPen();
  pen->SetMode(pmXor);
  auto draw = [&](const TXorLine& line, TPenStyle style, TColor color) {
    pen->SetStyle(style);
    pen->SetColor(color);
    canvas->MoveTo(line.From.X, line.From.Y);
    canvas->LineTo(line.To.X, line.To.Y);
  };
  for (const TXorLine& line : FXorLines) {
    pen->SetWidth(line.Width);
    const TColor color = ColorToRGB(line.Color);
    if (line.Style == psSolid || line.Width > 1) {
      draw(line, psSolid, color);
    } else {
      // A dotted line inverts its gaps with the background colour (white) and its dots with the
      // pen colour, so that even a black pen shows.
      draw(line, psSolid, clWhite);
      draw(line, line.Style, color ^ clWhite);
    }
  }
  canvas->SetPen(&saved);
}
