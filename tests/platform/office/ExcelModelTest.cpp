#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QImage>

#include "platform/graphics/Graphic.h"
#include "platform/office/ExcelApplication.h"
#include "platform/office/OleError.h"

namespace {
class TTempDir {
 public:
  TTempDir() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "office-test-XXXXXX").string();
    if (!mkdtemp(Pattern.data())) ADD_FAILURE() << "no temporary folder";
    Path = Pattern;
  }
  ~TTempDir() { std::filesystem::remove_all(Path); }
  std::string File(const std::string& Name) const { return (Path / Name).string(); }
  std::filesystem::path Path;
};

std::shared_ptr<TExcelApplication> NewExcel() {
  return std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
}
}  // namespace

TEST(ExcelModel, RangeAnswersNullWhenPositionsDisagree) {
  auto Excel = NewExcel();
  ASSERT_TRUE(Excel);
  Excel->Workbooks().Add();
  TExcelWorksheet* S = Excel->ActiveSheet();
  TExcelRange Block = S->Range(u"A1:B2");
  Block.Font().SetBold(true);
  EXPECT_TRUE(Block.Font().GetBold().AsBoolean());
  S->Cells(2, 2).Font().SetBold(false);
  EXPECT_TRUE(VarIsNull(Block.Font().GetBold()));
  // A whole column answers through its column format and the cells in it.
  S->Columns(Variant(3)).SetHorizontalAlignment(xl::Center);
  EXPECT_EQ(S->Columns(Variant(u"C")).GetHorizontalAlignment().AsInteger(), xl::Center);
  EXPECT_EQ(S->Cells(5, 3).GetHorizontalAlignment().AsInteger(), xl::Center);
  S->Cells(5, 3).SetHorizontalAlignment(xl::Left);
  EXPECT_TRUE(VarIsNull(S->Columns(Variant(3)).GetHorizontalAlignment()));
  EXPECT_EQ(S->Range(u"B2:C3").Address(false, false), u"B2:C3");
  EXPECT_EQ(S->Cells(2, 28).Address(), u"$AB$2");
  EXPECT_THROW(S->Range(u"A1:?"), EOleError);
  EXPECT_THROW(S->Cells(0, 1), EOleError);
}

TEST(ExcelModel, TextEntriesFollowTheSheetRules) {
  auto Excel = NewExcel();
  Excel->Workbooks().Add();
  TExcelWorksheet* S = Excel->ActiveSheet();
  S->Cells(1, 1).SetValue(Variant(WideString(u"'12")));
  S->Cells(1, 2).SetValue(Variant(WideString(u"12")));
  S->Cells(1, 3).SetValue(Variant(WideString(u"=A1+1")));
  EXPECT_EQ(S->Cells(1, 1).GetValue().Type(), varOleStr);
  EXPECT_EQ(S->Cells(1, 2).GetValue().Type(), varDouble);
  EXPECT_EQ(S->Cells(1, 3).GetFormula().AsWideString(), u"=A1+1");
  S->Cells(2, 1).SetValue(Variant(1234.5));
  S->Cells(2, 1).SetNumberFormat(u"#,##0.00");
  EXPECT_EQ(S->Cells(2, 1).GetText(), u"1,234.50");
  // Only the top-left cell of a merged area keeps content.
  S->Cells(3, 2).SetValue(Variant(7.0));
  S->Range(u"A3:B4").Merge(false);
  EXPECT_TRUE(VarIsEmpty(S->Cells(3, 2).GetValue()));
  EXPECT_EQ(S->Cells(4, 2).MergeArea().Address(false, false), u"A3:B4");
  EXPECT_TRUE(VarIsNull(S->Range(u"A3:C3").GetMergeCells()));
}

