// Workbooks written by other programs (tests/data/excel/make_files.py says how each was made).
#include <gtest/gtest.h>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/store/TabrixValues.h"
#include "platform/grids/CustomGrid.h"

namespace {
std::string DataFile(const char* Name) { return std::string(KP_TEST_DATA) + "/excel/" + Name; }

uint32_t ErrorCode(TTabrix& Grid, int Col, int Row) {
  uint32_t code = 0;
  return VarIsError(Grid.ReadCell(Col, Row)->GetValue(), code) ? code : 0;
}

class TForeignWorkbook : public testing::TestWithParam<const char*> {};
}  // namespace

TEST_P(TForeignWorkbook, ImportsFormulasErrorsHiddenPartsAndFormats) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.ImportFromExcelFile(DataFile(GetParam()), Variant::Null(), false));
  ASSERT_EQ(grid.GetColCount(), 5);
  ASSERT_EQ(grid.GetRowCount(), 3);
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
  // Hidden column C and row 2 take no room.
  EXPECT_EQ(grid.GetColWidths(2), 0);
  EXPECT_EQ(grid.GetRowHeights(1), 0);
  EXPECT_GT(grid.GetColWidths(3), 0);
  EXPECT_GT(grid.GetRowHeights(2), 0);
  // Literal characters of number formats show without their escapes.
  EXPECT_EQ(grid.ReadCell(3, 0)->GetPlainText(), u"2024-03-05 14:30:00");
  EXPECT_EQ(grid.ReadCell(3, 1)->GetPlainText(), u"12.50 kg");
}

INSTANTIATE_TEST_SUITE_P(TabrixExcel, TForeignWorkbook,
                         testing::Values("openpyxl-sheet.xlsx", "libreoffice-sheet.xlsx"));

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
