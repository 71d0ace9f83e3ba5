#include "platform/office/ExcelSheet.h"

const TExcelStyle& TExcelSheetData::EffectiveStyle(int Row, int Col) const {
  if (const TExcelCell* Cell = FindCell(Row, Col)) return Cell->Style;
  auto Column = Columns.find(Col);
  if (Column != Columns.end() && Column->second.HasStyle) return Column->second.Style;
  return DefaultStyle;
}

TExcelCell& TExcelSheetData::CellAt(int Row, int Col) {
  auto Found = Cells.find({Row, Col});
  if (Found != Cells.end()) return Found->second;
  TExcelCell Cell;
  Cell.Style = EffectiveStyle(Row, Col);
  return Cells.emplace(std::make_pair(Row, Col), std::move(Cell)).first->second;
}

const TExcelCell* TExcelSheetData::FindCell(int Row, int Col) const {
  auto Found = Cells.find({Row, Col});
  return Found == Cells.end() ? nullptr : &Found->second;
}

const TExcelArea* TExcelSheetData::MergeAreaOf(int Row, int Col) const {
  for (const TExcelArea& Area : Merges)
    if (Area.Contains(Row, Col)) return &Area;
  return nullptr;
}

double TExcelSheetData::ColumnWidthChars(int Col) const {
  auto Found = Columns.find(Col);
  return Found != Columns.end() && Found->second.Width >= 0 ? Found->second.Width : xl::StandardWidthChars;
}

double TExcelSheetData::RowHeightPoints(int Row) const {
  auto Found = Rows.find(Row);
  return Found != Rows.end() && Found->second.Height >= 0 ? Found->second.Height : DefaultRowHeight;
}

bool TExcelSheetData::ColumnHidden(int Col) const {
  auto Found = Columns.find(Col);
  return Found != Columns.end() && Found->second.Hidden;
}

bool TExcelSheetData::RowHidden(int Row) const {
  auto Found = Rows.find(Row);
  return Found != Rows.end() && Found->second.Hidden;
}

double TExcelSheetData::ColumnLeft(int Col) const {
  double Left = (Col - 1) * xl::StandardWidthPoints;
  for (auto& [C, Info] : Columns) {
    if (C >= Col) break;
    Left += ShownColumnPoints(C) - xl::StandardWidthPoints;
  }
  return Left;
}

double TExcelSheetData::RowTop(int Row) const {
  double Top = (Row - 1) * DefaultRowHeight;
  for (auto& [R, Info] : Rows) {
    if (R >= Row) break;
    Top += ShownRowPoints(R) - DefaultRowHeight;
  }
  return Top;
}

void TExcelSheetData::CellAtPoint(double X, double Y, int& Col, int& Row, double& DX, double& DY) const {
  Col = 1, Row = 1, DX = X, DY = Y;
  // The walk stops at the sheet's edge.
  for (double W; Col < xl::MaxCols && DX >= (W = ShownColumnPoints(Col)); ++Col) DX -= W;
  for (double H; Row < xl::MaxRows && DY >= (H = ShownRowPoints(Row)); ++Row) DY -= H;
}
