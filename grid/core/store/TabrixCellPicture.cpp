// A cell's picture: setting it repaints the cell, and a picture wider than the columns it covers
// widens the first of them so that it shows whole.
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/graphics/Picture.h"

// Outside loading, the graphic is set again so that the width check and the repaint below run.
void TTabrixCell::SetPicture(TPicture* Value) {
  GetPicture()->Assign(Value);
  if (!GetGrid()->IsLoading()) SetGraphic(GetGraphic());
}

void TTabrixCell::SetGraphic(TGraphic* Value) {
  TPicture* picture = ReadFPicture();
  // A null graphic frees the picture object and resizes or repaints only if a graphic was showing.
  if (Value == nullptr) {
    if (picture == nullptr) return;
    const bool shown = picture->GetGraphic() != nullptr;
    WriteFPicture(nullptr);
    if (shown) ResizeOrInvalidate();
    return;
  }
  GetPicture()->SetGraphic(Value);
  TTabrix* grid = GetGrid();
  // A stretched image fits the cell's area as it is, so only a repaint is needed.
  if (grid->GetOptions().Contains(tbxoStretchImages)) {
    Invalidate();
    return;
  }
  // Worked example: a 120-pixel graphic over 100 pixels of columns gives an excess of 20, which
  // widens the first column by 20.
  const int excess = GetGraphic()->GetWidth() - CoveredWidth();
  if (excess <= 0) {
    ResizeOrInvalidate();
    return;
  }
  const int startCol = GetStartCol();
  if (startCol >= 0) {
    grid->SetColWidths(startCol, static_cast<uint16_t>(grid->GetColWidths(startCol) + excess));
  } else {
    TTabrixColumn* column = grid->GetAbsoluteCols(GetAbsoluteCol());
    column->SetWidth(column->GetWidth() + excess);
  }
  if (grid->GetUpdateCount() == 0 && GetVisible()) grid->CheckedResizeRow(GetStartRow());
}

int TTabrixCell::CoveredWidth() const {
  TTabrix* grid = GetGrid();
  const int startCol = GetStartCol();
  const int endCol = GetEndCol();
  int width = 0;
  if (startCol >= 0) {
    for (int col = startCol; col <= endCol; ++col) width += grid->GetColWidths(col);
    // Where the grid draws vertical lines for this cell's kind, fixed or not, the last column's
    // line takes room from the picture.
    if (grid->GetOptions().Contains(GetFixed() ? tbxoFixedVertLine : tbxoVertLine)) {
      width -= grid->ColumnGridLineWidth(endCol);
    }
  } else {
    // Every covered column is hidden: the widths they keep.
    for (int i = 0; i <= GetAddCols(); ++i) width += grid->GetAbsoluteCols(GetAbsoluteCol() + i)->GetWidth();
  }
  // The inner border's left and right widths also take room.
  if (const TTabrixCellInnerBorder* border = ReadFInnerBorder()) {
    width -= border->GetWidthLeft() + border->GetWidthRight();
  }
  return width;
}
