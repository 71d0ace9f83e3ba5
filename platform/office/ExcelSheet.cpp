/*
 * Holds a worksheet's cells, styles and column and row sizes, and maps between cell positions and
 * point distances. TSharedExcelStyle shares one style record among holders and copies it before an
 * edit when Shared() reports other holders. Holders with no style of their own use a standard
 * record that is made once and never freed. A position's style comes from its cell, else from its
 * column, else from the sheet default. Geometry starts from default sizes and corrects them for
 * each column or row that has its own entry.
 */
#include "platform/office/ExcelSheet.h"

#include <utility>

// The format of a new sheet, one record for every position that keeps it, living as long as the
// program.
TSharedExcelStyle::TRecord* TSharedExcelStyle::StandardRecord() {
  static TRecord* const record = new TRecord{TExcelStyle(), 0};  // NOLINT(cppcoreguidelines-owning-memory): never freed
  return record;
}

TSharedExcelStyle::TSharedExcelStyle() noexcept : FRecord(StandardRecord()) {}

// NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the last holder frees the record
TSharedExcelStyle::TSharedExcelStyle(const TExcelStyle& Style) : FRecord(new TRecord{Style, 1}) {}

// What was moved away from holds the standard record.
TSharedExcelStyle::TSharedExcelStyle(TSharedExcelStyle&& Other) noexcept
    : FRecord(std::exchange(Other.FRecord, StandardRecord())) {}

TSharedExcelStyle& TSharedExcelStyle::operator=(TSharedExcelStyle&& Other) noexcept {
  if (this != &Other) {
    Release();
    // Other is left on the standard record, as after the move constructor.
    FRecord = std::exchange(Other.FRecord, StandardRecord());
  }
  return *this;
}

TExcelStyle& TSharedExcelStyle::Edit() {
  // When Shared() reports other holders, this holder takes a private copy before the reference is
  // returned, so writes through it reach no other holder.
  if (Shared()) *this = TSharedExcelStyle(FRecord->Style);
  return FRecord->Style;
}

TExcelCell::TExcelCell(const TExcelCell& Other)
    : Style(Other.Style),
      Value(Other.Value),
      FExtras(Other.FExtras ? std::make_unique<TExcelCellExtras>(*Other.FExtras) : nullptr) {}

TExcelCell& TExcelCell::operator=(const TExcelCell& Other) {
  // Builds a full copy first, then move-assigns it.
  if (this != &Other) *this = TExcelCell(Other);
  return *this;
}

void TExcelCell::ClearFormulas() {
  if (!FExtras) return;
  // Only the formula data is cleared; a comment stays.
  FExtras->Formula.clear();
  FExtras->Shared = {};
}

void TExcelCell::SetComment(const WideString& Text) {
  // Extras() creates the extras on demand, so FExtras is set by the next line.
  Extras().HasComment = true;
  FExtras->Comment = Text;
}

const TExcelCellExtras& TExcelCell::NoExtras() {
  static const TExcelCellExtras none;
  return none;
}

TExcelCellExtras& TExcelCell::Extras() {
  if (!FExtras) FExtras = std::make_unique<TExcelCellExtras>();
  return *FExtras;
}

const TExcelStyle& TExcelSheetData::EffectiveStyle(int Row, int Col) const {
  const TExcelCell* cell = FindCell(Row, Col);
  return cell ? cell->Style : ColumnStyle(Col);
}

const TSharedExcelStyle& TExcelSheetData::ColumnStyle(int Col) const {
  auto column = Columns.find(Col);
  if (column != Columns.end() && column->second.HasStyle) return column->second.Style;
  return DefaultStyle;
}

TExcelCell& TExcelSheetData::CellAt(int Row, int Col) {
  auto [cell, added] = Cells.Insert(Row, Col);
  // A position without a cell shows its column's format.
  if (added) {
    // A newly added cell starts with its column's style, and FormatChanges counts only added
    // cells.
    cell->Style = ColumnStyle(Col);
    ++FormatChanges;
  }
  return *cell;
}

const TExcelCell* TExcelSheetData::FindCell(int Row, int Col) const { return Cells.Find(Row, Col); }

const TExcelArea* TExcelSheetData::MergeAreaOf(int Row, int Col) const {
  for (const TExcelArea& area : Merges)
    if (area.Contains(Row, Col)) return &area;
  return nullptr;
}

double TExcelSheetData::ColumnWidthChars(int Col) const {
  auto found = Columns.find(Col);
  // A negative width marks an unset one and gives the default; RowHeightPoints treats a negative
  // height the same way.
  return found != Columns.end() && found->second.Width >= 0 ? found->second.Width : DefaultColumnWidth;
}

double TExcelSheetData::RowHeightPoints(int Row) const {
  auto found = Rows.find(Row);
  return found != Rows.end() && found->second.Height >= 0 ? found->second.Height : DefaultRowHeight;
}

bool TExcelSheetData::ColumnHidden(int Col) const {
  auto found = Columns.find(Col);
  return found != Columns.end() && found->second.Hidden;
}

bool TExcelSheetData::RowHidden(int Row) const {
  auto found = Rows.find(Row);
  return found != Rows.end() && found->second.Hidden;
}

double TExcelSheetData::ColumnLeft(int Col) const {
  const double defaultPoints = DefaultColumnWidth * xl::StandardWidthPoints / xl::StandardWidthChars;
  // Starts from Col - 1 default widths and adds, for each column before Col that has an entry, its
  // shown width minus the default. The break relies on Columns iterating in ascending column
  // order.
  double left = (Col - 1) * defaultPoints;
  for (auto& [C, Info] : Columns) {
    if (C >= Col) break;
    left += ShownColumnPoints(C) - defaultPoints;
  }
  return left;
}

double TExcelSheetData::RowTop(int Row) const {
  double top = (Row - 1) * DefaultRowHeight;
  for (auto& [R, Info] : Rows) {
    if (R >= Row) break;
    top += ShownRowPoints(R) - DefaultRowHeight;
  }
  return top;
}

void TExcelSheetData::CellAtPoint(double X, double Y, int& Col, int& Row, double& DX, double& DY) const {
  Col = 1, Row = 1, DX = X, DY = Y;
  // The walk stops at the sheet's edge.
  for (double w; Col < xl::MaxCols && DX >= (w = ShownColumnPoints(Col)); ++Col) DX -= w;
  for (double h; Row < xl::MaxRows && DY >= (h = ShownRowPoints(Row)); ++Row) DY -= h;
}
