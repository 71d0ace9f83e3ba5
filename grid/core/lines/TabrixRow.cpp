/*
 * Implements one row's object: a factory that makes rows for a collection, copying another row's
 * line settings, the row's number in A1 names, and repainting the row's stretch of the grid while
 * it shows.
 */
#include "grid/core/lines/TabrixRow.h"

#include <string>

#include "grid/core/Tabrix.h"

TTabrixRow::TTabrixRow(TTabrixCollection* ACollection) : TTabrixLine(ACollection) {}

TTabrixItemFactory TTabrixRow::Factory() {
  return [](TTabrixCollection* c) -> TTabrixCollectionItem* { return new TTabrixRow(c); };
}

void TTabrixRow::Assign(TPersistent* Source) {
  TTabrixCollectionItem::Assign(Source);
  if (auto* other = dynamic_cast<TTabrixRow*>(Source)) AssignLineSettings(*other);
}

AnsiString TTabrixRow::GetA1Name() const {
  const int headers = GetGrid()->GetSpreadsheetHeaders();
  if (GetID() == 0 && headers == 1) return "";
  // With one heading row, the row with ID 3 is named 3; with none, it is named 4.
  return std::to_string(GetID() + 1 - headers);
}

void TTabrixRow::Invalidate() {
  if (!GetVisible()) return;
  TTabrix* grid = GetGrid();
  const int row = GetVisibleNumber();
  grid->InvalidateGridRect(TGridRect{0, row, grid->GetColCount() - 1, row});
}
