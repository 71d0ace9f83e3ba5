#include "grid/exchange/office/ExcelCellExport.h"

#include <algorithm>
#include <utility>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/exchange/office/OfficeConversions.h"
#include "grid/exchange/office/SheetFormats.h"
#include "grid/formula/TabrixExpression.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/office/ExcelApplication.h"
#include "platform/system/DateVariantPattern.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/TextEncoding.h"

int TextLayoutToExcel(TTextLayout Layout) {
  switch (Layout) {
    case tlCenter: return xl::Center;
    case tlBottom: return xl::Bottom;
    default: return xl::Top;
  }
}

int HorizontalAlignmentToExcel(TTabrixHorizontalAlignment Alignment) {
  switch (Alignment) {
    case haLeft: return xl::Left;
    case haCenter: return xl::Center;
    case haRight: return xl::Right;
    default: return xl::General;
  }
}

namespace {
// Excel keeps line breaks inside a cell as a lone LF.
WideString WithExcelLineBreaks(const WideString& Text) {
  if (Text.find(u'\r') == WideString::npos) return Text;
  WideString result;
  WideStringReplace(Text, u"\r\n", u"\n", result, rfReplaceAll);
  return result;
}

// The most characters a cell of the file holds.
constexpr size_t MaxCellTextLength = 32767;
// The most cells a message names one by one.
constexpr size_t MostNamedCells = 10;

// A cell's text as the file can hold it: longer texts are cut, never inside a character, and Cut
// is set. The text is changed in place, as most texts need no change.
WideString CellText(WideString Text, bool& Cut) {
  if (Text.find(u'\r') != WideString::npos) Text = WithExcelLineBreaks(Text);
  if (Text.size() <= MaxCellTextLength) return Text;
  Cut = true;
  size_t length = MaxCellTextLength;
  if (IsHighSurrogate(Text[length - 1])) --length;
  Text.resize(length);
  return Text;
}

void ExportFont(TExcelRange& X, TFont* CellFont, TFont* ColumnFont) {
  if (CellFont == ColumnFont) return;
  TExcelFont f = X.Font();
  if (CellFont->GetName() != ColumnFont->GetName()) f.SetName(CellFont->GetName());
  if (CellFont->GetSize() != ColumnFont->GetSize()) f.SetSize(CellFont->GetSize());
  if (ColorToRGB(CellFont->GetColor()) != ColorToRGB(ColumnFont->GetColor()))
    f.SetColor(ColorToRGB(CellFont->GetColor()));
  TFontStyles a = CellFont->GetStyle(), b = ColumnFont->GetStyle();
  if (a.Contains(fsBold) != b.Contains(fsBold)) f.SetBold(a.Contains(fsBold));
  if (a.Contains(fsItalic) != b.Contains(fsItalic)) f.SetItalic(a.Contains(fsItalic));
  if (a.Contains(fsUnderline) != b.Contains(fsUnderline)) f.SetUnderline(Variant(a.Contains(fsUnderline)));
  if (a.Contains(fsStrikeOut) != b.Contains(fsStrikeOut)) f.SetStrikethrough(a.Contains(fsStrikeOut));
}

// A cell below the fixed rows without an attribute record of its own takes every attribute from its
// column as the column gives it to such rows, so that it looks as the sheet's column already does.
bool TakesColumnLook(TTabrix* Grid, TTabrixCell* Cell) {
  return Cell->GetProperties() == nullptr && Cell->GetAbsoluteRow() >= Grid->GetAbsoluteFixedRows() &&
         !(Grid->GetSpreadsheetHeaders() == 1 && (Cell->GetAbsoluteCol() == 0 || Cell->GetAbsoluteRow() == 0));
}

void ExportFormatting(TTabrix* Grid, TExcelRange& X, TTabrixColumn* Column, TTabrixCell* Cell) {
  if (Cell->GetTextLayout() != Column->GetTextLayout())
    X.SetVerticalAlignment(TextLayoutToExcel(Cell->GetTextLayout()));
  if (Cell->GetHorizontalAlignment() != Column->GetHorizontalAlignment())
    X.SetHorizontalAlignment(HorizontalAlignmentToExcel(Cell->GetHorizontalAlignment()));
  ExportFont(X, Cell->CalcFont(), Column->CalcFont());
  // The drawing hook may recolour the cell; the export shows what the grid shows.
  TColor color = Cell->GetColor();
  TGridDrawState state;
  if (Grid->OnGetDrawState) Grid->GetDrawState(Cell->GetStartCol(), Cell->GetStartRow(), state, color);
  if (color != Column->GetColor()) X.Interior().SetColor(ColorToRGB(color));
  if (Cell->GetWordWrap() != Column->GetWordWrap()) {
    X.SetWrapText(Cell->GetWordWrap());
    X.SetShrinkToFit(!Cell->GetWordWrap());
  }
  // A merged block gets its border once merged, around the whole block.
  if (!Cell->GetMerged()) ExportCellBorderToExcel(Cell, X);
}

// Excel's weight for a border width; width 1 keeps Excel's thin default.
Variant BorderWeight(int Width) {
  if (Width <= 1) return EmptyParam();
  return Variant(Width == 2 ? xl::Medium : xl::Thick);
}

// How far into a span of Span points a picture of Size points starts: never before the span, so
// that the picture stays in its own cell also where that is narrower than the picture, or hidden.
double PictureOffset(double Span, double Size, bool AtEnd, bool Centred) {
  if (AtEnd) return std::max(0.0, Span - Size);
  if (Centred) return std::max(0.0, (Span - Size) / 2);
  return 0;
}

// The grid's text of a currency value without a format, as a format: the currency sign where the
// grid puts it, thousands grouped, the currency's decimals.
WideString CurrencyPattern() {
  WideString number = u"#,##0";
  if (FormatSettings.CurrencyDecimals > 0) number += u"." + WideString(FormatSettings.CurrencyDecimals, u'0');
  const WideString sign = AnsiToWide(FormatSettings.CurrencyString);
  switch (FormatSettings.CurrencyFormat) {
    case 1: return number + u"\"" + sign + u"\"";
    case 2: return u"\"" + sign + u" \"" + number;
    case 3: return number + u"\" " + sign + u"\"";
    default: return u"\"" + sign + u"\"" + number;
  }
}

// The format a cell shows its value in: its own (Format), or the pattern of the grid's text of a
// date or a currency value without a format.
WideString ShownFormat(const WideString& Format, const Variant& Value) {
  if (Format.empty() && Value.Type() == varDate) return AnsiToWide(DateVariantPattern(Value.AsDateTime()));
  if (Format.empty() && Value.Type() == varCurrency) return CurrencyPattern();
  return Format;
}

// A date as the sheet takes it: a calendar date as a date, which the sheet counts with its 29
// February 1900 that never was; a time of day or an elapsed time as its serial, a number of days.
Variant SheetValue(const Variant& Value, const WideString& Format) {
  if (Value.Type() != varDate || GridFormatShowsDate(Format)) return Value;
  return Variant(Value.AsDateTime());
}

// The value a formula shows: the grid's own once computed; a formula still waiting for spreadsheet
// mode is computed here, so that other programs show its value and not a zero. A failed formula
// goes as its message, as the grid shows it.
Variant FormulaValue(TTabrix* Grid, TTabrixCell* Cell, bool& Cut) {
  Variant value = Cell->GetValue();
  if (VarIsEmpty(value)) {
    try {
      TTabrixExpression(Grid).Evaluate(Cell->ReadFFormula(), Cell, value);
    } catch (const std::exception& e) {
      value = Variant(AnsiString(e.what()));
    }
  }
  if (value.Type() == varOleStr || value.Type() == varString) return Variant(CellText(value.AsWideString(), Cut));
  return value;
}

// True when the cell's text was cut to what a cell of the file holds. ColumnLook is the cell's
// column when the cell takes its whole look from it, else null.
bool ExportValue(TTabrix* Grid, TExcelRange& X, TTabrixColumn* ColumnLook, TTabrixCell* Cell) {
  bool cut = false;
  WideString formula = Cell->ReadFFormula();
  // A reference into another sheet means nothing in the new workbook: its value goes instead.
  const bool asFormula = !formula.empty() && formula.find(u'!') == WideString::npos;
  const Variant computed = asFormula ? FormulaValue(Grid, Cell, cut) : Variant();
  const Variant& value = asFormula ? computed : Cell->GetValue();
  const WideString format = ShownFormat(ColumnLook ? ColumnLook->GetFormat() : Cell->GetFormat(), value);
  if (asFormula) {
    FormulaSeparatorsToInvariant(formula);
    X.SetFormula(u"=" + WithExcelLineBreaks(formula), SheetValue(value, format));
  } else if (ColumnLook ? ColumnLook->GetCheckBox() : Cell->GetCheckBox()) {
    // The box's state is the cell's value, as in delimited text.
    X.SetValue(Variant(Cell->GetCheckBoxChecked()));
  } else if (value.Type() == varOleStr || value.Type() == varString) {
    X.SetLiteralText(CellText(Grid->GetRTFMode() ? Cell->GetPlainText() : value.AsWideString(), cut));
  } else if (!VarIsEmpty(value)) {
    // Error values go as they are, like every other type.
    X.SetValue(SheetValue(value, format));
  }
  // Format codes use '.' and ',' whatever the separators: the file keeps the invariant form.
  if (!format.empty()) {
    try {
      X.SetNumberFormat(GridFormatToExcel(format));
    } catch (const std::exception&) {
      // A format Excel refuses leaves the cell in its general format.
    }
  }
  AnsiString hint = Cell->GetHint();
  if (!hint.empty()) X.AddComment(WithExcelLineBreaks(AnsiToWide(hint)));
  return cut;
}
}  // namespace

