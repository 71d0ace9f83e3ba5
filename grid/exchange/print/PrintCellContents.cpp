/*
 * Draws what lies inside one printed cell's lines onto a canvas at the given scales, leaving grid
 * lines and outer borders to the caller. A heading cell goes to the grid's spreadsheet heading
 * painter and stops there. Any other cell gets its inner border first, then a button, a check box
 * or its text, in that order of precedence.
 */
#include "grid/exchange/print/PrintCellContents.h"

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"

void PrintCellContents(TTabrix& Grid, TCanvas* Canvas, TRect Inner, TTabrixCell* Cell, long double ScaleX,
                       long double ScaleY) {
  const int startCol = Cell->GetStartCol();
  const int startRow = Cell->GetStartRow();
  // Only a cell that starts in column 0 or row 0 of a grid with spreadsheet headers counts as a
  // heading. Such a cell gets no inner border.
  if (Grid.GetSpreadsheetHeaders() != 0 && (startCol == 0 || startRow == 0)) {
    Grid.PrintSpreadsheetHeading(Canvas, Inner, startCol, startRow, Cell->CalcFont(), ScaleY);
    return;
  }
  Grid.PrintInnerBorder(Canvas, Inner, Cell, ScaleX, ScaleY);
  if (Cell->GetButton()) {
    Grid.PrintButton(Canvas, Inner, Cell, ScaleX, ScaleY);
    return;
  }
  // The application may colour the cell as it does on screen.
  TColor color = Cell->GetColor();
  TGridDrawState state;
  // GetDrawState may change color. The resulting colour goes to the check-box or text painter; the
  // button path returns before this point.
  Grid.GetDrawState(startCol, startRow, state, color);
  if (Cell->GetCheckBox()) {
    Grid.PrintCheckBox(Canvas, Inner, Cell->GetCheckBoxChecked(), Cell->GetCheckBoxAlignment(), ScaleX, ScaleY, Cell,
                       color);
  } else {
    Grid.PrintText(Canvas, Inner, Cell, ScaleX, ScaleY, color);
  }
}
