// Workbooks written by other programs (tests/data/excel/make_files.py says how each was made).
#include <gtest/gtest.h>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixValues.h"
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