void ExportCellBorderToExcel(TTabrixCell* Cell, TExcelRange& Range) {
  TTabrixCellOuterBorder* border = Cell->ReadFOuterBorder();
  if (!border) return;
  if (border->GetWidth() != 0 && border->GetColor() != kBorderColorNotSet)
    return Range.BorderAround(EmptyParam(), BorderWeight(border->GetWidth()), EmptyParam(),
                              Variant(ColorToRGB(border->GetColor())));
  const struct {
    int Index, Width;
    TColor Color;
  } sides[] = {{7, border->GetWidthLeft(), border->EffectiveColorLeft()},
               {8, border->GetWidthTop(), border->EffectiveColorTop()},
               {10, border->GetWidthRight(), border->EffectiveColorRight()},
               {9, border->GetWidthBottom(), border->EffectiveColorBottom()}};
  for (const auto& side : sides) {
    if (side.Width == 0) continue;
    TExcelBorders line = Range.Borders(side.Index);
    line.SetColor(ColorToRGB(side.Color));
    if (side.Width > 1) line.SetWeight(BorderWeight(side.Width).AsInteger());
  }
}

bool ExportCellToExcel(TTabrix* Grid, TExcelWorksheet* Sheet, TTabrixColumn* Column, TTabrixCell* Cell, int Row,
                       int Col, bool Formatting, bool Values) {
  TExcelRange x = Sheet->Cells(Row, Col);
  TTabrixColumn* columnLook = TakesColumnLook(Grid, Cell) ? Column : nullptr;
  // Only the drawing hook could give a cell of its column's look another one.
  if (Formatting && (!columnLook || Grid->OnGetDrawState)) ExportFormatting(Grid, x, Column, Cell);
  return Values && ExportValue(Grid, x, columnLook, Cell);
}

