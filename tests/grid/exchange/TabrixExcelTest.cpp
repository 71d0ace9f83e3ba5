#include <gtest/gtest.h>
#include <zip.h>

#include "ScratchFolder.h"
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixCellBorder.h"
#include "grid/core/TabrixColumn.h"
#include "grid/exchange/office/OfficeConversions.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/office/OleAutomation.h"
#include "platform/system/FormatSettings.h"

TEST(OfficeConversions, AddressesFormatsAndSeparators) {
  int C1, R1, C2, R2;
  ParseRangeAddress(u"A1:C9", C1, R1, C2, R2);
  EXPECT_EQ(std::vector<int>({C1, R1, C2, R2}), std::vector<int>({1, 1, 3, 9}));
  ParseRangeAddress(u"$A$1:$B$2", C1, R1, C2, R2);
  EXPECT_EQ(std::vector<int>({C1, R1, C2, R2}), std::vector<int>({1, 1, 2, 2}));
  ParseRangeAddress(u"Sheet1!B2", C1, R1, C2, R2);
  EXPECT_EQ(std::vector<int>({C1, R1, C2, R2}), std::vector<int>({2, 2, 2, 2}));
  EXPECT_TRUE(IsGeneralFormatName(u"General"));
  EXPECT_FALSE(IsGeneralFormatName(u"GENERAL"));
  EXPECT_FALSE(IsGeneralFormatName(u"0.00"));
  EXPECT_FALSE(IsGeneralFormatName(u"@"));
  EXPECT_EQ(ExcelNumberFormatToGrid(u"#,##0.00_);[Red](#,##0.00)", u"", 0), u"#,##0.00 ;(#,##0.00)");
  EXPECT_EQ(ExcelNumberFormatToGrid(u"* #,##0", u"   12", 12), u"   #,##0");
  EXPECT_EQ(ExcelNumberFormatToGrid(u"* #,##0", u"nothing like it", 12), u"* #,##0");
  char List = FormatSettings.ListSeparator, Decimal = FormatSettings.DecimalSeparator;
  FormatSettings.ListSeparator = ';';
  FormatSettings.DecimalSeparator = ',';
  WideString F = u"SUM(A1,\"a,b\",2.5)";
  FormulaSeparatorsToLocal(F);
  EXPECT_EQ(F, u"SUM(A1;\"a,b\";2,5)");
  WideString G = u"SUM(A1;\"x;y\";2,5)";
  FormulaSeparatorsToInvariant(G);
  EXPECT_EQ(G, u"SUM(A1,\"x;y\",2.5)");
  FormatSettings.ListSeparator = List;
  FormatSettings.DecimalSeparator = Decimal;
  EXPECT_EQ(ColorToWordColorIndex(0x123456), 0);
  EXPECT_EQ(ColorToWordColorIndex(0x0000FF), 6);
  EXPECT_EQ(PointsToWordLineWidth(0.75f), 6);
  EXPECT_EQ(PointsToWordLineWidth(0.76f), 8);
  EXPECT_EQ(PointsToWordLineWidth(4.5f), 36);
  EXPECT_EQ(PointsToWordLineWidth(5.0f), 48);
  EXPECT_FLOAT_EQ(PixelsToPointsX(nullptr, 1), 0.75f);
  EXPECT_EQ(PointsToPixels(37.5, 96), 50);
}

namespace {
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
  TFont* Font = Grid.GetCells(0, 1)->GetFont();
  Font->SetStyle(TFontStyles().Include(fsBold));
  Font->SetColor(0x0000FF);
  Grid.GetCells(0, 3)->SetColor(0x00FF00);
  Grid.GetCells(1, 3)->SetHorizontalAlignment(haRight);
  Grid.SetColWidths(2, 120);
  Grid.DoMergeAbsolute(2, 3, 4, 3);
  Grid.GetCells(2, 3)->SetValue(Variant(WideString(u"merged")));
}
}  // namespace

