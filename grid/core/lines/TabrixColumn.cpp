/*
 * Builds and copies a column's settings, and passes its width, sortable flag, A1 letters and
 * repaint on to the grid that owns it. The constructor starts both parts' word wrap from the
 * grid's. Assign copies the line settings, the flags and each part's cell defaults, and re-creates
 * own fonts so their change handlers point at this column. SetSortable and Invalidate work through
 * the grid's visible numbering, so they do nothing while the column is hidden.
 */
#include "grid/core/lines/TabrixColumn.h"

#include <algorithm>

#include "grid/core/Tabrix.h"
#include "grid/model/SheetText.h"
#include "platform/graphics/Font.h"
#include "platform/system/TextEncoding.h"

TTabrixColumn::TTabrixColumn(TTabrixCollection* ACollection) : TTabrixLine(ACollection) {
  FNormal.WordWrap = GetGrid()->GetWordWrap();
  FFixed.WordWrap = FNormal.WordWrap;
}

TTabrixColumn::~TTabrixColumn() = default;

TTabrixItemFactory TTabrixColumn::Factory() {
  return [](TTabrixCollection* c) -> TTabrixCollectionItem* { return new TTabrixColumn(c); };
}

void TTabrixColumn::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TTabrixColumn*>(Source);
  TTabrixCollectionItem::Assign(Source);
  // A source that is not a column gets only the base item copy.
  if (other == nullptr) return;
  AssignLineSettings(*other);
  FTabStop = other->FTabStop;
  FSortable = other->FSortable;
  for (bool fixedRows : {false, true}) {
    TTabrixColumnCellDefaults& mine = Part(fixedRows);
    const TTabrixColumnCellDefaults& theirs = other->Part(fixedRows);
    mine.Format = theirs.Format;
    mine.Color = theirs.Color;
    mine.ButtonColor = theirs.ButtonColor;
    mine.MaxLength = theirs.MaxLength;
    mine.ReadOnly = theirs.ReadOnly;
    mine.Enabled = theirs.Enabled;
    mine.WordWrap = theirs.WordWrap;
    mine.Button = theirs.Button;
    mine.CheckBox = theirs.CheckBox;
    mine.CheckBoxChecked = theirs.CheckBoxChecked;
    mine.FontStored = theirs.FontStored;
    mine.HorizontalAlignment = theirs.HorizontalAlignment;
    mine.TextLayout = theirs.TextLayout;
    mine.GraphicAlignment = theirs.GraphicAlignment;
    mine.GraphicLayout = theirs.GraphicLayout;
    mine.CheckBoxAlignment = theirs.CheckBoxAlignment;
    if (!theirs.Font) {
      // Without a font of its own the column follows the grid's font again.
      mine.Font.reset();
      mine.PreviousFont.reset();
      continue;
    }
    if (!mine.Font) {
      mine.Font = std::make_unique<TFont>();
      AttachFontHandler(fixedRows);
    }
    // The handler is detached during the copy so copying runs no change handler, and is attached
    // again afterwards.
    mine.Font->OnChange = nullptr;
    mine.Font->Assign(theirs.Font.get());
    AttachFontHandler(fixedRows);
    if (!mine.PreviousFont) mine.PreviousFont = std::make_unique<TFont>();
    // The kept copy takes the source's last-applied font, or the source's font when it has none,
    // so the next change is compared against the right state.
    mine.PreviousFont->Assign(theirs.PreviousFont ? theirs.PreviousFont.get() : theirs.Font.get());
  }
}

// Example: SetWidth(-5) sets 0, and SetWidth(kLargestLineSize + 1) sets kLargestLineSize.
void TTabrixColumn::SetWidth(int Value) { SetSize(std::clamp(Value, 0, kLargestLineSize)); }

void TTabrixColumn::SetSortable(bool Value) {
  TTabrix* grid = GetGrid();
  // While loading, only the flag is stored and the sort heading is left alone.
  if (grid->IsLoading()) {
    FSortable = Value;
    return;
  }
  if (Value == FSortable) return;
  FSortable = Value;
  if (!GetVisible()) return;
  const int visible = GetVisibleNumber();
  if (visible != grid->GetSortColumn()) return;
  // Turning sorting off on the sort column lets the grid move sorting away. The heading is then
  // repainted only if this column is still the sort column, a sort indicator is shown and there is
  // a fixed row to show it in.
  if (!Value) grid->MoveSortColumnOff(visible);
  if (grid->GetSortColumn() == visible && grid->GetSortIndicator() && grid->GetFixedRows() > 0) {
    grid->RepaintSortHeading(visible);
  }
}

AnsiString TTabrixColumn::GetA1Name() const {
  const int headers = GetGrid()->GetSpreadsheetHeaders();
  // Example: with one header column, ID 1 passes column number 1 and ID 3 passes 3.
  return WideToAnsi(ColumnNumberToLetters(GetID() + 1 - headers));
}

void TTabrixColumn::Invalidate() {
  if (!GetVisible()) return;
  TTabrix* grid = GetGrid();
  const int col = GetVisibleNumber();
  // Covers rows from the spreadsheet-header count down to the last row.
  grid->InvalidateGridRect(TGridRect{col, grid->GetSpreadsheetHeaders(), col, grid->GetRowCount() - 1});
}
