#include "grid/core/lines/TabrixColumn.h"

#include <algorithm>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixUtils.h"
#include "platform/graphics/Font.h"
#include "platform/system/TextEncoding.h"

TTabrixColumn::TTabrixColumn(TTabrixCollection* ACollection) : TTabrixCollectionItem(ACollection) {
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
  if (other == nullptr) return;
  FGridLineColor = other->FGridLineColor;
  FFixedRowsGridLineColor = other->FFixedRowsGridLineColor;
  FKeptWidth = other->FKeptWidth;
  FMinWidth = other->FMinWidth;
  FMaxWidth = other->FMaxWidth;
  FGridLineWidth = other->FGridLineWidth;
  FMovable = other->FMovable;
  FResizable = other->FResizable;
  FTabStop = other->FTabStop;
  FSortable = other->FSortable;
  FCustomData = other->FCustomData;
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
    mine.Font->OnChange = nullptr;
    mine.Font->Assign(theirs.Font.get());
    AttachFontHandler(fixedRows);
    if (!mine.PreviousFont) mine.PreviousFont = std::make_unique<TFont>();
    mine.PreviousFont->Assign(theirs.PreviousFont ? theirs.PreviousFont.get() : theirs.Font.get());
  }
}

void TTabrixColumn::SetVisible(bool Value) {
  if (Value == GetVisible()) return;
  if (Value) {
    GetGrid()->ShowHiddenColumn(GetHiddenNumber());
  } else {
    GetGrid()->HideColumn(GetVisibleNumber());
  }
}

bool TTabrixColumn::GetFixed() const { return GetID() < GetGrid()->GetAbsoluteFixedCols(); }

int TTabrixColumn::GetWidth() const { return GetVisible() ? GetGrid()->GetColWidths(GetVisibleNumber()) : FKeptWidth; }

void TTabrixColumn::SetWidth(int Value) {
  // Widths are 16-bit: out-of-range requests are clamped, never wrapped.
  const auto width = static_cast<uint16_t>(std::clamp(Value, 0, 0xFFFF));
  if (GetVisible()) {
    GetGrid()->SetColWidths(GetVisibleNumber(), width);
  } else {
    FKeptWidth = width;
  }
}

void TTabrixColumn::SetMinWidth(uint16_t Value) {
  if (GetGrid()->IsLoading()) {
    FMinWidth = Value;
    return;
  }
  if (FMaxWidth != 0 && FMaxWidth < Value) return;
  FMinWidth = Value;
  if (GetWidth() < Value) SetWidth(Value);
}

void TTabrixColumn::SetMaxWidth(uint16_t Value) {
  if (Value != 0 && Value < FMinWidth) return;
  FMaxWidth = Value;
  if (Value != 0 && GetWidth() > Value) SetWidth(Value);
}

void TTabrixColumn::SetSortable(bool Value) {
  TTabrix* grid = GetGrid();
  if (grid->IsLoading()) {
    FSortable = Value;
    return;
  }
  if (Value == FSortable) return;
  FSortable = Value;
  if (!GetVisible()) return;
  const int visible = GetVisibleNumber();
  if (visible != grid->GetSortColumn()) return;
  if (!Value) grid->MoveSortColumnOff(visible);
  if (grid->GetSortColumn() == visible && grid->GetSortIndicator() && grid->GetFixedRows() > 0) {
    grid->RepaintSortHeading(visible);
  }
}

TColor TTabrixColumn::GetGridLineColor() const {
  if (FGridLineColor != clDefault) return FGridLineColor;
  return GetFixed() ? GetGrid()->GetFixedGridLineColor() : GetGrid()->GetGridLineColor();
}

void TTabrixColumn::SetGridLineColor(TColor Value) {
  if (Value == GetGridLineColor()) return;
  FGridLineColor = Value;
  if (!GetGrid()->IsLoading()) Invalidate();
}

TColor TTabrixColumn::GetFixedRowsGridLineColor() const {
  return FFixedRowsGridLineColor != clDefault ? FFixedRowsGridLineColor : GetGrid()->GetFixedGridLineColor();
}

void TTabrixColumn::SetFixedRowsGridLineColor(TColor Value) {
  if (Value == GetFixedRowsGridLineColor()) return;
  FFixedRowsGridLineColor = Value;
  if (!GetGrid()->IsLoading()) Invalidate();
}

int TTabrixColumn::GetGridLineWidth() const {
  return FGridLineWidth < 255 ? FGridLineWidth : GetGrid()->GetGridLineWidth();
}

void TTabrixColumn::SetGridLineWidth(uint8_t Value) {
  if (Value == GetGridLineWidth()) return;
  FGridLineWidth = Value;
  if (!GetGrid()->IsLoading()) Invalidate();
}

void TTabrixColumn::ResetOwnGridLineColors() {
  FGridLineColor = clDefault;
  FFixedRowsGridLineColor = clDefault;
}

AnsiString TTabrixColumn::GetA1Name() const {
  const int headers = GetGrid()->GetSpreadsheetHeaders();
  return WideToAnsi(ColumnNumberToLetters(GetID() + 1 - headers));
}

void TTabrixColumn::Invalidate() {
  if (!GetVisible()) return;
  TTabrix* grid = GetGrid();
  const int col = GetVisibleNumber();
  grid->InvalidateGridRect(TGridRect{col, grid->GetSpreadsheetHeaders(), col, grid->GetRowCount() - 1});
}
