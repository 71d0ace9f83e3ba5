#pragma once
// The Qt scroll bars of a base grid's window: children of the grid's widget at its right and
// bottom edges inside the frame. What the user does on a bar reaches the grid as WM_HSCROLL and
// WM_VSCROLL messages with the window system's codes; what the grid sets shows on the bars.
// Only platform code includes this header.
#include <QScrollBar>
#include <QWidget>

#include "platform/grids/CustomGrid.h"
#include "platform/grids/ScrollBarExtent.h"

class TGridScrollBars {
 public:
  explicit TGridScrollBars(TCustomGrid* AGrid);
  ~TGridScrollBars();
  TGridScrollBars(const TGridScrollBars&) = delete;
  TGridScrollBars& operator=(const TGridScrollBars&) = delete;

  // Shows, hides and places the bars and the box between them, and shows the grid's range,
  // page and position on them.
  void Sync(bool HorzShown, bool VertShown);

 private:
  QScrollBar* Bar(TScrollBarKind Kind) const { return Kind == sbHorizontal ? FHorz : FVert; }
  void SendAction(TScrollBarKind Kind, int Action);
  void ShowInfo(TScrollBarKind Kind);
  TCustomGrid* FGrid;
  QScrollBar* FHorz;
  QScrollBar* FVert;
  QWidget* FCorner;
};