void ExportCellPicture(TTabrix* Grid, TExcelWorksheet* Sheet, TTabrixCell* Cell, int Row, int Col) {
  TPicture* picture = Cell->ReadFPicture();
  TGraphic* graphic = picture ? picture->GetGraphic() : nullptr;
  if (!graphic) return;
  const TTemporaryGraphicFile file(graphic);
  float width = PixelsToPointsX(Grid->GetCanvas(), graphic->GetWidth());
  float height = PixelsToPointsY(Grid->GetCanvas(), graphic->GetHeight());
  TExcelRange x = Sheet->Cells(Row, Col);
  TExcelRange area = x.MergeArea();
  TAlignment ga = Cell->GetGraphicAlignment();
  TTextLayout gl = Cell->GetGraphicLayout();
  const double left = PictureOffset(area.GetWidth(), width, ga == taRightJustify, ga == taCenter);
  const double top = PictureOffset(area.GetHeight(), height, gl == tlBottom, gl == tlCenter);
  Sheet->Shapes().AddPicture(file.Name(), Variant(false), Variant(true), x, left, top, width, height);
}

AnsiString CutTextsMessage(const std::vector<AnsiString>& Cells) {
  AnsiString names;
  for (size_t i = 0; i < std::min(Cells.size(), MostNamedCells); ++i) names += (i == 0 ? "" : ", ") + Cells[i];
  if (Cells.size() > MostNamedCells) names += " and " + std::to_string(Cells.size() - MostNamedCells) + " more";
  return "The texts of cells " + names +
         " are longer than the 32,767 characters a workbook cell holds: the workbook holds their first 32,767 "
         "characters.";
}
