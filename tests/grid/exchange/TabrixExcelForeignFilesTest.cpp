// Workbooks written by other programs (tests/data/excel/make_files.py says how each was made).
#include <gtest/gtest.h>

#include <tuple>

#include "ScratchFolder.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "grid/model/TabrixValues.h"
#include "platform/controls/MessageBox.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/grids/CustomGrid.h"
#include "platform/office/ExcelApplication.h"
#include "platform/system/DateTime.h"
#include "platform/system/ScopeGuards.h"
#include "platform/system/TextEncoding.h"
#include "support/CsvTexts.h"

namespace {
std::string DataFile(const std::string& Name) { return std::string(KP_TEST_DATA) + "/excel/" + Name; }

// The texts LibreOffice shows for the cells of one of its workbooks, row by row.
std::vector<std::vector<std::string>> ShownTexts(const std::string& Name) {
  return ReadCsvTexts(DataFile("libreoffice-" + Name + ".csv"));
}

std::string Text(TTabrix& Grid, int Col, int Row) {
  TTabrixCell* cell = Grid.ReadCell(Col, Row);
  return cell ? WideToAnsi(cell->GetPlainText()) : std::string();
}

// Every cell of the grid against the texts the spreadsheet program showed; Skip names cells
// (column, row from 0) checked apart.
void ExpectShownTexts(TTabrix& Grid, const std::vector<std::vector<std::string>>& Rows,
                      const std::vector<std::pair<int, int>>& Skip = {}) {
  ASSERT_FALSE(Rows.empty());
  for (int r = 0; r < static_cast<int>(Rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(Rows[r].size()); ++c) {
      if (std::find(Skip.begin(), Skip.end(), std::make_pair(c, r)) != Skip.end()) continue;
      TTabrixCell* cell = Grid.ReadCell(c, r);
      EXPECT_EQ(Text(Grid, c, r), Rows[r][c])
          << "column " << c << ", row " << r << ", format " << (cell ? WideToAnsi(cell->GetFormat()) : "");
    }
}

uint32_t ErrorCode(TTabrix& Grid, int Col, int Row) {
  uint32_t code = 0;
  return VarIsError(Grid.ReadCell(Col, Row)->GetValue(), code) ? code : 0;
}

class TForeignWorkbook : public testing::TestWithParam<const char*> {};
}  // namespace

TEST_P(TForeignWorkbook, ImportsFormulasErrorsHiddenPartsAndFormats) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile(GetParam()), Variant::Null(), false));
  // Column C and row 2 are hidden; shown again they take the room the sheet gives them.
  ASSERT_EQ(grid.GetColCount(), 4);
  ASSERT_EQ(grid.GetRowCount(), 2);
  ASSERT_EQ(grid.GetHiddenColCount(), 1);
  ASSERT_EQ(grid.GetHiddenRowCount(), 1);
  ASSERT_NE(grid.ShowHiddenColumn(0), -1);
  ASSERT_NE(grid.ShowHiddenRow(0), -1);
  EXPECT_GT(grid.GetColWidths(2), 0);
  EXPECT_EQ(grid.GetRowHeights(1), grid.GetRowHeights(0));
  // Formulas come in as formulas and are computed after the import, cached values or not.
  EXPECT_TRUE(grid.GetSpreadsheetEnabled());
  EXPECT_EQ(grid.ReadCell(1, 0)->ReadFFormula(), u"A1*2");
  EXPECT_EQ(grid.ReadCell(1, 1)->ReadFFormula(), u"SUM(A1:A2)");
  EXPECT_EQ(grid.ReadCell(1, 2)->ReadFFormula(), u"B1+B2");
  EXPECT_DOUBLE_EQ(grid.ReadCell(1, 0)->GetValue().AsDouble(), 4);
  EXPECT_DOUBLE_EQ(grid.ReadCell(1, 1)->GetValue().AsDouble(), 5);
  EXPECT_DOUBLE_EQ(grid.ReadCell(1, 2)->GetValue().AsDouble(), 9);
  // Error cells hold the error values.
  EXPECT_EQ(ErrorCode(grid, 2, 0), kErrorNA);
  EXPECT_EQ(ErrorCode(grid, 2, 1), kErrorDiv0);
  EXPECT_EQ(grid.ReadCell(2, 0)->GetPlainText(), u"#N/A");
  // Literal characters of number formats show without their escapes.
  EXPECT_EQ(grid.ReadCell(3, 0)->GetPlainText(), u"2024-03-05 14:30:00");
  EXPECT_EQ(grid.ReadCell(3, 1)->GetPlainText(), u"12.50 kg");
}

