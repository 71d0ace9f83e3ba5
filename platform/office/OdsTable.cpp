#include "platform/office/OdsTable.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/office/ExcelShownText.h"
#include "platform/office/OdsFormula.h"
#include "platform/office/OdsText.h"
#include "platform/office/SheetDates.h"
#include "platform/office/ZipFile.h"
#include "platform/system/Currency.h"
#include "platform/system/TextEncoding.h"

namespace {
// Groups of rows or columns inside groups: no program nests them this deep.
constexpr int kMaxGroupDepth = 32;

bool Named(const pugi::xml_node& Node, const char* Name) { return std::strcmp(Node.name(), Name) == 0; }

// A number-*-repeated or *-spanned count: at least 1, at most Limit.
int Count(const pugi::xml_attribute& Attribute, int Limit) {
  return static_cast<int>(std::clamp<long long>(Attribute.as_llong(1), 1, std::max(1, Limit)));
}

bool Hidden(const pugi::xml_node& Node) {
  const char* visibility = Node.attribute("table:visibility").value();
  return std::strcmp(visibility, "collapse") == 0 || std::strcmp(visibility, "filter") == 0;
}

bool IsGroup(const pugi::xml_node& Node, const char* Group, const char* Header, const char* Runs) {
  return Named(Node, Group) || Named(Node, Header) || Named(Node, Runs);
}

// An amount of money as the sheet keeps it where the currency holds it exactly (four places).
Variant Money(double Amount) {
  if (CurrencyFitsDouble(Amount)) {
    const Currency money = Currency::FromDouble(Amount);
    if (money.ToDouble() == Amount) return Variant(money);
  }
  return Variant(Amount);
}
}  // namespace

void TOdsTableReader::Read(const pugi::xml_node& Table) {
  FData.DefaultStyle = FStyles.CellStyle("Default");
  ReadColumns(Table, 0);
  ReadRows(Table, 0);
  for (const auto& [place, style] : FStyledBlanks) PlaceStyledBlanks(place, style);
  RowSizes();
  ColumnSizes();
}

void TOdsTableReader::Spend(long long& Left, long long Amount, const char* What) const {
  if (Amount > Left) FZip.Malformed(AnsiString("it holds more ") + What + " than a workbook is read with");
  Left -= Amount;
}

void TOdsTableReader::ReadColumns(const pugi::xml_node& Parent, int Depth) {
  if (Depth > kMaxGroupDepth) FZip.Malformed("its groups of columns nest too deeply");
  for (pugi::xml_node child : Parent.children()) {
    if (Named(child, "table:table-column")) {
      if (FNextCol > xl::MaxCols) return;
      const int count = Count(child.attribute("table:number-columns-repeated"), xl::MaxCols - FNextCol + 1);
      FColumns.push_back({FNextCol, count, FStyles.ColumnWidth(child.attribute("table:style-name").value()),
                          Hidden(child), child.attribute("table:default-cell-style-name").value()});
      FNextCol += count;
    } else if (IsGroup(child, "table:table-column-group", "table:table-header-columns", "table:table-columns")) {
      ReadColumns(child, Depth + 1);
    }
  }
}

void TOdsTableReader::ReadRows(const pugi::xml_node& Parent, int Depth) {
  if (Depth > kMaxGroupDepth) FZip.Malformed("its groups of rows nest too deeply");
  for (pugi::xml_node child : Parent.children()) {
    if (FNextRow > xl::MaxRows) return;
    if (Named(child, "table:table-row"))
      ReadRow(child);
    else if (IsGroup(child, "table:table-row-group", "table:table-header-rows", "table:table-rows"))
      ReadRows(child, Depth + 1);
  }
}

void TOdsTableReader::ReadRow(const pugi::xml_node& Row) {
  const int rows = Count(Row.attribute("table:number-rows-repeated"), xl::MaxRows - FNextRow + 1);
  FRows.push_back({FNextRow, rows, FStyles.RowSize(Row.attribute("table:style-name").value()), Hidden(Row)});
  const std::string_view rowStyle = Row.attribute("table:default-cell-style-name").value();
  int col = 1;
  for (pugi::xml_node cell : Row.children()) {
    const bool covered = Named(cell, "table:covered-table-cell");
    if (!covered && !Named(cell, "table:table-cell")) continue;
    if (col > xl::MaxCols) break;
    const int cols = Count(cell.attribute("table:number-columns-repeated"), xl::MaxCols - col + 1);
    // A cell covered by a merged area shows nothing of its own.
    if (!covered) ReadCell(cell, {FNextRow, rows, col, cols}, rowStyle);
    col += cols;
  }
  FNextRow += rows;
}

