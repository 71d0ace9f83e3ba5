// Holding the grid's drawing back: the update counter lives only here, in the grid's public
// DisableControls and EnableControls pair, in RefitRows and in TDrawingHold, which calls them.
#include "grid/core/DrawingHold.h"

#include <utility>

#include "grid/core/Tabrix.h"
#include "platform/system/ScopeGuards.h"

int TTabrix::DisableControls() {
  if (CheckEditorMode()) return FUpdateCount;
  ++FUpdateCount;
  DisableRedraw();
  return FUpdateCount;
}

void TTabrix::DisableRedraw() {
  if (GetVisible() && FUpdateCount == 1) Perform(WM_SETREDRAW, 0, 0);
}

void TTabrix::EnableControls() {
  if (FUpdateCount < 1) return;
  --FUpdateCount;
  if (FUpdateCount > 0) return;
  const bool increase = FTabrixOptions.Contains(tbxoAutoIncreaseRowHeights);
  const bool decrease = FTabrixOptions.Contains(tbxoAutoDecreaseRowHeights);
  if (increase || decrease) {
    // The rows are refitted once for the whole batch, with redrawing still off.
    const TScopedValue<int> refitting(FUpdateCount, 1);
    TScopedValue<bool> batch(FRefittingRows, true);
    const bool changed = RefitAllRows(increase, decrease);
    batch.Restore();
    if (changed) {
      RowHeightsChanged();
      DoClampInView();
    }
  }
  EnableRedraw();
  CheckAlwaysShowEditor();
}

void TTabrix::EnableRedraw() {
  if (!GetVisible() || FUpdateCount != 0) return;
  Perform(WM_SETREDRAW, 1, 0);
  Perform(WM_NCPAINT, 1, 0);
  Invalidate();
}

void TTabrix::RefitRows() {
  TDrawingHold refit(*this, TDrawingHold::rsRefit);
  refit.Resume();
}

TDrawingHold::TDrawingHold(TTabrix& Grid, TResumption How) : FGrid(Grid), FHow(How), FHeld(true) {
  if (How == rsRefit) {
    const int before = Grid.FUpdateCount;
    FHeld = Grid.DisableControls() > before;
    return;
  }
  ++Grid.FUpdateCount;
  if (How != rsSilent) Grid.DisableRedraw();
}

// Ending the hold runs the grid's refit and its handlers, which may raise.
TDrawingHold::~TDrawingHold() noexcept(false) {
  EndGuard(FUncaught, [this] { Resume(); });
}

void TDrawingHold::Resume() {
  if (!std::exchange(FHeld, false)) return;
  if (FHow == rsRefit) {
    FGrid.EnableControls();
    return;
  }
  --FGrid.FUpdateCount;
  if (FHow == rsRepaintAll) {
    FGrid.EnableRedraw();
  } else if (FHow == rsQuiet && FGrid.FUpdateCount == 0 && FGrid.GetVisible()) {
    FGrid.Perform(WM_SETREDRAW, 1, 0);
  }
}

void TDrawingHold::Finish() {
  Resume();
  FGrid.CheckAlwaysShowEditor();
}
