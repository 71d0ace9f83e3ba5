#include "grid/core/lines/TabrixRow.h"

#include <string>

#include "grid/core/Tabrix.h"

TTabrixRow::TTabrixRow(TTabrixCollection* ACollection) : TTabrixCollectionItem(ACollection) {}

TTabrixItemFactory TTabrixRow::Factory() {
  return [](TTabrixCollection* c) -> TTabrixCollectionItem* { return new TTabrixRow(c); };
}

void TTabrixRow::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TTabrixRow*>(Source);
  if (other == nullptr) {
    TTabrixCollectionItem::Assign(Source);
    return;
  }
  TTabrixCollectionItem::Assign(Source);
  FKeptHeight = other->FKeptHeight;
  FGridLineColor = other->FGridLineColor;
  FFixedColumnsGridLineColor = other->FFixedColumnsGridLineColor;
  FMaxHeight = other->FMaxHeight;
  FMinHeight = other->FMinHeight;
  FGridLineWidth = other->FGridLineWidth;
  FMovable = other->FMovable;
  FResizable = other->FResizable;
  FCustomData = other->FCustomData;
}

void TTabrixRow::SetVisible(bool Value) {
  if (Value == GetVisible()) return;
  if (Value) {
    GetGrid()->ShowHiddenRow(GetHiddenNumber());
  } else {
    GetGrid()->HideRow(GetVisibleNumber());
  }
}

bool TTabrixRow::GetFixed() const { return GetID() < GetGrid()->GetAbsoluteFixedRows(); }

int TTabrixRow::GetHeight() const { return GetVisible() ? GetGrid()->GetRowHeights(GetVisibleNumber()) : FKeptHeight; }

void TTabrixRow::SetHeight(int Value) {
  if (GetVisible()) {
    GetGrid()->SetRowHeights(GetVisibleNumber(), Value);
  } else {
    FKeptHeight = Value;
  }
}

void TTabrixRow::SetMinHeight(uint16_t Value) {
  if (GetGrid()->IsLoading()) {
    FMinHeight = Value;
    return;
  }
  if (FMaxHeight != 0 && FMaxHeight < Value) return;
  FMinHeight = Value;
  if (GetHeight() < Value) SetHeight(Value);
}

void TTabrixRow::SetMaxHeight(uint16_t Value) {
  if (Value != 0 && Value < FMinHeight) return;
  FMaxHeight = Value;
  if (Value != 0 && GetHeight() > Value) SetHeight(Value);
}

TColor TTabrixRow::GetGridLineColor() const {
  if (FGridLineColor != clDefault) return FGridLineColor;
  return GetFixed() ? GetGrid()->GetFixedGridLineColor() : GetGrid()->GetGridLineColor();
}

void TTabrixRow::SetGridLineColor(TColor Value) {
  if (Value == GetGridLineColor()) return;
  FGridLineColor = Value;
  if (!GetGrid()->IsLoading()) Invalidate();
}

TColor TTabrixRow::GetFixedColumnsGridLineColor() const {
  return FFixedColumnsGridLineColor != clDefault ? FFixedColumnsGridLineColor : GetGrid()->GetFixedGridLineColor();
}

void TTabrixRow::SetFixedColumnsGridLineColor(TColor Value) {
  if (Value == GetFixedColumnsGridLineColor()) return;
  FFixedColumnsGridLineColor = Value;
  if (!GetGrid()->IsLoading()) Invalidate();
}

int TTabrixRow::GetGridLineWidth() const {
  return FGridLineWidth < 255 ? FGridLineWidth : GetGrid()->GetGridLineWidth();
}

void TTabrixRow::SetGridLineWidth(uint8_t Value) {
  if (Value == GetGridLineWidth()) return;
  FGridLineWidth = Value;
  if (!GetGrid()->IsLoading()) Invalidate();
}

void TTabrixRow::ResetOwnGridLineColors() {
  FGridLineColor = clDefault;
  FFixedColumnsGridLineColor = clDefault;
}

AnsiString TTabrixRow::GetA1Name() const {
  const int headers = GetGrid()->GetSpreadsheetHeaders();
  if (GetID() == 0 && headers == 1) return "";
  return std::to_string(GetID() + 1 - headers);
}

void TTabrixRow::Invalidate() {
  if (!GetVisible()) return;
  TTabrix* grid = GetGrid();
  const int row = GetVisibleNumber();
  grid->InvalidateGridRect(TGridRect{0, row, grid->GetColCount() - 1, row});
}