std::string_view TOdsTableReader::ColumnStyle(int Col) const {
  auto run = std::upper_bound(FColumns.begin(), FColumns.end(), Col,
                              [](int C, const TColumnRun& Run) { return C < Run.First; });
  if (run == FColumns.begin()) return {};
  --run;
  return Col < run->First + run->Count ? run->DefaultStyle : std::string_view();
}

void TOdsTableReader::ReadCell(const pugi::xml_node& Cell, const TPlace& Place, std::string_view RowStyle) {
  std::string_view style = Cell.attribute("table:style-name").value();
  if (style.empty()) style = RowStyle;
  TExcelCell content;
  if (Content(Cell, content))
    PlaceContent(content, Place, style);
  else if (!style.empty())
    FStyledBlanks.emplace_back(Place, style);
  Merge(Cell, Place);
}

// The cell's value, formula and comment; false when it has none of them.
bool TOdsTableReader::Content(const pugi::xml_node& Cell, TExcelCell& Result) {
  const std::string_view type = Cell.attribute("office:value-type").value();
  if (auto formula = Cell.attribute("table:formula")) Result.SetFormula(OdsFormulaToA1(AnsiToWide(formula.value())));
  if (pugi::xml_node note = Cell.child("office:annotation"))
    Result.SetComment(AnsiToWide(OdsParagraphsText(note, FZip)));
  const pugi::xml_attribute value = Cell.attribute("office:value");
  if (std::strcmp(Cell.attribute("calcext:value-type").value(), "error") == 0) {
    Result.Value = ExcelErrorValue(AnsiToWide(OdsParagraphsText(Cell, FZip)));
  } else if (type == "float" || type == "percentage") {
    Result.Value = Variant(value.as_double());
  } else if (type == "currency") {
    Result.Value = Money(value.as_double());
  } else if (type == "date" || type == "time") {
    const bool date = type == "date";
    const char* text = Cell.attribute(date ? "office:date-value" : "office:time-value").value();
    double serial = 0;
    if (!(date ? IsoDateSerial(text, serial) : IsoDurationDays(text, serial)))
      FZip.Malformed(AnsiString("a cell holds the bad ") + (date ? "date '" : "time '") + text + "'");
    Result.Value = Variant::FromDateTime(serial);
  } else if (type == "boolean") {
    Result.Value = Variant(Cell.attribute("office:boolean-value").as_bool());
  } else if (auto text = Cell.attribute("office:string-value")) {
    Result.Value = Variant(AnsiToWide(text.value()));
  } else if (type == "string" || Cell.child("text:p")) {
    Result.Value = Variant(AnsiToWide(OdsParagraphsText(Cell, FZip)));
  }
  return !VarIsEmpty(Result.Value) || !Result.Formula().empty() || Result.HasComment();
}

void TOdsTableReader::PlaceContent(const TExcelCell& Content, const TPlace& Place, std::string_view Style) {
  const long long positions = static_cast<long long>(Place.Rows) * Place.Cols;
  Spend(FBudget.Cells, positions, "cells");
  const long long text =
      Content.Value.Type() == varOleStr ? static_cast<long long>(Content.Value.AsWideString().size()) : 0;
  Spend(FBudget.TextBytes, positions * static_cast<long long>(text + Content.Comment().size()), "text");
  for (int c = Place.Col; c < Place.Col + Place.Cols; ++c) {
    const TSharedExcelStyle& format = FStyles.CellStyle(Style.empty() ? ColumnStyle(c) : Style);
    for (int r = Place.Row; r < Place.Row + Place.Rows; ++r) {
      TExcelCell& cell = FData.CellAt(r, c);
      cell = Content;
      cell.Style = format;
    }
  }
  FLastRow = std::max(FLastRow, Place.Row + Place.Rows - 1);
  FLastCol = std::max(FLastCol, Place.Col + Place.Cols - 1);
}

