// Writes a workbook as an .xlsx file through libxlsxwriter.
#include <xlsxwriter.h>

#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/office/ExcelApplication.h"
#include "platform/office/ExcelShownText.h"
#include "platform/office/OfficeFile.h"
#include "platform/office/OleError.h"
#include "platform/office/XlsxEscapes.h"
#include "platform/office/XlsxPartCheck.h"
#include "platform/office/XlsxSheetFixes.h"
#include "platform/office/XmlText.h"
#include "platform/system/TextEncoding.h"

namespace {
// Sheet colours are red + 256 x green + 65536 x blue; the file wants 0xRRGGBB, and black must be
// named since 0 means "automatic" there.
lxw_color_t FileColor(int Color) {
  const lxw_color_t rgb = GetRValue(Color) << 16 | GetGValue(Color) << 8 | GetBValue(Color);
  return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

uint8_t BorderStyle(const TExcelBorderLine& Line) {
  if (!Line.Drawn()) return LXW_BORDER_NONE;
  switch (Line.LineStyle) {
    case xl::Dash: return LXW_BORDER_DASHED;
    case xl::Dot: return LXW_BORDER_DOTTED;
    case xl::Double: return LXW_BORDER_DOUBLE;
    default: break;
  }
  switch (Line.Weight) {
    case xl::Hairline: return LXW_BORDER_HAIR;
    case xl::Medium: return LXW_BORDER_MEDIUM;
    case xl::Thick: return LXW_BORDER_THICK;
    default: return LXW_BORDER_THIN;
  }
}

uint8_t HorizontalAlign(int Value) {
  switch (Value) {
    case xl::Left: return LXW_ALIGN_LEFT;
    case xl::Center: return LXW_ALIGN_CENTER;
    case xl::Right: return LXW_ALIGN_RIGHT;
    case xl::Fill: return LXW_ALIGN_FILL;
    case xl::Justify: return LXW_ALIGN_JUSTIFY;
    case xl::CenterAcrossSelection: return LXW_ALIGN_CENTER_ACROSS;
    case xl::Distributed: return LXW_ALIGN_DISTRIBUTED;
    default: return LXW_ALIGN_NONE;
  }
}

uint8_t VerticalAlign(int Value) {
  switch (Value) {
    case xl::Top: return LXW_ALIGN_VERTICAL_TOP;
    case xl::Center: return LXW_ALIGN_VERTICAL_CENTER;
    case xl::Justify: return LXW_ALIGN_VERTICAL_JUSTIFY;
    case xl::Distributed: return LXW_ALIGN_VERTICAL_DISTRIBUTED;
    default: return LXW_ALIGN_VERTICAL_BOTTOM;
  }
}

// A sheet format's hash, from all it holds, so that each cell finds its file format in one probe.
struct TStyleHash {
  size_t operator()(const TExcelStyle& Style) const {
    size_t hash = std::hash<std::string>()(Style.FontName);
    const auto mix = [&hash](size_t Part) { hash = hash * kHashFactor + Part; };
    mix(std::hash<std::u16string>()(Style.NumberFormat));
    mix(std::hash<double>()(Style.FontSize));
    for (int part :
         {Style.FontColor, Style.Underline, Style.FillColor, Style.HorizontalAlignment, Style.VerticalAlignment})
      mix(static_cast<size_t>(part));
    for (bool flag : {Style.Bold, Style.Italic, Style.StrikeThrough, Style.WrapText, Style.ShrinkToFit})
      mix(flag ? 1 : 0);
    for (const TExcelBorderLine& line : Style.Borders)
      for (int part : {line.LineStyle, line.Weight, line.Color}) mix(static_cast<size_t>(part));
    return hash;
  }
  static constexpr size_t kHashFactor = 1000003;
};

// One file format per distinct sheet format, made on first use; the sheet's default format is
// the file's, which needs none. The formats asked for are the records of the workbook written,
// which stay where they are until it is written.
class TFormatCache {
 public:
  explicit TFormatCache(lxw_workbook* ABook) : FBook(ABook), FLast(FFormats.emplace(TExcelStyle(), nullptr).first) {}
  lxw_format* Get(const TExcelStyle& Style) {
    // The sheet's cells share a few format records, each known by its address while the
    // workbook is written: a record is compared whole once.
    auto [byRecord, first] = FByRecord.try_emplace(&Style, nullptr);
    if (!first) return byRecord->second;
    byRecord->second = ByContent(Style);
    return byRecord->second;
  }

 private:
  lxw_format* ByContent(const TExcelStyle& Style) {
    // Cells next to each other are mostly formatted alike: the last format found is tried first.
    if (FLast->first == Style) return FLast->second;
    if (auto known = FFormats.find(Style); known != FFormats.end()) {
      FLast = known;
      return known->second;
    }
    lxw_format* f = workbook_add_format(FBook);
    format_set_font_name(f, Style.FontName.c_str());
    format_set_font_size(f, Style.FontSize);
    if (Style.FontColor != 0) format_set_font_color(f, FileColor(Style.FontColor));
    if (Style.Bold) format_set_bold(f);
    if (Style.Italic) format_set_italic(f);
    if (Style.Underline != xl::None) format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (Style.StrikeThrough) format_set_font_strikeout(f);
    if (Style.FillColor >= 0) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, FileColor(Style.FillColor));
    }
    if (uint8_t h = HorizontalAlign(Style.HorizontalAlignment)) format_set_align(f, h);
    format_set_align(f, VerticalAlign(Style.VerticalAlignment));
    if (Style.WrapText) format_set_text_wrap(f);
    if (Style.ShrinkToFit) format_set_shrink(f);
    format_set_num_format(f, WideToAnsi(Style.NumberFormat).c_str());
    const TExcelBorderLine* b = Style.Borders;
    format_set_left(f, BorderStyle(b[xeLeft]));
    format_set_top(f, BorderStyle(b[xeTop]));
    format_set_bottom(f, BorderStyle(b[xeBottom]));
    format_set_right(f, BorderStyle(b[xeRight]));
    if (b[xeLeft].Drawn()) format_set_left_color(f, FileColor(b[xeLeft].Color));
    if (b[xeTop].Drawn()) format_set_top_color(f, FileColor(b[xeTop].Color));
    if (b[xeBottom].Drawn()) format_set_bottom_color(f, FileColor(b[xeBottom].Color));
    if (b[xeRight].Drawn()) format_set_right_color(f, FileColor(b[xeRight].Color));
    FLast = FFormats.emplace(Style, f).first;
    return f;
  }