INSTANTIATE_TEST_SUITE_P(TabrixExcel, TForeignWorkbook,
                         testing::Values("openpyxl-sheet.xlsx", "libreoffice-sheet.xlsx", "libreoffice-sheet.ods"));

TEST(TabrixExcel, SizesBeyondTheSheetsLimitsAreClamped) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile("openpyxl-huge-sizes.xlsx"), Variant::Null(), false));
  // The widest column and the tallest row a sheet can have: 255 characters and 409.5 points.
  EXPECT_EQ(grid.GetColWidths(0), 1936);
  EXPECT_EQ(grid.GetRowHeights(1), 546);
  EXPECT_EQ(grid.ReadCell(1, 1)->GetValue().AsWideString(), u"tall");
}

TEST(TabrixExcel, LocaleTagsAndTextSectionsOfFormatsShowAsTheSheetShowsThem) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile("openpyxl-date-formats.xlsx"), Variant::Null(), false));
  ASSERT_EQ(grid.GetRowCount(), 4);
  EXPECT_EQ(grid.ReadCell(0, 0)->GetPlainText(), u"5-Mar-24");
  EXPECT_EQ(grid.ReadCell(0, 1)->GetPlainText(), u"3/5/2024");
  EXPECT_EQ(grid.ReadCell(0, 2)->GetPlainText(), u"2:30 PM");
  EXPECT_EQ(grid.ReadCell(0, 3)->GetPlainText(), u"1,234.50 \u20ac");
  // The dates stay dates.
  EXPECT_EQ(grid.ReadCell(0, 1)->GetValue().Type(), varDate);
}

TEST(TabrixExcel, FilledDownFormulasAreEachCellsOwnAndOtherSheetsKeepTheirValues) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile("libreoffice-shared-formulas.xlsx"), Variant::Null(), false));
  // E2:G6 were filled down from row 2: each cell has the first row's formula moved by its
  // distance, "$" parts kept.
  const struct {
    int Col, Row;
    const char16_t* Formula;
    double Value;
  } filled[] = {{4, 1, u"C2*D2", 79},       {4, 2, u"C3*D3", 21.25}, {4, 5, u"C6*D6", 46.5}, {5, 1, u"E2*$I$1", 15.8},
                {5, 3, u"E4*$I$1", 11.994}, {6, 2, u"E3+F3", 25.5},  {6, 5, u"E6+F6", 55.8}};
  for (const auto& f : filled) {
    EXPECT_EQ(grid.ReadCell(f.Col, f.Row)->ReadFFormula(), f.Formula) << f.Col << " " << f.Row;
    EXPECT_NEAR(grid.ReadCell(f.Col, f.Row)->GetValue().AsDouble(), f.Value, 1e-9) << f.Col << " " << f.Row;
  }
  // A changed quantity changes its row's totals.
  grid.GetCells(2, 2)->SetValue(Variant(10));
  grid.Recalculate(nullptr);
  EXPECT_DOUBLE_EQ(grid.ReadCell(6, 2)->GetValue().AsDouble(), 51);
  // Array formulas keep formula and value in their first cell; one that multiplies ranges, which
  // the grid cannot, keeps the value the sheet showed instead of an error.
  EXPECT_EQ(grid.ReadCell(4, 9)->ReadFFormula(), u"MAX(G2:G6)");
  EXPECT_DOUBLE_EQ(grid.ReadCell(4, 9)->GetValue().AsDouble(), 94.8);
  EXPECT_EQ(grid.ReadCell(4, 7)->ReadFFormula(), u"");
  EXPECT_DOUBLE_EQ(grid.ReadCell(4, 7)->GetValue().AsDouble(), 254.72);
  // A formula that reads that value works with it.
  EXPECT_EQ(grid.ReadCell(5, 7)->ReadFFormula(), u"E8/5");
  EXPECT_DOUBLE_EQ(grid.ReadCell(5, 7)->GetValue().AsDouble(), 50.944);
  // A cell that reads another sheet shows what the workbook showed, not an error.
  EXPECT_EQ(grid.ReadCell(4, 8)->GetPlainText(), u"$78.97");
  EXPECT_FALSE(grid.ReadCell(4, 8)->ReadFError());
}

// Finish times as a race program keeps them, in a workbook openpyxl wrote (formulas without
// values) and in LibreOffice's copy of it.
class TFinishTimes : public testing::TestWithParam<const char*> {};

