// The base grid's scroll bars: which show, and keeping the window's bars in step with the
// range, page and position the grid keeps.
#include "platform/grids/CustomGrid.h"
#include "platform/grids/GridScrollBars.h"

bool TCustomGrid::UpdateScrollBarVisibility() {
  const bool oldHorz = FHorzBarShown;
  const bool oldVert = FVertBarShown;
  // A window that does not exist shows no bars.
  const bool allowHorz = HandleAllocated() && (FScrollBars == ssHorizontal || FScrollBars == ssBoth);
  const bool allowVert = HandleAllocated() && (FScrollBars == ssVertical || FScrollBars == ssBoth);
  // One bar takes room from the other direction, so settle both: at most three rounds.
  for (int round = 0; round < 3; ++round) {
    const TGridCoord maxTopLeft = CalcMaxTopLeft();
    const bool horz = allowHorz && (maxTopLeft.X > GetFixedCols() || FTopLeft.X > GetFixedCols());
    const bool vert = allowVert && (maxTopLeft.Y > GetFixedRows() || FTopLeft.Y > GetFixedRows());
    if (horz == FHorzBarShown && vert == FVertBarShown) break;
    FHorzBarShown = horz;
    FVertBarShown = vert;
  }
  const bool changed = FHorzBarShown != oldHorz || FVertBarShown != oldVert;
  if (HandleAllocated() && (changed || !FFrameCalculated)) {
    // The window's frame changed with its bars: the control may still choose the bars it shows.
    FFrameCalculated = true;
    Perform(WM_NCCALCSIZE, 0, 0);
  }
  return FHorzBarShown != oldHorz || FVertBarShown != oldVert;
}

void TCustomGrid::SetScrollBarShown(TScrollBarKind Kind, bool Value) {
  (Kind == sbHorizontal ? FHorzBarShown : FVertBarShown) = Value;
}

void TCustomGrid::SyncScrollBarWidgets() {
  if (FScrollBarWidgets) FScrollBarWidgets->Sync(FHorzBarShown, FVertBarShown);
}

void TCustomGrid::CreateWnd() {
  TCustomControl::CreateWnd();
  FScrollBarWidgets = std::make_unique<TGridScrollBars>(this);
  UpdateScrollRange();
}