  using TFormats = std::unordered_map<TExcelStyle, lxw_format*, TStyleHash>;
  lxw_workbook* FBook;
  TFormats FFormats;
  // The last format found; an insertion that moves the formats gives the new one.
  TFormats::const_iterator FLast;
  std::unordered_map<const TExcelStyle*, lxw_format*> FByRecord;
};

void Check(lxw_error Error) {
  if (Error != LXW_NO_ERROR) RaiseOleError(AnsiString("The workbook cannot be written: ") + lxw_strerror(Error));
}

// A text of a cell or comment as the file holds it: one that looks like the file's escape of a
// character reads back as itself.
std::string WorkbookText(const WideString& Text) { return XmlText(EscapeXlsxEscapeLookalikes(Text)); }

// An error value is written as a formula with the error's text as its result, and made an error
// cell afterwards; a constant's formula only names the error.
void WriteError(lxw_worksheet* Sheet, int Row, int Col, const TExcelCell& Cell, lxw_format* Format,
                TXlsxSheetFixes& Fixes) {
  const std::string text = WideToAnsi(ExcelErrorText(Cell.Value.ErrorCode()));
  const bool constant = Cell.Formula().empty();
  const std::string formula = constant ? text : XmlText(Cell.Formula());
  Check(worksheet_write_formula_str(Sheet, Row, Col, formula.c_str(), Format, text.c_str()));
  Fixes.Cells.push_back({.Row = Row, .Col = Col, .ErrorConstant = constant});
}

// A number the library would write with too few digits gets its exact text afterwards.
void KeepEveryDigit(int Row, int Col, double Number, TXlsxSheetFixes& Fixes) {
  if (TXlsxCellFix fix{.Row = Row, .Col = Col}; XlsxExactNumberText(Number, fix)) Fixes.Cells.push_back(fix);
}

