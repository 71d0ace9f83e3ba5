#pragma once
// Range and its parts (Font, Interior, Borders, Comment): light handles on an area of a sheet.
// Late-bound names map as: property X -> GetX()/SetX(v); "Borders(i)" -> Borders(i), plain
// "Borders" -> Borders(0); "Columns.Count" -> ColumnsCount(). A property read over an area whose
// positions disagree answers Null, as the server does. Multi-cell Value and Formula reads answer
// a one-dimensional Variant array in row order (element (row - Row1) x width + (col - Col1)).
#include <functional>
#include <vector>

#include "platform/office/ExcelSheet.h"

class TExcelWorksheet;
class TExcelFont;
class TExcelInterior;
class TExcelBorders;

class TExcelRange {
 public:
  TExcelRange(TExcelWorksheet* ASheet, int ARow1, int ACol1, int ARow2, int ACol2);
  TExcelWorksheet* GetSheet() const { return FSheet; }
  TExcelSheetData& Data() const;
  int Row1() const { return FRow1; }
  int Col1() const { return FCol1; }
  int Row2() const { return FRow2; }
  int Col2() const { return FCol2; }
  TExcelArea Area() const { return {FRow1, FCol1, FRow2, FCol2}; }
  bool WholeColumns() const { return FRow1 == 1 && FRow2 == xl::MaxRows; }
  bool WholeRows() const { return FCol1 == 1 && FCol2 == xl::MaxCols; }

  // ---- content
  Variant GetValue() const;
  void SetValue(const Variant& Value);
  // Every cell holds Value as its text, never read as a number or a formula: what SetValue does
  // with the text after an apostrophe, without the apostrophe put in front and taken off again.
  void SetLiteralText(const WideString& Value);
  // A cell that shares the formula of a filled range answers as a constant here; its formula is
  // what GetSharedFormula gives.
  Variant GetFormula() const;
  // True when every cell holds a formula (its own or a shared one), false when none does, Null
  // when some do.
  Variant GetHasFormula() const;
  // The first cell's shared formula, as the file keeps it (TExcelSharedFormula); false when the
  // first cell shares none.
  bool GetSharedFormula(TExcelSharedFormula& Shared) const;
  // The server computes a formula when it is set; here the caller hands over its value
  // (Empty when unknown), which the file keeps for programs that do not compute on opening.
  void SetFormula(const WideString& Value, const Variant& Result = Variant());
  // The text the first cell shows under its number format.
  WideString GetText() const;
  Variant GetNumberFormat() const;
  void SetNumberFormat(const WideString& Value);
  void AddComment(const WideString& Text);
  // The first cell's comment text; false when it has none ("Comment" is Nothing).
  bool GetComment(WideString& Text) const;

  // ---- format
  Variant GetHorizontalAlignment() const;
  void SetHorizontalAlignment(int Value);
  Variant GetVerticalAlignment() const;
  void SetVerticalAlignment(int Value);
  Variant GetWrapText() const;
  void SetWrapText(bool Value);
  void SetShrinkToFit(bool Value);
  TExcelFont Font() const;
  TExcelInterior Interior() const;
  TExcelBorders Borders(int Index = 0) const;
  // Omitted arguments are EmptyParam(): line style continuous, weight thin.
  void BorderAround(const Variant& LineStyle, const Variant& Weight, const Variant& ColorIndex, const Variant& Color);

  // ---- merging
  Variant GetMergeCells() const;
  void Merge(bool Across);
  TExcelRange MergeArea() const;
  // "B2" or "B2:C3"; with absolute references "$B$2:$C$3".
  WideString Address(bool RowAbsolute = true, bool ColumnAbsolute = true) const;

  // ---- sizes and places, in points (column widths in characters); hidden columns and rows
  // measure 0, as on the server
  Variant GetColumnWidth() const;
  void SetColumnWidth(double Value);
  double GetWidth() const;
  double GetHeight() const;
  double GetLeft() const;
  double GetTop() const;
  Variant GetRowHeight() const;
  void SetRowHeight(double Value);
  // Whole columns or whole rows only: true when all are hidden, Null when some are.
  Variant GetHidden() const;
  void SetHidden(bool Value);

  // ---- parts, structure, clipboard
  TExcelRange Columns(int Index) const;
  TExcelRange Rows(int Index) const;
  int ColumnsCount() const { return FCol2 - FCol1 + 1; }
  int RowsCount() const { return FRow2 - FRow1 + 1; }
  TExcelRange EntireRow() const;
  TExcelRange EntireColumn() const;
  // Removes the area's cells; cells right of a tall area move left, below a wide one move up.
  void Delete();
  void Select();
  // Puts the area's shown texts on the clipboard, tab between cells and CR LF after rows.
  void Copy() const;

  // Every position's format, through the column formats of whole columns.
  Variant CollectStyle(const std::function<Variant(const TExcelStyle&)>& Read) const;
  void ApplyStyle(const std::function<void(TExcelStyle&)>& Change) const;

 private:
  // The format records the area's positions hold, each once (TExcelSheetData::KeptRecords).
  const std::vector<const TExcelStyle*>& FormatRecords() const;

  TExcelWorksheet* FSheet;
  int FRow1, FCol1, FRow2, FCol2;
};

class TExcelFont {
 public:
  explicit TExcelFont(const TExcelRange& ARange);
  Variant GetName() const;
  void SetName(const AnsiString& Value);
  Variant GetSize() const;
  void SetSize(double Value);
  Variant GetColor() const;
  void SetColor(int Value);
  Variant GetBold() const;
  void SetBold(bool Value);
  Variant GetItalic() const;
  void SetItalic(bool Value);
  // xlUnderlineStyleNone (-4142) or single (2); a boolean put switches single underline.
  Variant GetUnderline() const;
  void SetUnderline(const Variant& Value);
  Variant GetStrikethrough() const;
  void SetStrikethrough(bool Value);

 private:
  TExcelRange FRange;
};

class TExcelInterior {
 public:
  explicit TExcelInterior(const TExcelRange& ARange);
  // White when the area has no fill.
  Variant GetColor() const;
  void SetColor(int Value);
  // xlColorIndexNone (-4142) without a fill, 1 with one.
  Variant GetColorIndex() const;

 private:
  TExcelRange FRange;
};

// Index 7 left edge, 8 top, 9 bottom, 10 right, 11 inside vertical, 12 inside horizontal, 0 all.
class TExcelBorders {
 public:
  TExcelBorders(const TExcelRange& ARange, int AIndex);
  Variant GetLineStyle() const;
  void SetLineStyle(int Value);
  Variant GetWeight() const;
  void SetWeight(int Value);
  Variant GetColor() const;
  void SetColor(int Value);

 private:
  Variant Get(const std::function<Variant(const TExcelBorderLine&)>& Read) const;
  void Put(const std::function<void(TExcelBorderLine&)>& Change) const;
  TExcelRange FRange;
  int FIndex;
};