TEST_P(TFinishTimes, ShowWhatTheSpreadsheetProgramShows) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile(GetParam()), Variant::Null(), false));
  ExpectShownTexts(grid, ShownTexts("finish-times"));
  // A time of day keeps its value: 25 minutes 31 seconds are 25.52 minutes, not a day more.
  EXPECT_NEAR(grid.ReadCell(1, 1)->GetValue().AsDouble(), (25 * 60 + 31) / 86400.0, 1e-12);
  EXPECT_NEAR(grid.ReadCell(5, 1)->GetValue().AsDouble(), 25.5166666666667, 1e-9);
}

TEST_P(TFinishTimes, RoundTripThroughAnExportedWorkbook) {
  TScratchFolder folder;
  TTabrix first(nullptr);
  ASSERT_TRUE(first.ImportFromExcelFile(DataFile(GetParam()), Variant::Null(), false));
  const std::string file = folder.File("times.xlsx");
  ASSERT_TRUE(first.ExportToExcelFile(file, 0));
  TTabrix again(nullptr);
  ASSERT_TRUE(again.ImportFromExcelFile(file, Variant::Null(), false));
  const auto rows = ShownTexts("finish-times");
  ExpectShownTexts(again, rows);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      const Variant before = first.ReadCell(c, r)->GetValue(), after = again.ReadCell(c, r)->GetValue();
      EXPECT_EQ(after.Type(), before.Type()) << c << " " << r;
      if (VarIsNumeric(before) || before.Type() == varDate)
        EXPECT_NEAR(after.AsDouble(), before.AsDouble(), 1e-12) << c << " " << r;
    }
  // The exported workbook shows the same texts to a spreadsheet program.
  auto excel = std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
  TExcelWorksheet* sheet = excel->Workbooks().Open(file)->ActiveSheet();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
      EXPECT_EQ(WideToAnsi(sheet->Cells(r + 1, c + 1).GetText()), rows[r][c])
          << "column " << c << ", row " << r << ", format "
          << WideToAnsi(sheet->Cells(r + 1, c + 1).GetNumberFormat().AsWideString());
}

INSTANTIATE_TEST_SUITE_P(TabrixExcel, TFinishTimes,
                         testing::Values("openpyxl-finish-times.xlsx", "libreoffice-finish-times.xlsx"));

class TNumberFormats : public testing::TestWithParam<const char*> {};

TEST_P(TNumberFormats, ShowTheSheetsTextOrTheirValue) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile(GetParam()), Variant::Null(), false));
  // Fractions (rows 3 and 10) have no equal among the grid's formats: those cells keep no format
  // and show their value.
  const std::vector<std::pair<int, int>> fractions{{0, 2}, {0, 9}};
  ExpectShownTexts(grid, ShownTexts("number-formats"), fractions);
  for (auto [col, row] : fractions) {
    TTabrixCell* cell = grid.ReadCell(col, row);
    EXPECT_EQ(cell->GetFormat(), u"");
    EXPECT_EQ(cell->GetPlainText(), cell->GetValue().AsWideString());
  }
}

INSTANTIATE_TEST_SUITE_P(TabrixExcel, TNumberFormats,
                         testing::Values("openpyxl-number-formats.xlsx", "libreoffice-number-formats.xlsx"));

TEST(TabrixExcel, ThemeTintAndPaletteColoursComeAsTheSpreadsheetProgramShowsThem) {
  // LibreOffice's copy holds every colour as red, green and blue.
  TTabrix resolved(nullptr);
  ASSERT_TRUE(resolved.ImportFromExcelFile(DataFile("libreoffice-theme-colours.xlsx"), Variant::Null(), false));
  for (const char* name : {"openpyxl-theme-colours.xlsx", "openpyxl-no-theme.xlsx"}) {
    TTabrix grid(nullptr);
    ASSERT_TRUE(grid.ImportFromExcelFile(DataFile(name), Variant::Null(), false));
    for (int row = 0; row < 5; ++row) {
      EXPECT_EQ(grid.ReadCell(0, row)->GetColor(), resolved.ReadCell(0, row)->GetColor()) << name << " " << row;
      EXPECT_EQ(grid.ReadCell(0, row)->CalcFont()->GetColor(), resolved.ReadCell(0, row)->CalcFont()->GetColor())
          << name << " " << row;
    }
  }
  // Black text stays readable on the accent fill; the tinted white is grey, the palette's red red.
  EXPECT_NE(resolved.ReadCell(0, 0)->GetColor(), clBlack);
  EXPECT_NE(resolved.ReadCell(0, 1)->GetColor(), clWhite);
  EXPECT_EQ(resolved.ReadCell(0, 2)->CalcFont()->GetColor(), clRed);
}