TEST(TabrixExcel, ExportThenImportKeepsTheSheet) {
  TScratchFolder Folder;
  TTabrix Source(nullptr);
  FillGrid(Source);
  std::vector<int> Steps;
  Source.OnExportProgress = [&](TObject*, int Done, int Total, bool&) { Steps.push_back(Done * 1000000 + Total); };
  const std::string File = Folder.File("grid.xlsx");
  ASSERT_TRUE(Source.ExportToExcelFile(File, 0));
  ASSERT_FALSE(Steps.empty());
  EXPECT_EQ(Steps.back() / 1000000, Steps.back() % 1000000);  // the last step is the total
  EXPECT_EQ(CoInitializeCount(), 0);

  TTabrix Target(nullptr);
  int ImportSteps = 0;
  Target.OnImportProgress = [&](TObject*, int, int, bool&) { ++ImportSteps; };
  ASSERT_TRUE(Target.ImportFromExcelFile(File, Variant::Null(), false));
  EXPECT_EQ(ImportSteps, 4 * 5 + 3);
  EXPECT_EQ(Target.GetColCount(), 4);
  EXPECT_EQ(Target.GetRowCount(), 5);
  EXPECT_EQ(Target.GetFixedRows(), 1);
  EXPECT_EQ(Target.ReadCell(0, 0)->GetValue().AsWideString(), u"Name");
  EXPECT_EQ(Target.ReadCell(1, 0)->GetValue().Type(), varOleStr);
  EXPECT_EQ(Target.ReadCell(1, 0)->GetValue().AsWideString(), u"12");
  EXPECT_DOUBLE_EQ(Target.ReadCell(0, 1)->GetValue().AsDouble(), 2.5);
  EXPECT_DOUBLE_EQ(Target.ReadCell(1, 1)->GetValue().AsDouble(), 1234.5);
  EXPECT_EQ(Target.ReadCell(1, 1)->GetFormat(), u"#,##0.00");
  EXPECT_EQ(Target.ReadCell(2, 1)->GetValue().AsWideString(), u"a\nb");
  EXPECT_EQ(Target.ReadCell(0, 2)->GetValue().Type(), varBoolean);
  EXPECT_EQ(Target.ReadCell(3, 1)->GetHint(), "note");
  EXPECT_TRUE(Target.ReadCell(0, 1)->CalcFont()->GetStyle().Contains(fsBold));
  EXPECT_EQ(Target.ReadCell(0, 1)->CalcFont()->GetColor(), 0x0000FF);
  EXPECT_EQ(Target.ReadCell(0, 3)->GetColor(), 0x00FF00);
  EXPECT_EQ(Target.ReadCell(1, 3)->GetHorizontalAlignment(), haRight);
  EXPECT_NEAR(Target.GetColWidths(2), 120, 1);
  TTabrixCell* Merged = Target.ReadCell(3, 3);
  ASSERT_NE(Merged, nullptr);
  EXPECT_EQ(Merged->GetAbsoluteCol(), 2);
  EXPECT_EQ(Merged->GetAddCols(), 1);
  EXPECT_EQ(Merged->GetValue().AsWideString(), u"merged");
}

TEST(TabrixExcel, FormulasComeBackAndAreRecalculated) {
  TScratchFolder Folder;
  TTabrix Source(nullptr);
  Source.SetColCount(3);
  Source.SetRowCount(3);
  Source.GetCells(0, 0)->SetValue(Variant(2.0));
  Source.GetCells(1, 0)->WriteFFormula(u"A1*3");
  const std::string File = Folder.File("formula.xlsx");
  ASSERT_TRUE(Source.ExportToExcelFile(File, 51));
  TTabrix Target(nullptr);
  ASSERT_TRUE(Target.ImportFromExcelFile(File, Variant(1), false));
  EXPECT_EQ(Target.ReadCell(1, 0)->ReadFFormula(), u"A1*3");
  EXPECT_TRUE(Target.GetSpreadsheetEnabled());
  EXPECT_DOUBLE_EQ(Target.ReadCell(1, 0)->GetValue().AsDouble(), 6);
}

TEST(TabrixExcel, RefusalsAndStops) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  Grid.SetColCount(2);
  Grid.SetRowCount(2);
  Grid.GetCells(0, 0)->SetValue(Variant(WideString(u"kept")));
  EXPECT_FALSE(Grid.ImportFromExcelFile(Folder.File("missing.xlsx"), Variant::Null(), false));
  const std::string Junk = Folder.Write("junk.xlsx", "PK but not really");
  EXPECT_FALSE(Grid.ImportFromExcelFile(Junk, Variant::Null(), false));
  EXPECT_EQ(CoInitializeCount(), 0);
  const std::string File = Folder.File("ok.xlsx");
  ASSERT_TRUE(Grid.ExportToExcelFile(File, 0));
  // Unassigned converts to sheet index 0, which names no sheet.
  EXPECT_FALSE(Grid.ImportFromExcelFile(File, Variant(), false));
  EXPECT_FALSE(Grid.ImportFromExcelFile(File, Variant(WideString(u"NoSuchSheet")), false));
  Grid.OnExportProgress = [](TObject*, int, int, bool& Stop) { Stop = true; };
  EXPECT_FALSE(Grid.ExportToExcelFile(Folder.File("stopped.xlsx"), 0));
  EXPECT_FALSE(std::filesystem::exists(Folder.File("stopped.xlsx")));
  Grid.OnExportProgress = nullptr;
  SetOleServerAvailable("Excel.Application", false);
  EXPECT_FALSE(Grid.ExportToExcelFile(Folder.File("absent.xlsx"), 0));
  SetOleServerAvailable("Excel.Application", true);
  // Showing saves the workbook and opens it with the desktop's program.
  AnsiString Shown;
  SetDocumentOpener([&](const AnsiString& Name) { Shown = Name; });
  EXPECT_TRUE(Grid.ExportToExcel());
  EXPECT_FALSE(Shown.empty());
  EXPECT_TRUE(std::filesystem::exists(Shown));
  std::filesystem::remove(Shown);
  SetDocumentOpener(nullptr);
  EXPECT_EQ(CoInitializeCount(), 0);
}