void WriteCell(lxw_worksheet* Sheet, int Row, int Col, const TExcelCell& Cell, lxw_format* Format,
               TXlsxSheetFixes& Fixes) {
  const Variant& v = Cell.Value;
  if (!Cell.Formula().empty()) {
    // The formula's value goes beside it for programs that show it without computing.
    const std::string formula = XmlText(Cell.Formula());
    if (v.Type() == varOleStr || v.Type() == varString)
      Check(worksheet_write_formula_str(Sheet, Row, Col, formula.c_str(), Format, XmlText(v.AsWideString()).c_str()));
    else if (v.Type() == varBoolean)
      Check(worksheet_write_formula_str(Sheet, Row, Col, formula.c_str(), Format, v.AsBoolean() ? "TRUE" : "FALSE"));
    else {
      const double number = VarIsNumeric(v) || v.Type() == varDate ? v.AsDouble() : 0;
      Check(worksheet_write_formula_num(Sheet, Row, Col, formula.c_str(), Format, number));
      KeepEveryDigit(Row, Col, number, Fixes);
    }
  } else if (v.Type() == varOleStr || v.Type() == varString)
    Check(worksheet_write_string(Sheet, Row, Col, WorkbookText(v.AsWideString()).c_str(), Format));
  else if (v.Type() == varBoolean)
    Check(worksheet_write_boolean(Sheet, Row, Col, v.AsBoolean(), Format));
  else if (VarIsEmpty(v) || VarIsNull(v))
    Check(worksheet_write_blank(Sheet, Row, Col, Format));
  else {
    Check(worksheet_write_number(Sheet, Row, Col, v.AsDouble(), Format));
    KeepEveryDigit(Row, Col, v.AsDouble(), Fixes);
  }
}

// Points to the file's pixels at 96 per inch, which its anchors count in.
double PointsToFilePixels(double Points) { return Points * ScreenPixelsPerInch / PointsPerInch; }

// A size or an offset in the whole file pixels the library counts.
int32_t FilePixels(double Points) { return static_cast<int32_t>(std::lround(PointsToFilePixels(Points))); }

// The library moves an anchor on past the columns (rows) that take no room: a picture at the edge
// of such a cell is anchored back at it once the file is written.
void KeepAnchorInCell(const TExcelSheetData& Data, int Index, const TExcelPicture& Picture, TXlsxSheetFixes& Fixes) {
  const bool col = FilePixels(Data.ShownColumnPoints(Picture.Col)) == 0 && FilePixels(Picture.OffsetX) == 0;
  const bool row = FilePixels(Data.ShownRowPoints(Picture.Row)) == 0 && FilePixels(Picture.OffsetY) == 0;
  if (col || row) Fixes.PictureAnchors[Index] = {col ? Picture.Col - 1 : -1, row ? Picture.Row - 1 : -1};
}

// Each picture is anchored at its cell; its scale gives the size in points (the pictures carry 96
// dots per inch or none, so one pixel counts as one file pixel).
void WritePicture(lxw_worksheet* Sheet, const TExcelPicture& Picture) {
  lxw_image_options options{};
  options.x_offset = FilePixels(Picture.OffsetX);
  options.y_offset = FilePixels(Picture.OffsetY);
  options.x_scale = Picture.PixelWidth > 0 ? PointsToFilePixels(Picture.Width) / Picture.PixelWidth : 1;
  options.y_scale = Picture.PixelHeight > 0 ? PointsToFilePixels(Picture.Height) / Picture.PixelHeight : 1;
  options.description = const_cast<char*>("");
  Check(worksheet_insert_image_buffer_opt(Sheet, Picture.Row - 1, Picture.Col - 1,
                                          reinterpret_cast<const unsigned char*>(Picture.Bytes.data()),
                                          Picture.Bytes.size(), &options));
}