class TSheetLayout : public testing::TestWithParam<const char*> {};

TEST_P(TSheetLayout, HiddenPartsWrapAndTruthValuesComeAsTheSheetHasThem) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile(GetParam()), Variant::Null(), false));
  // Column B and row 3 are hidden, not zero-sized: shown again they have the sheet's sizes, 20
  // characters and 30 points.
  ASSERT_EQ(grid.GetHiddenColCount(), 1);
  ASSERT_EQ(grid.GetHiddenRowCount(), 1);
  EXPECT_EQ(Text(grid, 1, 0), "TRUE");
  EXPECT_EQ(Text(grid, 0, 2), "after the hidden row");
  ASSERT_NE(grid.ShowHiddenColumn(0), -1);
  ASSERT_NE(grid.ShowHiddenRow(0), -1);
  EXPECT_EQ(Text(grid, 1, 0), "hidden column");
  EXPECT_EQ(Text(grid, 0, 2), "hidden row");
  EXPECT_NEAR(grid.GetColWidths(1), 145, 2);
  EXPECT_EQ(grid.GetRowHeights(2), 40);
  // The wrapped cell wraps; the others do not.
  EXPECT_TRUE(grid.ReadCell(0, 0)->GetWordWrap());
  EXPECT_FALSE(grid.ReadCell(3, 0)->GetWordWrap());
  // Truth values are values, not formulas.
  for (int row : {0, 1}) {
    TTabrixCell* cell = grid.ReadCell(2, row);
    EXPECT_EQ(cell->ReadFFormula(), u"") << row;
    EXPECT_EQ(cell->GetValue().Type(), varBoolean) << row;
    EXPECT_EQ(cell->GetValue().AsBoolean(), row == 0);
  }
}

INSTANTIATE_TEST_SUITE_P(TabrixExcel, TSheetLayout, testing::Values("openpyxl-layout.xlsx", "libreoffice-layout.xlsx"));

TEST(TabrixExcel, RunsOfBlanksBetweenFormattedRunsAreKept) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile("libreoffice-blank-runs.xlsx"), Variant::Null(), false));
  EXPECT_EQ(grid.ReadCell(0, 0)->GetValue().AsWideString(), u"Spring 10K");
  EXPECT_EQ(grid.ReadCell(0, 1)->GetValue().AsWideString(), u"Jos\u00e9 M\u00fcller");
  EXPECT_EQ(grid.ReadCell(0, 2)->GetValue().AsWideString(), u"   ");
}

// Dates of a workbook that counts from 1904 (openpyxl's and LibreOffice's copy) and dates kept as
// ISO text.
class TDateSystems : public testing::TestWithParam<const char*> {};

TEST_P(TDateSystems, DatesComeOnTheirOwnDay) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile(GetParam()), Variant::Null(), false));
  EXPECT_EQ(grid.ReadCell(0, 0)->GetValue().Type(), varDate);
  const double april21 = EncodeDate(2024, 4, 21);
  const double half = 0.5 / 86400;
  const bool timeFirst = std::string(GetParam()).find("iso") != std::string::npos;
  EXPECT_NEAR(grid.ReadCell(0, timeFirst ? 1 : 0)->GetValue().AsDouble(), april21, half);
  EXPECT_NEAR(grid.ReadCell(0, timeFirst ? 0 : 1)->GetValue().AsDouble(), april21 + 9.5 / 24, half);
}

INSTANTIATE_TEST_SUITE_P(TabrixExcel, TDateSystems,
                         testing::Values("openpyxl-1904-dates.xlsx", "libreoffice-1904-dates.xlsx",
                                         "openpyxl-iso-dates.xlsx"));

class TSheetPictures : public testing::TestWithParam<const char*> {};