namespace {
// Thin grid lines on, so that every cell's edges exist in the sheet and take colours.
void BorderedGrid(TTabrix& Grid) {
  Grid.SetColCount(3);
  Grid.SetRowCount(3);
  Grid.SetFixedRows(0);
  Grid.SetFixedCols(0);
  TTabrixCellOuterBorder* Frame = Grid.GetCells(0, 0)->GetOuterBorder();
  Frame->SetColor(0x0000FF);
  Frame->SetWidth(2);
  TTabrixCellOuterBorder* Sides = Grid.GetCells(1, 1)->GetOuterBorder();
  Sides->SetWidthLeft(1);
  Sides->SetColorLeft(0xFF0000);
  Sides->SetWidthRight(3);
  Sides->SetColorRight(0x00FF00);
}
}  // namespace

TEST(TabrixExcel, OuterBordersComeBackWhenAskedFor) {
  TScratchFolder Folder;
  TTabrix Source(nullptr);
  BorderedGrid(Source);
  const std::string File = Folder.File("borders.xlsx");
  ASSERT_TRUE(Source.ExportToExcelFile(File, 0));

  TTabrix Plain(nullptr);
  ASSERT_TRUE(Plain.ImportFromExcelFile(File, Variant::Null(), false));
  EXPECT_EQ(Plain.ReadCell(0, 0)->ReadFOuterBorder(), nullptr);
  EXPECT_EQ(Plain.ReadCell(1, 1)->ReadFOuterBorder(), nullptr);

  TTabrix Target(nullptr);
  ASSERT_TRUE(Target.ImportFromExcelFile(File, Variant::Null(), true));
  // One colour and width all round comes back as one frame.
  TTabrixCellOuterBorder* Frame = Target.ReadCell(0, 0)->ReadFOuterBorder();
  ASSERT_NE(Frame, nullptr);
  EXPECT_EQ(Frame->GetWidth(), 2);
  EXPECT_EQ(Frame->GetColor(), 0x0000FF);
  // Sides of their own keep their widths and colours, and colour the corners at their ends.
  TTabrixCellOuterBorder* Sides = Target.ReadCell(1, 1)->ReadFOuterBorder();
  ASSERT_NE(Sides, nullptr);
  EXPECT_EQ(Sides->GetWidthLeft(), 1);
  EXPECT_EQ(Sides->GetColorLeft(), 0xFF0000);
  EXPECT_EQ(Sides->GetColorTopRight(), 0x00FF00);  // the right line came after the top one
  EXPECT_EQ(Sides->GetWidthRight(), 3);
  EXPECT_EQ(Sides->GetColorRight(), 0x00FF00);
  EXPECT_EQ(Sides->GetColorBottomRight(), 0x00FF00);
  EXPECT_EQ(Sides->GetColorBottomLeft(), Sides->GetColorBottom());  // the bottom line came last
}

namespace {
void PictureGrid(TTabrix& Grid) {
  Grid.SetColCount(3);
  Grid.SetRowCount(3);
  Grid.SetFixedRows(0);
  Grid.SetFixedCols(0);
  TBitmap Bitmap;
  Bitmap.SetSize(20, 10);
  TTabrixCell* Cell = Grid.GetCells(1, 1);
  Cell->GetPicture()->SetGraphic(&Bitmap);
  Cell->SetGraphicAlignment(taCenter);
}
}  // namespace

TEST(TabrixExcel, PicturesLandInTheCellUnderTheirCorner) {
  TScratchFolder Folder;
  TTabrix Source(nullptr);
  PictureGrid(Source);
  const std::string File = Folder.File("picture.xlsx");
  ASSERT_TRUE(Source.ExportToExcelFile(File, 0));
  TTabrix Target(nullptr);
  ASSERT_FALSE(Target.GetOptions().Contains(tbxoStretchImages));
  ASSERT_TRUE(Target.ImportFromExcelFile(File, Variant::Null(), false));
  TGraphic* Graphic = Target.ReadCell(1, 1)->GetGraphic();
  ASSERT_NE(Graphic, nullptr);
  EXPECT_EQ(Graphic->GetWidth(), 20);
  EXPECT_EQ(Graphic->GetHeight(), 10);
  for (int Col = 0; Col < 3; ++Col) {
    for (int Row = 0; Row < 3; ++Row) {
      if ((Col != 1 || Row != 1) && Target.ReadCell(Col, Row)) {
        EXPECT_EQ(Target.ReadCell(Col, Row)->GetGraphic(), nullptr);
      }
    }
  }
  EXPECT_TRUE(Target.GetOptions().Contains(tbxoStretchImages));

  // A workbook whose picture part is gone is refused, not half-read.
  int Error = 0;
  zip_t* Zip = zip_open(File.c_str(), 0, &Error);
  ASSERT_NE(Zip, nullptr);
  zip_int64_t Media = zip_name_locate(Zip, "xl/media/image1.png", 0);
  ASSERT_GE(Media, 0);
  zip_delete(Zip, static_cast<zip_uint64_t>(Media));
  ASSERT_EQ(zip_close(Zip), 0);
  TTabrix Broken(nullptr);
  EXPECT_FALSE(Broken.ImportFromExcelFile(File, Variant::Null(), false));
}