void WriteSheet(lxw_worksheet* Sheet, const TExcelSheetData& Data, TFormatCache& Formats, TXlsxSheetFixes& Fixes) {
  if (Data.DefaultRowHeight != xl::StandardRowHeight)
    worksheet_set_default_row(Sheet, Data.DefaultRowHeight, LXW_FALSE);
  for (auto& [Col, Info] : Data.Columns) {
    lxw_row_col_options options{};
    options.hidden = Info.Hidden;
    Check(worksheet_set_column_opt(Sheet, Col - 1, Col - 1, Data.ColumnWidthChars(Col),
                                   Info.HasStyle ? Formats.Get(Info.Style) : nullptr, &options));
  }
  for (auto& [Row, Info] : Data.Rows) {
    lxw_row_col_options options{};
    options.hidden = Info.Hidden;
    Check(worksheet_set_row_opt(Sheet, Row - 1, Data.RowHeightPoints(Row), nullptr, &options));
    // The library writes no height equal to its own default, which need not be the sheet's.
    if (Data.RowHeightPoints(Row) == LXW_DEF_ROW_HEIGHT && Data.DefaultRowHeight != LXW_DEF_ROW_HEIGHT)
      Fixes.RowHeights[Row] = LXW_DEF_ROW_HEIGHT;
  }
  for (const TExcelArea& area : Data.Merges) {
    const TExcelStyle& style = Data.EffectiveStyle(area.Row1, area.Col1);
    Check(worksheet_merge_range(Sheet, area.Row1 - 1, area.Col1 - 1, area.Row2 - 1, area.Col2 - 1, "",
                                Formats.Get(style)));
  }
  for (const auto& [Key, Cell] : Data.Cells) {
    if (Cell.Value.Type() == varError)
      WriteError(Sheet, Key.first - 1, Key.second - 1, Cell, Formats.Get(Cell.Style), Fixes);
    else
      WriteCell(Sheet, Key.first - 1, Key.second - 1, Cell, Formats.Get(Cell.Style), Fixes);
    if (Cell.HasComment())
      Check(worksheet_write_comment(Sheet, Key.first - 1, Key.second - 1, WorkbookText(Cell.Comment()).c_str()));
  }
  for (size_t i = 0; i < Data.Pictures.size(); ++i) {
    WritePicture(Sheet, Data.Pictures[i]);
    KeepAnchorInCell(Data, static_cast<int>(i), Data.Pictures[i], Fixes);
  }
  if (Data.FreezePanes && (Data.SplitRow > 0 || Data.SplitColumn > 0))
    worksheet_freeze_panes(Sheet, Data.SplitRow, Data.SplitColumn);
}

// The workbook written to Path, for the file FileName that failures name.
void WriteWorkbook(const TExcelWorkbook& Book, const AnsiString& Path, const AnsiString& FileName) {
  lxw_workbook* file = workbook_new(Path.c_str());
  if (!file) RaiseOleError("The workbook cannot be written to '" + FileName + "'");
  TFormatCache formats(file);
  std::map<int, TXlsxSheetFixes> fixes;
  try {
    for (int i = 1; i <= Book.SheetsCount(); ++i) {
      TExcelWorksheet* sheet = const_cast<TExcelWorkbook&>(Book).Sheets(Variant(i));
      lxw_worksheet* out = workbook_add_worksheet(file, sheet->GetName().c_str());
      if (!out) RaiseOleError("The sheet name '" + sheet->GetName() + "' is not valid");
      if (sheet == Book.ActiveSheet()) worksheet_activate(out);
      WriteSheet(out, sheet->Data(), formats, fixes[i]);
    }
  } catch (...) {
    workbook_close(file);
    throw;
  }
  lxw_error error = workbook_close(file);
  if (error != LXW_NO_ERROR)
    RaiseOleError("The workbook cannot be written to '" + FileName + "': " + lxw_strerror(error));
  // The parts put right are checked as they are read for it, the others after.
  CheckXlsxParts(Path, FileName, FixXlsxSheets(Path, FileName, fixes));
}
}  // namespace

void WriteXlsxFile(const TExcelWorkbook& Book, const AnsiString& FileName) {
  WriteOfficeFile(FileName, [&](const AnsiString& Path) { WriteWorkbook(Book, Path, FileName); });
}