TEST_P(TSheetPictures, KeepTheirCellsBehindHiddenColumnsAndRows) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile(GetParam()), Variant::Null(), false));
  // Column B and rows 3 and 4 are hidden; shown again, the logos are in C6 and E2.
  ASSERT_NE(grid.ShowHiddenColumn(0), -1);
  while (grid.GetHiddenRowCount() > 0) ASSERT_NE(grid.ShowHiddenRow(0), -1);
  for (int col = 0; col < grid.GetColCount(); ++col)
    for (int row = 0; row < grid.GetRowCount(); ++row) {
      TTabrixCell* cell = grid.ReadCell(col, row);
      const bool logo = (col == 2 && row == 5) || (col == 4 && row == 1);
      EXPECT_EQ(cell && cell->ReadFPicture() && cell->ReadFPicture()->GetGraphic(), logo) << col << " " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(TabrixExcel, TSheetPictures,
                         testing::Values("openpyxl-pictures.xlsx", "libreoffice-pictures.xlsx"));

TEST(TabrixExcel, AnOlderBinaryWorkbookGivesItsValuesWithoutItsFormulas) {
  // The .xls reader gives values, texts and dates; cells a formula computed arrive empty.
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile("libreoffice-sheet.xls"), Variant::Null(), false));
  EXPECT_DOUBLE_EQ(grid.ReadCell(0, 0)->GetValue().AsDouble(), 2);
  EXPECT_DOUBLE_EQ(grid.ReadCell(0, 1)->GetValue().AsDouble(), 3);
  EXPECT_EQ(grid.ReadCell(3, 0)->GetValue().Type(), varDate);
  EXPECT_DOUBLE_EQ(grid.ReadCell(3, 0)->GetValue().AsDouble(), EncodeDate(2024, 3, 5) + 14.5 / 24);
  EXPECT_DOUBLE_EQ(grid.ReadCell(3, 1)->GetValue().AsDouble(), 12.5);
  EXPECT_EQ(grid.ReadCell(4, 0)->GetValue().AsWideString(), u"right of the hidden");
  EXPECT_EQ(Text(grid, 1, 0), "");
}

TEST(TabrixExcel, ASheetTooLargeToReadLeavesTheGridAsItWas) {
  // A1 and Z200000: more positions than the reader walks.
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(4);
  grid.GetCells(1, 2)->SetValue(Variant(WideString(u"kept")));
  // The refusal is said, as every refusal of a workbook is.
  AnsiString message;
  const TScopedValue<TMessageBoxHook> hook(MessageBoxHook, [&](const AnsiString& Text, const AnsiString&, uint32_t) {
    message = Text;
    return IDOK;
  });
  EXPECT_FALSE(grid.ImportFromExcelFile(DataFile("openpyxl-sparse.xlsx"), Variant::Null(), false));
  EXPECT_NE(message.find("4000000"), AnsiString::npos) << message;
  EXPECT_EQ(grid.GetColCount(), 3);
  EXPECT_EQ(grid.GetRowCount(), 4);
  EXPECT_EQ(grid.ReadCell(1, 2)->GetValue().AsWideString(), u"kept");
}

namespace {
// One entry list as LibreOffice wrote it as .xlsx, .ods and .xls.
std::string Entries(const std::string& Kind) { return DataFile("libreoffice-entries." + Kind); }

void ShowEverything(TTabrix& Grid) {
  while (Grid.GetHiddenColCount() > 0) ASSERT_NE(Grid.ShowHiddenColumn(0), -1);
  while (Grid.GetHiddenRowCount() > 0) ASSERT_NE(Grid.ShowHiddenRow(0), -1);
}

// What kind of value a cell holds: a date stays a date, an amount of money a number.
std::string ValueKind(const Variant& Value) {
  if (VarIsEmpty(Value)) return "empty";
  if (Value.Type() == varDate) return "date";
  if (Value.Type() == varBoolean) return "truth value";
  if (Value.Type() == varOleStr || Value.Type() == varString) return "text";
  if (Value.Type() == varError) return "error";
  return VarIsNumeric(Value) ? "number" : "other";
}

// The cells of the .xlsx import against another import of the same list: the same kind of value,
// the same value. Skip names the cells (column, row from 0) the other format does not hold.
void ExpectSameValues(TTabrix& Xlsx, TTabrix& Other, const std::vector<std::pair<int, int>>& Skip = {}) {
  const auto rows = ShownTexts("entries");
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      if (std::find(Skip.begin(), Skip.end(), std::make_pair(c, r)) != Skip.end()) continue;
      const Variant want = Xlsx.ReadCell(c, r) ? Xlsx.ReadCell(c, r)->GetValue() : Variant();
      const Variant got = Other.ReadCell(c, r) ? Other.ReadCell(c, r)->GetValue() : Variant();
      ASSERT_EQ(ValueKind(got), ValueKind(want)) << "column " << c << ", row " << r;
      if (ValueKind(want) == "text")
        EXPECT_EQ(got.AsWideString(), want.AsWideString()) << "column " << c << ", row " << r;
      else if (ValueKind(want) == "number" || ValueKind(want) == "date")
        EXPECT_NEAR(got.AsDouble(), want.AsDouble(), 1e-9) << "column " << c << ", row " << r;
      else if (ValueKind(want) != "empty")
        EXPECT_EQ(WideToAnsi(Other.ReadCell(c, r)->GetPlainText()), WideToAnsi(Xlsx.ReadCell(c, r)->GetPlainText()));
    }
}