TEST(ExcelModel, WorkbookSurvivesTheFile) {
  TTempDir Dir;
  auto Excel = NewExcel();
  Excel->Workbooks().Add();
  TExcelWorksheet* S = Excel->ActiveSheet();
  S->Cells(1, 1).SetValue(Variant(WideString(u"'Name, with \"quotes\"")));
  S->Cells(1, 2).SetValue(Variant(2.5));
  S->Cells(1, 2).SetNumberFormat(u"0.00%");
  S->Cells(2, 1).SetFormula(u"=SUM(B1,2)");
  S->Cells(2, 2).SetValue(Variant(true));
  S->Cells(3, 1).SetValue(Variant::FromDateTime(45000));
  S->Cells(2, 2).AddComment(u"two\nlines");
  S->Cells(1, 1).Font().SetName("Arial");
  S->Cells(1, 1).Font().SetSize(14);
  S->Cells(1, 1).Font().SetColor(0x0000FF);
  S->Cells(1, 1).Font().SetItalic(true);
  S->Cells(1, 1).Interior().SetColor(0x00FF00);
  S->Cells(1, 1).SetVerticalAlignment(xl::Top);
  S->Cells(1, 1).SetWrapText(true);
  S->Cells(1, 1).Borders(7).SetWeight(xl::Medium);
  S->Cells(1, 1).Borders(7).SetColor(0xFF0000);
  S->Range(u"C3:D4").Merge(false);
  S->Columns(Variant(2)).SetColumnWidth(20);
  S->Columns(Variant(4)).SetHidden(true);
  S->Rows(2).SetRowHeight(30);
  S->Rows(5).SetHidden(true);
  Excel->ActiveWindow().SetSplitRow(1);
  Excel->ActiveWindow().SetFreezePanes(true);
  const std::string File = Dir.File("book.xlsx");
  Excel->ActiveWorkbook()->SaveAs(File);
  Excel->Quit();

  auto Reader = NewExcel();
  TExcelWorkbook* Book = Reader->Workbooks().Open(File);
  TExcelWorksheet* R = Book->ActiveSheet();
  EXPECT_EQ(R->Cells(1, 1).GetValue().AsWideString(), u"Name, with \"quotes\"");
  EXPECT_DOUBLE_EQ(R->Cells(1, 2).GetValue().AsDouble(), 2.5);
  EXPECT_EQ(R->Cells(1, 2).GetNumberFormat().AsWideString(), u"0.00%");
  EXPECT_EQ(R->Cells(1, 2).GetText(), u"250.00%");
  EXPECT_EQ(R->Cells(2, 1).GetFormula().AsWideString(), u"=SUM(B1,2)");
  EXPECT_EQ(R->Cells(2, 2).GetValue().Type(), varBoolean);
  EXPECT_EQ(R->Cells(3, 1).GetValue().Type(), varDate);
  EXPECT_DOUBLE_EQ(R->Cells(3, 1).GetValue().AsDouble(), 45000);
  WideString Comment;
  ASSERT_TRUE(R->Cells(2, 2).GetComment(Comment));
  EXPECT_EQ(Comment, u"two\nlines");
  EXPECT_FALSE(R->Cells(1, 1).GetComment(Comment));
  TExcelRange A1 = R->Cells(1, 1);
  EXPECT_EQ(A1.Font().GetName().AsAnsiString(), "Arial");
  EXPECT_DOUBLE_EQ(A1.Font().GetSize().AsDouble(), 14);
  EXPECT_EQ(A1.Font().GetColor().AsInteger(), 0x0000FF);
  EXPECT_TRUE(A1.Font().GetItalic().AsBoolean());
  EXPECT_EQ(A1.Interior().GetColor().AsInteger(), 0x00FF00);
  EXPECT_EQ(A1.GetVerticalAlignment().AsInteger(), xl::Top);
  EXPECT_TRUE(A1.GetWrapText().AsBoolean());
  EXPECT_EQ(A1.Borders(7).GetWeight().AsInteger(), xl::Medium);
  EXPECT_EQ(A1.Borders(7).GetColor().AsInteger(), 0xFF0000);
  EXPECT_EQ(A1.Borders(8).GetLineStyle().AsInteger(), xl::None);
  EXPECT_EQ(R->Cells(4, 4).MergeArea().Address(false, false), u"C3:D4");
  EXPECT_NEAR(R->Columns(Variant(2)).GetColumnWidth().AsDouble(), 20, 0.01);
  EXPECT_DOUBLE_EQ(R->Rows(2).GetRowHeight().AsDouble(), 30);
  EXPECT_TRUE(R->Data().Columns[4].Hidden);
  EXPECT_TRUE(R->Data().Rows[5].Hidden);
  EXPECT_TRUE(Reader->ActiveWindow().GetFreezePanes());
  EXPECT_EQ(Reader->ActiveWindow().GetSplitRow(), 1);
  EXPECT_EQ(R->UsedRange().Address(false, false), u"A1:D4");
}

TEST(ExcelModel, ForeignAndBrokenFilesAreRefused) {
  TTempDir Dir;
  auto Excel = NewExcel();
  const std::string Text = Dir.File("text.xlsx");
  std::ofstream(Text) << "not a zip at all";
  EXPECT_THROW(Excel->Workbooks().Open(Text), EOleError);
  EXPECT_THROW(Excel->Workbooks().Open(Dir.File("missing.xlsx")), EOleError);
  // A real zip without workbook parts: write a workbook, then damage its sheet part.
  Excel->Workbooks().Add();
  Excel->ActiveSheet()->Cells(1, 1).SetValue(Variant(1.0));
  const std::string Good = Dir.File("good.xlsx");
  Excel->ActiveWorkbook()->SaveAs(Good);
  EXPECT_NO_THROW(Excel->Workbooks().Open(Good));
  const std::string Cut = Dir.File("cut.xlsx");
  std::filesystem::copy_file(Good, Cut);
  std::filesystem::resize_file(Cut, std::filesystem::file_size(Cut) / 2);
  EXPECT_THROW(Excel->Workbooks().Open(Cut), EOleError);
  EXPECT_EQ(Excel->Workbooks().Count(), 2);
}