// Empty cells of a format of their own, within the area the cells with content span (a program
// formats whole rows to the sheet's edge): kept where the format is not their column's, while the
// workbook's budget for such cells lasts.
void TOdsTableReader::PlaceStyledBlanks(const TPlace& Place, std::string_view Style) {
  const int lastRow = std::min(Place.Row + Place.Rows - 1, FLastRow);
  const int lastCol = std::min(Place.Col + Place.Cols - 1, FLastCol);
  const long long positions = static_cast<long long>(lastRow - Place.Row + 1) * (lastCol - Place.Col + 1);
  if (lastRow < Place.Row || lastCol < Place.Col || positions > FBudget.StyledBlanks) return;
  const TSharedExcelStyle& format = FStyles.CellStyle(Style);
  for (int c = Place.Col; c <= lastCol; ++c) {
    if (*format == *FStyles.CellStyle(ColumnStyle(c))) continue;
    FBudget.StyledBlanks -= lastRow - Place.Row + 1;
    for (int r = Place.Row; r <= lastRow; ++r) FData.CellAt(r, c).Style = format;
  }
}

void TOdsTableReader::Merge(const pugi::xml_node& Cell, const TPlace& Place) {
  const int cols = Count(Cell.attribute("table:number-columns-spanned"), xl::MaxCols - Place.Col + 1);
  const int rows = Count(Cell.attribute("table:number-rows-spanned"), xl::MaxRows - Place.Row + 1);
  if (cols == 1 && rows == 1) return;
  Spend(FBudget.MergedAreas, static_cast<long long>(Place.Rows) * Place.Cols, "merged areas");
  for (int r = Place.Row; r < Place.Row + Place.Rows; ++r)
    for (int c = Place.Col; c < Place.Col + Place.Cols; ++c) {
      const TExcelArea area{r, c, std::min(r + rows - 1, xl::MaxRows), std::min(c + cols - 1, xl::MaxCols)};
      FData.Merges.push_back(area);
      FLastRow = std::max(FLastRow, area.Row2);
      FLastCol = std::max(FLastCol, area.Col2);
    }
}

// The height most rows have is the sheet's default; rows of the used range with another height
// of their own, or hidden, get theirs.
void TOdsTableReader::RowSizes() {
  std::map<double, long long> rowsOfHeight;
  for (const TRowRun& run : FRows)
    if (run.Size.Height >= 0) rowsOfHeight[run.Size.Height] += run.Count;
  auto most = std::max_element(rowsOfHeight.begin(), rowsOfHeight.end(),
                               [](const auto& A, const auto& B) { return A.second < B.second; });
  if (most != rowsOfHeight.end()) FData.DefaultRowHeight = std::min(most->first, xl::MaxRowHeight);
  for (const TRowRun& run : FRows) {
    const bool ownHeight = !run.Size.Fitted && run.Size.Height >= 0 && run.Size.Height != FData.DefaultRowHeight;
    if (!ownHeight && !run.Hidden) continue;
    for (int r = run.First; r < run.First + run.Count && r <= FLastRow; ++r) {
      TExcelRowInfo& info = FData.Rows[r];
      if (ownHeight) info.Height = std::min(run.Size.Height, xl::MaxRowHeight);
      info.Hidden = run.Hidden;
    }
  }
}

// The columns up to the used range's last: their widths, whether hidden, their default format.
void TOdsTableReader::ColumnSizes() {
  for (const TColumnRun& run : FColumns)
    for (int c = run.First; c < run.First + run.Count && c <= FLastCol; ++c) {
      TExcelColumnInfo& info = FData.Columns[c];
      if (run.Width >= 0)
        info.Width = std::min(run.Width * xl::StandardWidthChars / xl::StandardWidthPoints, xl::MaxColumnWidthChars);
      info.Hidden = run.Hidden;
      if (!run.DefaultStyle.empty() && run.DefaultStyle != "Default") {
        info.HasStyle = true;
        info.Style = FStyles.CellStyle(run.DefaultStyle);
      }
    }
}