class TEntryFormats : public testing::TestWithParam<const char*> {};

// The cells the list's merged areas (A1:D1, B8:C9) cover besides their first: they show the area.
const std::vector<std::pair<int, int>> kCoveredCells{{1, 0}, {2, 0}, {3, 0}, {2, 7}, {1, 8}, {2, 8}};
}  // namespace

// The .xlsx and the .ods show every cell as LibreOffice showed it, formulas computed.
TEST_P(TEntryFormats, ShowWhatTheSpreadsheetProgramShows) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(Entries(GetParam()), Variant::Null(), true));
  ShowEverything(grid);
  ExpectShownTexts(grid, ShownTexts("entries"), kCoveredCells);
}

INSTANTIATE_TEST_SUITE_P(TabrixExcel, TEntryFormats, testing::Values("xlsx", "ods"));

TEST(TabrixExcel, TheSameListAsOdsAndXlsGivesTheValuesOfItsXlsx) {
  TTabrix xlsx(nullptr), ods(nullptr), xls(nullptr);
  ASSERT_TRUE(xlsx.ImportFromExcelFile(Entries("xlsx"), Variant::Null(), false));
  ASSERT_TRUE(ods.ImportFromExcelFile(Entries("ods"), Variant::Null(), false));
  ASSERT_TRUE(xls.ImportFromExcelFile(Entries("xls"), Variant::Null(), false));
  for (TTabrix* grid : {&xlsx, &ods, &xls}) ShowEverything(*grid);
  ExpectSameValues(xlsx, ods, kCoveredCells);
  // The .xls reader gives no formula results (the truth values, the doubled bibs, the total and
  // the error are formulas), and a finish time over a day keeps only its hours past the day.
  std::vector<std::pair<int, int>> computed = kCoveredCells;
  computed.insert(computed.end(), {{6, 5}, {8, 5}, {4, 4}});
  for (int row = 2; row <= 4; ++row) computed.insert(computed.end(), {{7, row}, {8, row}});
  ExpectSameValues(xlsx, xls, computed);
  EXPECT_EQ(ValueKind(xls.ReadCell(2, 2)->GetValue()), "date");
  EXPECT_EQ(ValueKind(xls.ReadCell(3, 2)->GetValue()), "date");
}