TEST(ExcelModel, PicturesSurviveTheFile) {
  TTempDir Dir;
  QImage Image(20, 10, QImage::Format_RGB32);
  Image.fill(Qt::red);
  const std::string Png = Dir.File("red.png"), Bmp = Dir.File("red.bmp"), Jpg = Dir.File("red.jpg");
  ASSERT_TRUE(Image.save(QString::fromStdString(Png), "PNG"));
  ASSERT_TRUE(Image.save(QString::fromStdString(Bmp), "BMP"));
  ASSERT_TRUE(Image.save(QString::fromStdString(Jpg), "JPEG"));
  auto Excel = NewExcel();
  Excel->Workbooks().Add();
  TExcelWorksheet* Sheet = Excel->ActiveSheet();
  Sheet->Columns(Variant(2)).SetColumnWidth(20);
  TExcelShapes Shapes = Sheet->Shapes();
  Shapes.AddPicture(Png, Variant(false), Variant(true), 0, 0, 15, 7.5);
  // Past a wide column and into the third row, at twice the picture's size.
  Shapes.AddPicture(Bmp, Variant(false), Variant(true), 48 + 10, 35, 30, 15);
  Shapes.AddPicture(Jpg, Variant(false), Variant(true), 3, 3, 15, 7.5);
  EXPECT_FALSE(Shapes.Item(2).IsJpeg());
  EXPECT_EQ(Shapes.Item(2).PictureBytes().compare(0, 4, "\x89PNG"), 0);  // a bitmap file is kept as PNG
  EXPECT_THROW(Shapes.Item(0), EOleError);
  EXPECT_THROW(Shapes.Item(4), EOleError);
  std::ofstream(Dir.File("junk.png")) << "no picture here";
  EXPECT_THROW(Shapes.AddPicture(Dir.File("junk.png"), Variant(false), Variant(true), 0, 0, 1, 1), EOleError);
  EXPECT_THROW(Shapes.AddPicture(Dir.File("missing.png"), Variant(false), Variant(true), 0, 0, 1, 1), EOleError);
  EXPECT_EQ(Sheet->ShapesCount(), 3);
  const std::string File = Dir.File("pictures.xlsx");
  Excel->ActiveWorkbook()->SaveAs(File);

  TExcelWorksheet* Back = Excel->Workbooks().Open(File)->ActiveSheet();
  ASSERT_EQ(Back->ShapesCount(), 3);
  TExcelShape First = Back->Shapes().Item(1), Second = Back->Shapes().Item(2), Third = Back->Shapes().Item(3);
  EXPECT_NEAR(First.GetLeft(), 0, 0.1);
  EXPECT_NEAR(First.GetWidth(), 15, 0.1);
  EXPECT_NEAR(First.GetHeight(), 7.5, 0.1);
  EXPECT_NEAR(Second.GetLeft(), 58, 1);
  EXPECT_NEAR(Second.GetTop(), 35, 1);
  EXPECT_NEAR(Second.GetWidth(), 30, 0.1);
  EXPECT_TRUE(Third.IsJpeg());
  std::unique_ptr<TGraphic> Copy = Second.CopyPicture();
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->GetWidth(), 20);
  EXPECT_EQ(Copy->GetHeight(), 10);
  EXPECT_EQ(Third.CopyPicture()->GetWidth(), 20);
}

TEST(OleAutomation, ServersAndMarkers) {
  EXPECT_THROW(CreateOleObject("Nothing.Application"), EOleError);
  SetOleServerAvailable("Excel.Application", false);
  EXPECT_THROW(CreateOleObject("Excel.Application"), EOleError);
  SetOleServerAvailable("Excel.Application", true);
  EXPECT_NE(CreateOleObject("Excel.Application"), nullptr);
  try {
    GetActiveObject("Excel.Application");
    ADD_FAILURE() << "no Excel should be running";
  } catch (const EOleError& E) {
    EXPECT_EQ(OleErrorCode(E), MK_E_UNAVAILABLE);
  }
  EXPECT_TRUE(IsEmptyParam(EmptyParam()));
  EXPECT_FALSE(IsEmptyParam(Variant(0)));
  EXPECT_EQ(OleBool(true).AsInteger(), -1);
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoInitializeCount(), 0);
}
