/*
 * Tests the grid's spreadsheet exchange in two parts: first the conversion helpers for range
 * addresses, number formats, formula separators, colours and line widths, then whole workbooks
 * written by ExportToExcelFile and read back by ImportFromExcelFile. Each round-trip test fills a
 * source grid with a helper, exports it into a scratch folder, imports it into a fresh grid and
 * compares values, formats, fonts, borders, merges and pictures. One test builds its sheet through
 * automation of the spreadsheet program instead of the grid's export. Another checks refusals:
 * missing or damaged files, unknown sheets, a stopped export, an absent automation server and a
 * document opener that fails. Several checks require the COM initialisation count to be back at
 * zero afterwards, failures included.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include "ScratchFolder.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/exchange/office/OfficeConversions.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/controls/MessageBox.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/office/ExcelApplication.h"
#include "platform/office/OleAutomation.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/TextEncoding.h"

TEST(OfficeConversions, AddressesFormatsAndSeparators) {
  int c1, r1, c2, r2;
  ParseRangeAddress(u"A1:C9", c1, r1, c2, r2);
  // Columns and rows come out 1-based, so "A1:C9" gives columns 1 to 3 and rows 1 to 9.
  EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({1, 1, 3, 9}));
  // The dollar signs of absolute references make no difference to the result.
  ParseRangeAddress(u"$A$1:$B$2", c1, r1, c2, r2);
  EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({1, 1, 2, 2}));
  // A sheet prefix before "!" is skipped, and a single cell gives the same corner twice.
  ParseRangeAddress(u"Sheet1!B2", c1, r1, c2, r2);
  EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({2, 2, 2, 2}));
  // Whole columns have no row part, whole rows no column part: 0 stands for the missing part.
  ParseRangeAddress(u"A:B", c1, r1, c2, r2);
  EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({1, 0, 2, 0}));
  ParseRangeAddress(u"$C:$C", c1, r1, c2, r2);
  EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({3, 0, 3, 0}));
  ParseRangeAddress(u"1:5", c1, r1, c2, r2);
  EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({0, 1, 0, 5}));
  // Only the exact spelling "General" counts, so the check is case-sensitive.
  EXPECT_TRUE(IsGeneralFormatName(u"General"));
  EXPECT_FALSE(IsGeneralFormatName(u"GENERAL"));
  EXPECT_FALSE(IsGeneralFormatName(u"0.00"));
  EXPECT_FALSE(IsGeneralFormatName(u"@"));
  // The "_)" padding becomes a space and the "[Red]" colour marker of the second section is
  // dropped.
  EXPECT_EQ(ExcelNumberFormatToGrid(u"#,##0.00_);[Red](#,##0.00)", u"", 0), u"#,##0.00 ;(#,##0.00)");
  // With a "* " fill, the shown text "   12" of the value 12 supplies the padding: its three
  // leading spaces replace the "* ".
  EXPECT_EQ(ExcelNumberFormatToGrid(u"* #,##0", u"   12", 12), u"   #,##0");
  // When the shown text doesn't match the value, the fill marker is kept as it stands.
  EXPECT_EQ(ExcelNumberFormatToGrid(u"* #,##0", u"nothing like it", 12), u"* #,##0");
  // The separators are global settings, so they are saved here and restored further down for the
  // tests that follow.
  char list = FormatSettings.ListSeparator, decimal = FormatSettings.DecimalSeparator;
  FormatSettings.ListSeparator = ';';
  FormatSettings.DecimalSeparator = ',';
  WideString f = u"SUM(A1,\"a,b\",2.5)";
  // The argument commas and the decimal point turn local, while the comma inside the quoted string
  // stays as it is.
  FormulaSeparatorsToLocal(f);
  EXPECT_EQ(f, u"SUM(A1;\"a,b\";2,5)");
  WideString g = u"SUM(A1;\"x;y\";2,5)";
  FormulaSeparatorsToInvariant(g);
  EXPECT_EQ(g, u"SUM(A1,\"x;y\",2.5)");
  FormatSettings.ListSeparator = list;
  FormatSettings.DecimalSeparator = decimal;
  // A colour with no matching entry gives index 0.
  EXPECT_EQ(ColorToWordColorIndex(0x123456), 0);
  EXPECT_EQ(ColorToWordColorIndex(0x0000FF), 6);
  // Widths come out in eighths of a point, so 0.75 gives 6. A width between steps goes up to the
  // next one: 0.76 gives 8 and 5.0 gives 48 rather than 40.
  EXPECT_EQ(PointsToWordLineWidth(0.75f), 6);
  EXPECT_EQ(PointsToWordLineWidth(0.76f), 8);
  EXPECT_EQ(PointsToWordLineWidth(4.5f), 36);
  EXPECT_EQ(PointsToWordLineWidth(5.0f), 48);
  // With no device given, one pixel is 0.75 points, which is 72 / 96.
  EXPECT_FLOAT_EQ(PixelsToPointsX(nullptr, 1), 0.75f);
  // 37.5 points at 96 pixels per inch is 37.5 * 96 / 72 = 50 pixels.
  EXPECT_EQ(PointsToPixels(37.5, 96), 50);
}

namespace {
// Builds a 4 by 5 grid with one fixed row, whose cells hold each kind of content the round trip
// checks: plain text, number-like text, numbers with and without a format, a CR LF text, a
// boolean, a hint, a bold coloured font, a background colour, an alignment, a column width and a
// merge.
void FillGrid(TTabrix& Grid) {
  Grid.SetColCount(4);
  Grid.SetRowCount(5);
  Grid.SetFixedRows(1);
  Grid.SetFixedCols(0);
  Grid.GetCells(0, 0)->SetValue(Variant(WideString(u"Name")));
  Grid.GetCells(1, 0)->SetValue(Variant(WideString(u"12")));  // text that looks like a number
  Grid.GetCells(0, 1)->SetValue(Variant(2.5));
  Grid.GetCells(1, 1)->SetValue(Variant(1234.5));
  Grid.GetCells(1, 1)->SetFormat(u"#,##0.00");
  Grid.GetCells(2, 1)->SetValue(Variant(WideString(u"a\r\nb")));
  Grid.GetCells(0, 2)->SetValue(Variant(true));
  Grid.GetCells(3, 1)->SetHint("note");
  TFont* font = Grid.GetCells(0, 1)->GetFont();
  font->SetStyle(TFontStyles().Include(fsBold));
  font->SetColor(0x0000FF);
  Grid.GetCells(0, 3)->SetColor(0x00FF00);
  Grid.GetCells(1, 3)->SetHorizontalAlignment(haRight);
  Grid.SetColWidths(2, 120);
  Grid.DoMergeAbsolute(2, 3, 4, 3);
  Grid.GetCells(2, 3)->SetValue(Variant(WideString(u"merged")));
}
}  // namespace

TEST(TabrixExcel, ExportThenImportKeepsTheSheet) {
  TScratchFolder folder;
  TTabrix source(nullptr);
  FillGrid(source);
  std::vector<int> steps;
  // Each step is packed as Done * 1000000 + Total so that one int keeps both; the division and the
  // remainder below unpack them.
  source.OnExportProgress = [&](TObject*, int Done, int Total, bool&) { steps.push_back(Done * 1000000 + Total); };
  const std::string file = folder.File("grid.xlsx");
  ASSERT_TRUE(source.ExportToExcelFile(file, 0));
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back() / 1000000, steps.back() % 1000000);  // the last step is the total
  // The export must leave COM initialisation balanced.
  EXPECT_EQ(CoInitializeCount(), 0);

  TTabrix target(nullptr);
  int importSteps = 0;
  target.OnImportProgress = [&](TObject*, int, int, bool&) { ++importSteps; };
  ASSERT_TRUE(target.ImportFromExcelFile(file, Variant::Null(), false));
  // There is one import step for each of the 4 by 5 cells, plus three more.
  EXPECT_EQ(importSteps, 4 * 5 + 3);
  EXPECT_EQ(target.GetColCount(), 4);
  EXPECT_EQ(target.GetRowCount(), 5);
  EXPECT_EQ(target.GetFixedRows(), 1);
  EXPECT_EQ(target.ReadCell(0, 0)->GetValue().AsWideString(), u"Name");
  // The text "12" must stay a string and not turn into a number.
  EXPECT_EQ(target.ReadCell(1, 0)->GetValue().Type(), varOleStr);
  EXPECT_EQ(target.ReadCell(1, 0)->GetValue().AsWideString(), u"12");
  EXPECT_DOUBLE_EQ(target.ReadCell(0, 1)->GetValue().AsDouble(), 2.5);
  EXPECT_DOUBLE_EQ(target.ReadCell(1, 1)->GetValue().AsDouble(), 1234.5);
  EXPECT_EQ(target.ReadCell(1, 1)->GetFormat(), u"#,##0.00");
  // The CR LF break comes back as a bare LF.
  EXPECT_EQ(target.ReadCell(2, 1)->GetValue().AsWideString(), u"a\nb");
  EXPECT_EQ(target.ReadCell(0, 2)->GetValue().Type(), varBoolean);
  EXPECT_EQ(target.ReadCell(3, 1)->GetHint(), "note");
  EXPECT_TRUE(target.ReadCell(0, 1)->CalcFont()->GetStyle().Contains(fsBold));
  EXPECT_EQ(target.ReadCell(0, 1)->CalcFont()->GetColor(), 0x0000FF);
  EXPECT_EQ(target.ReadCell(0, 3)->GetColor(), 0x00FF00);
  EXPECT_EQ(target.ReadCell(1, 3)->GetHorizontalAlignment(), haRight);
  // The width goes through unit conversions, so one pixel of rounding is allowed.
  EXPECT_NEAR(target.GetColWidths(2), 120, 1);
  // Column 3 of row 3 lies inside the merge, so reading it gives the merged cell anchored at
  // column 2, with one added column and the anchor's value.
  TTabrixCell* merged = target.ReadCell(3, 3);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetAbsoluteCol(), 2);
  EXPECT_EQ(merged->GetAddCols(), 1);
  EXPECT_EQ(merged->GetValue().AsWideString(), u"merged");
}

TEST(TabrixExcel, FormulasComeBackAndAreRecalculated) {
  TScratchFolder folder;
  TTabrix source(nullptr);
  source.SetColCount(3);
  source.SetRowCount(3);
  source.GetCells(0, 0)->SetValue(Variant(2.0));
  source.GetCells(1, 0)->WriteFFormula(u"A1*3");
  const std::string file = folder.File("formula.xlsx");
  ASSERT_TRUE(source.ExportToExcelFile(file, 51));
  TTabrix target(nullptr);
  // Sheet index 1 picks the first sheet, since index 0 names none.
  ASSERT_TRUE(target.ImportFromExcelFile(file, Variant(1), false));
  EXPECT_EQ(target.ReadCell(1, 0)->ReadFFormula(), u"A1*3");
  // Importing a formula turns spreadsheet mode on, and the value is recalculated: A1 is 2, so A1*3
  // gives 6.
  EXPECT_TRUE(target.GetSpreadsheetEnabled());
  EXPECT_DOUBLE_EQ(target.ReadCell(1, 0)->GetValue().AsDouble(), 6);
}

// In a sheet without formulas a text that starts with "=" is read as the formula it spells, as
// the sheet's program gives it as the cell's formula; a text-formatted cell keeps it as text.
TEST(TabrixExcel, TextsThatSpellFormulasInASheetWithoutFormulas) {
  struct TCase {
    const char16_t* Format;
    const char16_t* Formula;
    Variant Value;
  };
  // Under "General", "=1+2" is read as a formula with the value 3. Under the text format "@", the
  // text is kept and there is no formula.
  const TCase cases[] = {{u"General", u"1+2", Variant(3.0)}, {u"@", u"", Variant(WideString(u"=1+2"))}};
  for (const TCase& c : cases) {
    TScratchFolder folder;
    const std::string file = folder.File("texts.xlsx");
    // The workbook is written by the spreadsheet program through automation, not by the grid's
    // export.
    auto excel = std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
    TExcelWorksheet* sheet = excel->Workbooks().Add()->ActiveSheet();
    sheet->Cells(1, 1).SetNumberFormat(c.Format);
    // The leading apostrophe makes the program store the cell as text rather than evaluate it.
    sheet->Cells(1, 1).SetValue(Variant(WideString(u"'=1+2")));
    // A plain number beside it checks that the other cells import normally.
    sheet->Cells(1, 2).SetValue(Variant(5.0));
    excel->ActiveWorkbook()->SaveAs(file);
    excel->Quit();
    TTabrix grid(nullptr);
    ASSERT_TRUE(grid.ImportFromExcelFile(file, Variant::Null(), false));
    // The format name is printed with any failure, so the two cases can be told apart.
    EXPECT_EQ(grid.ReadCell(0, 0)->ReadFFormula(), c.Formula) << WideToAnsi(c.Format);
    EXPECT_TRUE(VarSameRepresentation(grid.ReadCell(0, 0)->GetValue(), c.Value)) << WideToAnsi(c.Format);
    EXPECT_DOUBLE_EQ(grid.ReadCell(1, 0)->GetValue().AsDouble(), 5);
  }
}

TEST(TabrixExcel, RefusalsAndStops) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(2);
  grid.SetRowCount(2);
  grid.GetCells(0, 0)->SetValue(Variant(WideString(u"kept")));
  EXPECT_FALSE(grid.ImportFromExcelFile(folder.File("missing.xlsx"), Variant::Null(), false));
  const std::string junk = folder.Write("junk.xlsx", "PK but not really");
  // A file that begins like a ZIP archive but is not one is refused.
  EXPECT_FALSE(grid.ImportFromExcelFile(junk, Variant::Null(), false));
  // Both failed imports still leave COM released.
  EXPECT_EQ(CoInitializeCount(), 0);
  const std::string file = folder.File("ok.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  // Unassigned converts to sheet index 0, which names no sheet.
  EXPECT_FALSE(grid.ImportFromExcelFile(file, Variant(), false));
  // A sheet name that the workbook doesn't hold is refused.
  EXPECT_FALSE(grid.ImportFromExcelFile(file, Variant(WideString(u"NoSuchSheet")), false));
  // Setting Stop in the progress handler aborts the export, and no partial file is left behind.
  grid.OnExportProgress = [](TObject*, int, int, bool& Stop) { Stop = true; };
  EXPECT_FALSE(grid.ExportToExcelFile(folder.File("stopped.xlsx"), 0));
  EXPECT_FALSE(std::filesystem::exists(folder.File("stopped.xlsx")));
  grid.OnExportProgress = nullptr;
  AnsiString message;
  // The hook takes the message box text instead of showing a box, and answers 1.
  MessageBoxHook = [&](const AnsiString& Text, const AnsiString&, uint32_t) {
    message = Text;
    return 1;
  };
  // Marks the automation server as absent, so creating it fails.
  SetOleServerAvailable("Excel.Application", false);
  EXPECT_FALSE(grid.ExportToExcelFile(folder.File("absent.xlsx"), 0));
  // The export fails without any message.
  EXPECT_EQ(message, "");
  // An import that cannot start the spreadsheet program says why.
  EXPECT_FALSE(grid.ImportFromExcelFile(file, Variant::Null(), false));
  EXPECT_EQ(message, "Invalid class string");
  SetOleServerAvailable("Excel.Application", true);
  // Showing saves the workbook and opens it with the desktop's program.
  AnsiString shown;
  SetDocumentOpener([&](const AnsiString& Name) {
    shown = Name;
    return true;
  });
  // With the opener accepting, the export succeeds and the file it named stays on disk, so the
  // test removes it itself.
  EXPECT_TRUE(grid.ExportToExcel());
  EXPECT_FALSE(shown.empty());
  EXPECT_TRUE(std::filesystem::exists(shown));
  std::filesystem::remove(shown);
  // When no program takes it, the user is told, the export fails and the file goes again.
  message.clear();
  shown.clear();
  SetDocumentOpener([&](const AnsiString& Name) {
    shown = Name;
    return false;
  });
  EXPECT_FALSE(grid.ExportToExcel());
  EXPECT_FALSE(shown.empty());
  EXPECT_FALSE(std::filesystem::exists(shown));
  // The message shown to the user names the file.
  EXPECT_NE(message.find(shown), AnsiString::npos);
  SetDocumentOpener(nullptr);
  MessageBoxHook = nullptr;
  EXPECT_EQ(CoInitializeCount(), 0);
}

namespace {
// Thin grid lines on, so that every cell's edges exist in the sheet and take colours.
void BorderedGrid(TTabrix& Grid) {
  Grid.SetColCount(3);
  Grid.SetRowCount(3);
  Grid.SetFixedRows(0);
  Grid.SetFixedCols(0);
  // Cell (0, 0) gets one width and one colour on all sides.
  TTabrixCellOuterBorder* frame = Grid.GetCells(0, 0)->GetOuterBorder();
  frame->SetColor(0x0000FF);
  frame->SetWidth(2);
  // Cell (1, 1) sets only its left and right sides, each with its own width and colour.
  TTabrixCellOuterBorder* sides = Grid.GetCells(1, 1)->GetOuterBorder();
  sides->SetWidthLeft(1);
  sides->SetColorLeft(0xFF0000);
  sides->SetWidthRight(3);
  sides->SetColorRight(0x00FF00);
}
}  // namespace

TEST(TabrixExcel, OuterBordersComeBackWhenAskedFor) {
  TScratchFolder folder;
  TTabrix source(nullptr);
  BorderedGrid(source);
  const std::string file = folder.File("borders.xlsx");
  ASSERT_TRUE(source.ExportToExcelFile(file, 0));

  TTabrix plain(nullptr);
  ASSERT_TRUE(plain.ImportFromExcelFile(file, Variant::Null(), false));
  // Without the border flag, no cell gets an outer border object.
  EXPECT_EQ(plain.ReadCell(0, 0)->ReadFOuterBorder(), nullptr);
  EXPECT_EQ(plain.ReadCell(1, 1)->ReadFOuterBorder(), nullptr);

  TTabrix target(nullptr);
  // The last argument asks for the outer borders.
  ASSERT_TRUE(target.ImportFromExcelFile(file, Variant::Null(), true));
  // One colour and width all round comes back as one frame.
  TTabrixCellOuterBorder* frame = target.ReadCell(0, 0)->ReadFOuterBorder();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetWidth(), 2);
  EXPECT_EQ(frame->GetColor(), 0x0000FF);
  // Sides of their own keep their widths and colours, and colour the corners at their ends.
  TTabrixCellOuterBorder* sides = target.ReadCell(1, 1)->ReadFOuterBorder();
  ASSERT_NE(sides, nullptr);
  EXPECT_EQ(sides->GetWidthLeft(), 1);
  EXPECT_EQ(sides->GetColorLeft(), 0xFF0000);
  EXPECT_EQ(sides->GetColorTopRight(), 0x00FF00);  // the right line came after the top one
  EXPECT_EQ(sides->GetWidthRight(), 3);
  EXPECT_EQ(sides->GetColorRight(), 0x00FF00);
  EXPECT_EQ(sides->GetColorBottomRight(), 0x00FF00);
  EXPECT_EQ(sides->GetColorBottomLeft(), sides->GetColorBottom());  // the bottom line came last
}

namespace {
void PictureGrid(TTabrix& Grid) {
  Grid.SetColCount(3);
  Grid.SetRowCount(3);
  Grid.SetFixedRows(0);
  Grid.SetFixedCols(0);
  // A 20 by 10 bitmap, placed centred in cell (1, 1).
  TBitmap bitmap;
  bitmap.SetSize(20, 10);
  TTabrixCell* cell = Grid.GetCells(1, 1);
  cell->GetPicture()->SetGraphic(&bitmap);
  cell->SetGraphicAlignment(taCenter);
}
}  // namespace

TEST(TabrixExcel, PicturesLandInTheCellUnderTheirCorner) {
  TScratchFolder folder;
  TTabrix source(nullptr);
  PictureGrid(source);
  const std::string file = folder.File("picture.xlsx");
  ASSERT_TRUE(source.ExportToExcelFile(file, 0));
  TTabrix target(nullptr);
  // Stretching starts off, so the check at the end shows that the import turned it on.
  ASSERT_FALSE(target.GetOptions().Contains(tbxoStretchImages));
  ASSERT_TRUE(target.ImportFromExcelFile(file, Variant::Null(), false));
  TGraphic* graphic = target.ReadCell(1, 1)->GetGraphic();
  ASSERT_NE(graphic, nullptr);
  EXPECT_EQ(graphic->GetWidth(), 20);
  EXPECT_EQ(graphic->GetHeight(), 10);
  // Every other cell must stay without a picture; cells for which ReadCell gives null are skipped.
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) {
      if ((col != 1 || row != 1) && target.ReadCell(col, row)) {
        EXPECT_EQ(target.ReadCell(col, row)->GetGraphic(), nullptr);
      }
    }
  }
  EXPECT_TRUE(target.GetOptions().Contains(tbxoStretchImages));

  // A workbook whose picture part is gone is refused, not half-read.
  int error = 0;
  // Opens the exported workbook with libzip and deletes its image part while the references to it
  // remain.
  zip_t* zip = zip_open(file.c_str(), 0, &error);
  ASSERT_NE(zip, nullptr);
  zip_int64_t media = zip_name_locate(zip, "xl/media/image1.png", 0);
  ASSERT_GE(media, 0);
  zip_delete(zip, static_cast<zip_uint64_t>(media));
  // zip_close writes the change to disk and returns 0 on success.
  ASSERT_EQ(zip_close(zip), 0);
  TTabrix broken(nullptr);
  EXPECT_FALSE(broken.ImportFromExcelFile(file, Variant::Null(), false));
}