TEST(TabrixExcel, AnOdsListKeepsItsMergesHiddenLinesLongTextsAndLooksAsItsXlsxDoes) {
  TTabrix xlsx(nullptr), ods(nullptr);
  ASSERT_TRUE(xlsx.ImportFromExcelFile(Entries("xlsx"), Variant::Null(), true));
  ASSERT_TRUE(ods.ImportFromExcelFile(Entries("ods"), Variant::Null(), true));
  // Column K and row 10 are hidden.
  EXPECT_EQ(ods.GetHiddenColCount(), 1);
  EXPECT_EQ(ods.GetHiddenRowCount(), 1);
  EXPECT_EQ(Text(ods, 10, 1), "after the hidden column");
  EXPECT_EQ(Text(ods, 0, 9), "after the hidden row");
  ShowEverything(ods);
  ShowEverything(xlsx);
  // The title spans A1:D1, the block B8:C9.
  EXPECT_EQ(ods.ReadCell(0, 0)->GetEndCol(), 3);
  EXPECT_EQ(ods.ReadCell(1, 7)->GetEndCol(), 2);
  EXPECT_EQ(ods.ReadCell(1, 7)->GetEndRow(), 8);
  // A long wrapped text and a text of two paragraphs.
  EXPECT_EQ(Text(ods, 9, 2).size(), 113U);
  EXPECT_TRUE(ods.ReadCell(9, 2)->GetWordWrap());
  EXPECT_EQ(Text(ods, 9, 3), "first line\nsecond line");
  EXPECT_EQ(ods.ReadCell(9, 4)->GetHint(), "Pays on the day");
  ASSERT_EQ(ods.GetColCount(), xlsx.GetColCount());
  ASSERT_EQ(ods.GetRowCount(), xlsx.GetRowCount());
  // Widths as the spreadsheet's own file gives them: 0.83 and 2.92 inches.
  EXPECT_NEAR(ods.GetColWidths(0), 0.8299 * CanvasPixelsPerInchX(nullptr), 1);
  EXPECT_NEAR(ods.GetColWidths(9), 2.9165 * CanvasPixelsPerInchX(nullptr), 1);
  for (int r = 0; r < ods.GetRowCount(); ++r) EXPECT_EQ(ods.GetRowHeights(r), xlsx.GetRowHeights(r)) << r;
  for (int c = 0; c < ods.GetColCount(); ++c)
    for (int r = 0; r < ods.GetRowCount(); ++r) {
      TTabrixCell* a = xlsx.GetCells(c, r);
      TTabrixCell* b = ods.GetCells(c, r);
      EXPECT_EQ(b->GetEndCol(), a->GetEndCol()) << c << " " << r;
      EXPECT_EQ(b->GetEndRow(), a->GetEndRow()) << c << " " << r;
      EXPECT_EQ(b->GetColor(), a->GetColor()) << c << " " << r;
      EXPECT_EQ(b->GetWordWrap(), a->GetWordWrap()) << c << " " << r;
      EXPECT_EQ(b->GetHorizontalAlignment(), a->GetHorizontalAlignment()) << c << " " << r;
      EXPECT_EQ(b->CalcFont()->GetName(), a->CalcFont()->GetName()) << c << " " << r;
      EXPECT_EQ(b->CalcFont()->GetSize(), a->CalcFont()->GetSize()) << c << " " << r;
      EXPECT_EQ(b->CalcFont()->GetColor(), a->CalcFont()->GetColor()) << c << " " << r;
      EXPECT_EQ(b->CalcFont()->GetStyle(), a->CalcFont()->GetStyle()) << c << " " << r;
      TTabrixCellOuterBorder* x = a->GetOuterBorder();
      TTabrixCellOuterBorder* y = b->GetOuterBorder();
      EXPECT_EQ(y->GetWidthLeft(), x->GetWidthLeft()) << c << " " << r;
      EXPECT_EQ(y->GetWidthBottom(), x->GetWidthBottom()) << c << " " << r;
      EXPECT_EQ(y->GetColorLeft(), x->GetColorLeft()) << c << " " << r;
    }
}

TEST(TabrixExcel, EscapedCharactersOfWorkbookTextsAreTheCharactersTheyName) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile("handmade-escapes.xlsx"), Variant::Null(), false));
  // Shared strings, both rich runs and an inline string; an escaped underscore keeps the text after
  // it, and what only looks like an escape stays as it is.
  const std::vector<WideString> texts = {u"line one\r",
                                         u"tab\tbetween",
                                         u"rich\r runA",
                                         u"_x0041_ stays",
                                         u"runner \U0001F3C3 \u00E9",
                                         u"_x41_ _xZZZZ_ _x0041 x0041_",
                                         u"inline\nbreak"};
  for (int row = 0; row < static_cast<int>(texts.size()); ++row)
    EXPECT_EQ(WideToAnsi(grid.ReadCell(0, row)->GetValue().AsWideString()), WideToAnsi(texts[row])) << row;
  TTabrix copy(nullptr);
  ASSERT_TRUE(copy.ImportFromExcelFile(DataFile("libreoffice-escapes.xlsx"), Variant::Null(), false));
  EXPECT_EQ(copy.ReadCell(0, 0)->GetValue().AsWideString(), u"_x0041_ literal");
}

TEST(TabrixExcel, ChartSheetsAreSkippedAndSheetsAreCountedAsWorksheets) {
  // The chart sheet comes first and is the active one; the worksheet "Data" is the only one read.
  const Variant choices[] = {Variant::Null(), Variant(AnsiString("Data")), Variant(1)};
  for (const Variant& choice : choices) {
    TTabrix grid(nullptr);
    ASSERT_TRUE(grid.ImportFromExcelFile(DataFile("openpyxl-chart-sheet.xlsx"), choice, false));
    EXPECT_EQ(Text(grid, 0, 0), "runner 1");
    EXPECT_EQ(Text(grid, 1, 2), "30");
  }
  // A chart sheet asked for by its name is no worksheet: refused with a message.
  AnsiString message;
  const TScopedValue<TMessageBoxHook> hook(MessageBoxHook, [&](const AnsiString& Text, const AnsiString&, uint32_t) {
    message = Text;
    return IDOK;
  });
  TTabrix grid(nullptr);
  EXPECT_FALSE(grid.ImportFromExcelFile(DataFile("openpyxl-chart-sheet.xlsx"), Variant(AnsiString("Chart")), false));
  EXPECT_FALSE(message.empty());
}

