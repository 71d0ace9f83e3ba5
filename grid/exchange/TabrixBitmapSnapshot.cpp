// A picture of the whole grid: the control is made large enough to show every visible row and
// column, painted into the bitmap from its first scrollable cell with nothing selected, and put
// back as it was.
#include <memory>

#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixSelection.h"
#include "platform/graphics/Bitmap.h"
#include "platform/grids/ScrollBarExtent.h"

bool TTabrix::SaveToBitmap(TBitmap* Bitmap) {
  // Returns false without touching the control when there is no bitmap, the grid is hidden, or
  // CheckEditorMode reports true.
  if (Bitmap == nullptr || !GetVisible() || CheckEditorMode()) return false;
  const int totalWidth = GetTotalWidth();
  const int totalHeight = GetTotalHeight();
  // Room for the border: 0 without one, 2 for a 3D border, 1 otherwise.
  const int allowance = GetBorderStyle() == bsNone ? 0 : (GetCtl3D() ? 2 : 1);
  Bitmap->SetSize(totalWidth + allowance, totalHeight + allowance);
  // If the bitmap did not take the requested size, nothing has been changed yet, so the method can
  // simply return false.
  if (Bitmap->GetWidth() != totalWidth + allowance || Bitmap->GetHeight() != totalHeight + allowance) return false;
  // Redraw stays off until everything has been restored, so the resizing and scrolling never show
  // on screen.
  Perform(WM_SETREDRAW, 0, 0);
  const TAlign oldAlign = GetAlign();
  const int oldWidth = GetWidth();
  const int oldHeight = GetHeight();
  const int oldLeftCol = GetLeftCol();
  const int oldTopRow = GetTopRow();
  const TNotifyEvent oldTopLeftChanged = OnTopLeftChanged;
  const bool focusSelected = FTabrixOptions.Contains(tbxoDrawFocusSelected);
  const bool focusRectangle = FTabrixOptions.Contains(tbxoDrawFocusRectangle);
  std::unique_ptr<TTabrixSelection> oldSelection = std::move(FSelection);
  // A selection at -1 covers no cell, so nothing is painted as selected. The old selection object
  // is moved back afterwards.
  FSelection = std::make_unique<TTabrixSelection>(this, TGridRect{-1, -1, -1, -1});
  SetAlign(alNone);
  SetBounds(GetLeft(), GetTop(), totalWidth + 2 * allowance + ScrollBarExtent(),
            totalHeight + 2 * allowance + ScrollBarExtent());
  // Detached so that scrolling to the first scrollable cell and back fires no handler.
  OnTopLeftChanged = nullptr;
  SetLeftCol(GetFixedCols());
  SetTopRow(GetFixedRows());
  FTabrixOptions.Exclude(tbxoDrawFocusSelected).Exclude(tbxoDrawFocusRectangle);
  PaintTo(Bitmap->GetCanvas(), 0, 0);
  SetBounds(GetLeft(), GetTop(), oldWidth, oldHeight);
  SetAlign(oldAlign);
  SetLeftCol(oldLeftCol);
  SetTopRow(oldTopRow);
  OnTopLeftChanged = oldTopLeftChanged;
  FTabrixOptions.Assign(tbxoDrawFocusSelected, focusSelected).Assign(tbxoDrawFocusRectangle, focusRectangle);
  FSelection = std::move(oldSelection);
  Perform(WM_SETREDRAW, 1, 0);
  CheckAlwaysShowEditor();
  return true;
}