TEST(TabrixExcel, PartsWithNamespacePrefixesAreRead) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile("handmade-prefixes.xlsx"), Variant::Null(), false));
  EXPECT_EQ(Text(grid, 0, 0), "prefixed text");
  EXPECT_EQ(grid.ReadCell(1, 0)->GetValue().AsDouble(), 42);
}

TEST(TabrixExcel, ACellInTheLastRowMakesTheWholeColumnsTheUsedRange) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile("openpyxl-last-row.xlsx"), Variant::Null(), false));
  EXPECT_EQ(grid.GetColCount(), 2);
  EXPECT_EQ(grid.GetRowCount(), 1048576);
  EXPECT_EQ(Text(grid, 0, 0), "first");
  EXPECT_EQ(Text(grid, 1, 1048575), "last");
}

TEST(TabrixExcel, MergedAreasKeepTheirTexts) {
  // Row 5 is merged across the whole sheet: the grid's block ends at its last column.
  TTabrix row(nullptr);
  ASSERT_TRUE(row.ImportFromExcelFile(DataFile("openpyxl-merged-row.xlsx"), Variant::Null(), false));
  EXPECT_EQ(Text(row, 0, 4), "whole row");
  EXPECT_EQ(row.ReadCell(0, 4)->GetAddCols(), row.GetColCount() - 1);
  EXPECT_EQ(Text(row, 0, 0), "above");
  // Of two areas that overlap, the first is merged and the second left out; every cell outside
  // the first keeps its text.
  TTabrix overlapping(nullptr);
  ASSERT_TRUE(overlapping.ImportFromExcelFile(DataFile("handmade-overlapping-merges.xlsx"), Variant::Null(), false));
  EXPECT_EQ(overlapping.ReadCell(0, 0)->GetAddCols(), 1);
  EXPECT_EQ(overlapping.ReadCell(0, 0)->GetAddRows(), 1);
  EXPECT_EQ(Text(overlapping, 0, 0), "A1");
  for (auto [col, row, name] : {std::tuple{2, 0, "C1"}, {2, 1, "C2"}, {0, 2, "A3"}, {1, 2, "B3"}, {2, 2, "C3"}}) {
    EXPECT_EQ(Text(overlapping, col, row), name);
    EXPECT_FALSE(overlapping.ReadCell(col, row)->GetMerged()) << name;
  }
}

TEST(TabrixExcel, CellsAndRowsWithoutTheirReferenceFollowTheOneBefore) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile("handmade-no-references.xlsx"), Variant::Null(), false));
  ASSERT_EQ(grid.GetRowCount(), 6);
  ASSERT_EQ(grid.GetColCount(), 4);
  const struct {
    int Col, Row;
    const char* Text;
  } cells[] = {{0, 0, "A1"}, {1, 0, "2"},  {2, 0, "C1"}, {0, 1, "A2"}, {0, 4, "A5"},
               {1, 4, ""},   {2, 4, "C5"}, {3, 4, "D5"}, {0, 5, "A6"}};
  for (const auto& c : cells) EXPECT_EQ(Text(grid, c.Col, c.Row), c.Text) << c.Col << " " << c.Row;
}

TEST(TabrixExcel, ColumnsWithoutAWidthTakeTheSheetsDefaultWidth) {
  // LibreOffice's default width is about 81 pixels; column B is 5 cm wide.
  TTabrix own(nullptr);
  ASSERT_TRUE(own.ImportFromExcelFile(DataFile("libreoffice-default-widths.xlsx"), Variant::Null(), false));
  EXPECT_NEAR(own.GetColWidths(0), 82, 2);
  EXPECT_NEAR(own.GetColWidths(2), 82, 2);
  EXPECT_NEAR(own.GetColWidths(1), 189, 3);
  // A base width of 12 digits without a default width: 12 digits, padding, rounded up to 8 pixels.
  TTabrix base(nullptr);
  ASSERT_TRUE(base.ImportFromExcelFile(DataFile("handmade-base-width.xlsx"), Variant::Null(), false));
  EXPECT_NEAR(base.GetColWidths(0), 96, 3);
}
