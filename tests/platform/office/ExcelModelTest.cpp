/*
 * Exercises the in-process TExcelApplication through its automation-style objects. The tests check
 * ranges that answer Null for mixed formats, inside borders, wide sheets, rows given their own
 * sizes, text entry rules, deletion, literal texts, and saving and reopening workbooks and
 * pictures. Most tests create a fresh application with NewExcel and add one workbook, then work on
 * its active sheet. Tests that touch files use TTempDir so the folder and everything in it are
 * removed at scope exit. The last OLE test checks server availability, GetActiveObject, parameter
 * markers and the nesting count of CoInitialize.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <QImage>

#include "platform/graphics/Graphic.h"
#include "platform/office/ExcelApplication.h"
#include "platform/office/OleError.h"

namespace {
// A unique temporary folder for one test; files inside are named through File.
class TTempDir {
 public:
  TTempDir() {
    // mkdtemp replaces the trailing XXXXXX in place, so the buffer must be writable and end in
    // that pattern.
    std::string pattern = (std::filesystem::temp_directory_path() / "office-test-XXXXXX").string();
    // On failure the test is marked failed, but Path still takes the pattern.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
    Path = pattern;
  }
  // Removes the folder and everything in it.
  ~TTempDir() { std::filesystem::remove_all(Path); }
  std::string File(const std::string& Name) const { return (Path / Name).string(); }
  std::filesystem::path Path;
};

// Returns null when the created object is not a TExcelApplication, which the first test checks.
std::shared_ptr<TExcelApplication> NewExcel() {
  return std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
}
}  // namespace

TEST(ExcelModel, RangeAnswersNullWhenPositionsDisagree) {
  auto excel = NewExcel();
  ASSERT_TRUE(excel);
  excel->Workbooks().Add();
  TExcelWorksheet* s = excel->ActiveSheet();
  TExcelRange block = s->Range(u"A1:B2");
  block.Font().SetBold(true);
  EXPECT_TRUE(block.Font().GetBold().AsBoolean());
  // One bold cell turned back to normal makes the block's answer Null rather than true or false.
  s->Cells(2, 2).Font().SetBold(false);
  EXPECT_TRUE(VarIsNull(block.Font().GetBold()));
  // A whole column answers through its column format and the cells in it.
  s->Columns(Variant(3)).SetHorizontalAlignment(xl::Center);
  EXPECT_EQ(s->Columns(Variant(u"C")).GetHorizontalAlignment().AsInteger(), xl::Center);
  EXPECT_EQ(s->Cells(5, 3).GetHorizontalAlignment().AsInteger(), xl::Center);
  // One cell differing from the rest of its column makes the column answer Null.
  s->Cells(5, 3).SetHorizontalAlignment(xl::Left);
  EXPECT_TRUE(VarIsNull(s->Columns(Variant(3)).GetHorizontalAlignment()));
  EXPECT_EQ(s->Range(u"B2:C3").Address(false, false), u"B2:C3");
  // Address defaults to absolute form; column 28 is 26+2, which is AB.
  EXPECT_EQ(s->Cells(2, 28).Address(), u"$AB$2");
  // A malformed reference and row 0 both throw EOleError.
  EXPECT_THROW(s->Range(u"A1:?"), EOleError);
  EXPECT_THROW(s->Cells(0, 1), EOleError);
}

// The lines inside an area go on both sides of each line between two of its cells, and on no
// outer edge of the area; the area answers them while they agree.
TEST(ExcelModel, InsideLinesTouchBothNeighboursAndNoOuterEdge) {
  struct TInsideCase {
    int Rows, Cols;
  };
  for (const TInsideCase test : {TInsideCase{1, 1}, {1, 2}, {3, 1}, {2, 2}, {3, 4}}) {
    SCOPED_TRACE(std::to_string(test.Rows) + " x " + std::to_string(test.Cols));
    auto excel = NewExcel();
    excel->Workbooks().Add();
    TExcelWorksheet* s = excel->ActiveSheet();
    // Bold text at (3,3) checks that setting borders leaves other formats in place. In the 1 by 1
    // case, (3,3) lies outside the area.
    s->Cells(3, 3).Font().SetBold(true);  // a position of a format of its own inside the area
    // The area spans from (2,2) to (1+Rows, 1+Cols), so the loop below also checks a one-cell
    // margin around it.
    TExcelRange area = s->Range(s->Cells(2, 2), s->Cells(1 + test.Rows, 1 + test.Cols));
    area.Borders(xl::InsideVertical).SetLineStyle(xl::Dash);
    area.Borders(xl::InsideHorizontal).SetColor(0x00FF00);
    for (int r = 1; r <= 2 + test.Rows; ++r)
      for (int c = 1; c <= 2 + test.Cols; ++c) {
        const bool inside = r >= 2 && r <= 1 + test.Rows && c >= 2 && c <= 1 + test.Cols;
        TExcelRange cell = s->Cells(r, c);
        const auto style = [&](int Edge) { return cell.Borders(Edge).GetLineStyle().AsInteger(); };
        const auto color = [&](int Edge) { return cell.Borders(Edge).GetColor().AsInteger(); };
        // In a 2 by 2 area, (2,3) gets a dashed left edge and (2,2) a dashed right edge. The
        // area's outer columns get neither on their outer side.
        EXPECT_EQ(style(xl::EdgeLeft), inside && c > 2 ? xl::Dash : xl::None) << r << "," << c;
        EXPECT_EQ(style(xl::EdgeRight), inside && c < 1 + test.Cols ? xl::Dash : xl::None) << r << "," << c;
        // An edge that was never set reads colour 0.
        EXPECT_EQ(color(xl::EdgeTop), inside && r > 2 ? 0x00FF00 : 0) << r << "," << c;
        EXPECT_EQ(color(xl::EdgeBottom), inside && r < 1 + test.Rows ? 0x00FF00 : 0) << r << "," << c;
      }
    // An area that is one line wide has no inside line in that direction, so it is asked only when
    // there is one.
    if (test.Cols > 1) {
      EXPECT_EQ(area.Borders(xl::InsideVertical).GetLineStyle().AsInteger(), xl::Dash);
    }
    if (test.Rows > 1) {
      EXPECT_EQ(area.Borders(xl::InsideHorizontal).GetColor().AsInteger(), 0x00FF00);
    }
    EXPECT_TRUE(s->Cells(3, 3).Font().GetBold().AsBoolean());
  }
}

// On a sheet wider than a row is stepped through, a column, a block and a merged area answer and
// change their own cells only, however many cells of other columns lie between them.
TEST(ExcelModel, AreasOfAWideSheetKeepToTheirOwnCells) {
  auto excel = NewExcel();
  excel->Workbooks().Add();
  TExcelWorksheet* s = excel->ActiveSheet();
  for (int r = 1; r <= 30; ++r)
    for (int c = 1; c <= 40; ++c) s->Cells(r, c).SetValue(Variant(r * 100.0 + c));
  s->Columns(Variant(25)).SetHorizontalAlignment(xl::Right);
  EXPECT_EQ(s->Columns(Variant(25)).GetHorizontalAlignment().AsInteger(), xl::Right);
  EXPECT_EQ(s->Cells(30, 25).GetHorizontalAlignment().AsInteger(), xl::Right);
  // Column 26 keeps the default alignment, so the format stayed within column 25.
  EXPECT_EQ(s->Columns(Variant(26)).GetHorizontalAlignment().AsInteger(), xl::General);
  s->Cells(17, 25).SetHorizontalAlignment(xl::Left);
  EXPECT_TRUE(VarIsNull(s->Columns(Variant(25)).GetHorizontalAlignment()));
  // A cell with one edge drawn has sides that differ.
  s->Cells(9, 3).Borders(xl::EdgeTop).SetLineStyle(xl::Dash);
  // C9 now has a top edge that differs from its other edges, so column 3's borders as a whole
  // answer Null, while column 4 answers None.
  EXPECT_TRUE(VarIsNull(s->Columns(Variant(3)).Borders().GetLineStyle()));
  EXPECT_EQ(s->Columns(Variant(4)).Borders().GetLineStyle().AsInteger(), xl::None);
  // The top edge of C9:C12 is the top edge of C9.
  EXPECT_EQ(s->Range(s->Cells(9, 3), s->Cells(12, 3)).Borders(xl::EdgeTop).GetLineStyle().AsInteger(), xl::Dash);
  const Variant block = s->Range(s->Cells(2, 20), s->Cells(4, 38)).GetValue();
  // The block is 3 rows by 19 columns, starting at column 20, in row-major order. For example,
  // element i=20 is row 2+20/19=3 and column 20+20%19=21, which holds 321.
  for (int i = 0; i < 3 * 19; ++i) EXPECT_EQ(block.GetElement(i).AsDouble(), (2 + i / 19) * 100 + 20 + i % 19) << i;
  // Merging keeps only the top-left value, 521, and empties the other cells, such as (6,39); the
  // cells just outside keep their values.
  s->Range(s->Cells(5, 21), s->Cells(6, 39)).Merge(false);
  EXPECT_EQ(s->Cells(5, 21).GetValue().AsDouble(), 521);
  EXPECT_TRUE(VarIsEmpty(s->Cells(6, 39).GetValue()));
  for (auto [row, col] : {std::pair{5, 20}, {6, 40}, {7, 21}, {4, 39}})
    EXPECT_EQ(s->Cells(row, col).GetValue().AsDouble(), row * 100 + col) << row << " " << col;
}

// An area asked once answers for whatever changed its positions' formats since, through any range:
// formats set, dates typed, cells moved by a deletion, columns formatted where it has no cells.
TEST(ExcelModel, AnAreaAnswersForChangesSinceItWasAsked) {
  // Each case asks the same question before and after one change and compares both answers, Null
  // included.
  struct TCase {
    const char* Change;
    std::function<Variant(TExcelWorksheet*)> Ask;
    std::function<void(TExcelWorksheet*)> Make;
    Variant Before, After;
  };
  auto bold = [](TExcelWorksheet* S) { return S->Range(u"A1:C2").Font().GetBold(); };
  const TCase cases[] = {
      {"a cell made bold through another range", bold, [](TExcelWorksheet* S) { S->Cells(2, 2).Font().SetBold(true); },
       Variant(false), Variant::Null()},
      {"a date typed into a general cell", [](TExcelWorksheet* S) { return S->Range(u"A1:B2").GetNumberFormat(); },
       [](TExcelWorksheet* S) { S->Cells(1, 2).SetValue(Variant::FromDateTime(45000)); }, Variant(u"General"),
       Variant::Null()},
      {"a bold row moved up by a deletion", bold, [](TExcelWorksheet* S) { S->Rows(1).EntireRow().Delete(); },
       Variant(false), Variant::Null()},
      {"the cells beside made bold, which shared the area's format",
       [](TExcelWorksheet* S) { return S->Range(u"B1:C2").Font().GetBold(); },
       [](TExcelWorksheet* S) { S->Range(u"A1:A2").Font().SetBold(true); }, Variant(false), Variant(false)},
      {"the column of positions without cells made bold", bold,
       [](TExcelWorksheet* S) { S->Columns(Variant(3)).Font().SetBold(true); }, Variant(false), Variant::Null()},
  };
  for (const TCase& c : cases) {
    auto excel = NewExcel();
    excel->Workbooks().Add();
    TExcelWorksheet* s = excel->ActiveSheet();
    // Rows 1 to 3 of columns A and B hold values and row 3 is bold, so A1:C2 starts out not bold.
    for (int r = 1; r <= 3; ++r)
      for (int col = 1; col <= 2; ++col) s->Cells(r, col).SetValue(Variant(r * 10.0 + col));
    s->Range(u"A3:B3").Font().SetBold(true);
    EXPECT_TRUE(VarSameRepresentation(c.Ask(s), c.Before)) << c.Change;
    // Deleting row 1 moves bold row 3 up into A1:C2, which then answers Null. Bolding column C
    // reaches positions that hold no cells and also makes the area mixed.
    c.Make(s);
    EXPECT_TRUE(VarSameRepresentation(c.Ask(s), c.After)) << c.Change;
  }
}

// Rows answer whether they are hidden and how high they are from the rows given sizes or hidden
// and from the sheet's default for the others.
TEST(ExcelModel, RowsAnswerForTheirOwnAndTheDefaultRows) {
  struct TCase {
    int First, Last;
    Variant Hidden, Height;
  };
  const TCase cases[] = {
      {5, 5, Variant(true), Variant(0.0)},     {2, 2, Variant(false), Variant(30.0)},
      {6, 9, Variant(false), Variant(15.0)},   {4, 6, Variant::Null(), Variant::Null()},
      {2, 3, Variant(false), Variant::Null()}, {7, 8, Variant(false), Variant(15.0)},
  };
  auto excel = NewExcel();
  excel->Workbooks().Add();
  TExcelWorksheet* s = excel->ActiveSheet();
  // Row 2 is higher than the default, row 5 is hidden, and row 7 is given 15, which the cases
  // treat as the default height.
  s->Rows(2).SetRowHeight(30);
  s->Rows(5).SetHidden(true);
  s->Rows(7).SetRowHeight(15);
  for (const TCase& c : cases) {
    const TExcelRange rows = s->Range(s->Cells(c.First, 1), s->Cells(c.Last, 1)).EntireRow();
    // Rows 4 to 6 mix hidden and shown rows with heights 0 and 15, so both answers are Null. Rows
    // 7 to 8 agree on 15 because the size set on row 7 equals the default.
    EXPECT_TRUE(VarSameRepresentation(rows.GetHidden(), c.Hidden)) << c.First << "-" << c.Last;
    EXPECT_TRUE(VarSameRepresentation(rows.GetRowHeight(), c.Height)) << c.First << "-" << c.Last;
  }
}

TEST(ExcelModel, TextEntriesFollowTheSheetRules) {
  auto excel = NewExcel();
  excel->Workbooks().Add();
  TExcelWorksheet* s = excel->ActiveSheet();
  // A leading apostrophe keeps "12" as text, a bare "12" becomes a number, and a leading "=" makes
  // a formula.
  s->Cells(1, 1).SetValue(Variant(WideString(u"'12")));
  s->Cells(1, 2).SetValue(Variant(WideString(u"12")));
  s->Cells(1, 3).SetValue(Variant(WideString(u"=A1+1")));
  EXPECT_EQ(s->Cells(1, 1).GetValue().Type(), varOleStr);
  EXPECT_EQ(s->Cells(1, 2).GetValue().Type(), varDouble);
  EXPECT_EQ(s->Cells(1, 3).GetFormula().AsWideString(), u"=A1+1");
  s->Cells(2, 1).SetValue(Variant(1234.5));
  s->Cells(2, 1).SetNumberFormat(u"#,##0.00");
  EXPECT_EQ(s->Cells(2, 1).GetText(), u"1,234.50");
  // Only the top-left cell of a merged area keeps content.
  s->Cells(3, 2).SetValue(Variant(7.0));
  s->Range(u"A3:B4").Merge(false);
  // The value 7 in B3 is dropped, since only A3 keeps content in A3:B4.
  EXPECT_TRUE(VarIsEmpty(s->Cells(3, 2).GetValue()));
  EXPECT_EQ(s->Cells(4, 2).MergeArea().Address(false, false), u"A3:B4");
  // A3:C3 is partly merged, so it answers Null.
  EXPECT_TRUE(VarIsNull(s->Range(u"A3:C3").GetMergeCells()));
}

TEST(ExcelModel, WorkbookSurvivesTheFile) {
  TTempDir dir;
  auto excel = NewExcel();
  excel->Workbooks().Add();
  TExcelWorksheet* s = excel->ActiveSheet();
  // After reading back, the apostrophe is gone and only the text remains.
  s->Cells(1, 1).SetValue(Variant(WideString(u"'Name, with \"quotes\"")));
  s->Cells(1, 2).SetValue(Variant(2.5));
  s->Cells(1, 2).SetNumberFormat(u"0.00%");
  s->Cells(2, 1).SetFormula(u"=SUM(B1,2)");
  s->Cells(2, 2).SetValue(Variant(true));
  s->Cells(3, 1).SetValue(Variant::FromDateTime(45000));
  s->Cells(2, 2).AddComment(u"two\nlines");
  s->Cells(1, 1).Font().SetName("Arial");
  s->Cells(1, 1).Font().SetSize(14);
  s->Cells(1, 1).Font().SetColor(0x0000FF);
  s->Cells(1, 1).Font().SetItalic(true);
  s->Cells(1, 1).Interior().SetColor(0x00FF00);
  s->Cells(1, 1).SetVerticalAlignment(xl::Top);
  s->Cells(1, 1).SetWrapText(true);
  // Border index 7 gets a weight and a colour; index 8 is left alone and is checked below to stay
  // without a line.
  s->Cells(1, 1).Borders(7).SetWeight(xl::Medium);
  s->Cells(1, 1).Borders(7).SetColor(0xFF0000);
  s->Range(u"C3:D4").Merge(false);
  s->Columns(Variant(2)).SetColumnWidth(20);
  s->Columns(Variant(4)).SetHidden(true);
  s->Rows(2).SetRowHeight(30);
  s->Rows(5).SetHidden(true);
  excel->ActiveWindow().SetSplitRow(1);
  excel->ActiveWindow().SetFreezePanes(true);
  const std::string file = dir.File("book.xlsx");
  excel->ActiveWorkbook()->SaveAs(file);
  // The writer is closed and a separate application reads, so everything checked below comes from
  // the file.
  excel->Quit();

  auto reader = NewExcel();
  TExcelWorkbook* book = reader->Workbooks().Open(file);
  TExcelWorksheet* r = book->ActiveSheet();
  EXPECT_EQ(r->Cells(1, 1).GetValue().AsWideString(), u"Name, with \"quotes\"");
  EXPECT_DOUBLE_EQ(r->Cells(1, 2).GetValue().AsDouble(), 2.5);
  EXPECT_EQ(r->Cells(1, 2).GetNumberFormat().AsWideString(), u"0.00%");
  // 2.5 in format 0.00% shows as 250.00%.
  EXPECT_EQ(r->Cells(1, 2).GetText(), u"250.00%");
  EXPECT_EQ(r->Cells(2, 1).GetFormula().AsWideString(), u"=SUM(B1,2)");
  EXPECT_EQ(r->Cells(2, 2).GetValue().Type(), varBoolean);
  EXPECT_EQ(r->Cells(3, 1).GetValue().Type(), varDate);
  EXPECT_DOUBLE_EQ(r->Cells(3, 1).GetValue().AsDouble(), 45000);
  WideString comment;
  ASSERT_TRUE(r->Cells(2, 2).GetComment(comment));
  EXPECT_EQ(comment, u"two\nlines");
  // GetComment returns false for a cell that has no comment.
  EXPECT_FALSE(r->Cells(1, 1).GetComment(comment));
  TExcelRange a1 = r->Cells(1, 1);
  EXPECT_EQ(a1.Font().GetName().AsAnsiString(), "Arial");
  EXPECT_DOUBLE_EQ(a1.Font().GetSize().AsDouble(), 14);
  EXPECT_EQ(a1.Font().GetColor().AsInteger(), 0x0000FF);
  EXPECT_TRUE(a1.Font().GetItalic().AsBoolean());
  EXPECT_EQ(a1.Interior().GetColor().AsInteger(), 0x00FF00);
  EXPECT_EQ(a1.GetVerticalAlignment().AsInteger(), xl::Top);
  EXPECT_TRUE(a1.GetWrapText().AsBoolean());
  EXPECT_EQ(a1.Borders(7).GetWeight().AsInteger(), xl::Medium);
  EXPECT_EQ(a1.Borders(7).GetColor().AsInteger(), 0xFF0000);
  EXPECT_EQ(a1.Borders(8).GetLineStyle().AsInteger(), xl::None);
  EXPECT_EQ(r->Cells(4, 4).MergeArea().Address(false, false), u"C3:D4");
  EXPECT_NEAR(r->Columns(Variant(2)).GetColumnWidth().AsDouble(), 20, 0.01);
  EXPECT_DOUBLE_EQ(r->Rows(2).GetRowHeight().AsDouble(), 30);
  // Data() holds columns and rows by their sheet number, so index 4 is column D and index 5 is row
  // 5.
  EXPECT_TRUE(r->Data().Columns[4].Hidden);
  EXPECT_TRUE(r->Data().Rows[5].Hidden);
  EXPECT_TRUE(reader->ActiveWindow().GetFreezePanes());
  EXPECT_EQ(reader->ActiveWindow().GetSplitRow(), 1);
  // The used range ends at the merged C3:D4; hidden row 5 does not widen it.
  EXPECT_EQ(r->UsedRange().Address(false, false), u"A1:D4");
}

TEST(ExcelModel, ForeignAndBrokenFilesAreRefused) {
  TTempDir dir;
  auto excel = NewExcel();
  const std::string text = dir.File("text.xlsx");
  // A plain text file with an .xlsx name is not a zip and must be refused.
  std::ofstream(text) << "not a zip at all";
  EXPECT_THROW(excel->Workbooks().Open(text), EOleError);
  EXPECT_THROW(excel->Workbooks().Open(dir.File("missing.xlsx")), EOleError);
  // A real zip without workbook parts: write a workbook, then damage its sheet part.
  excel->Workbooks().Add();
  excel->ActiveSheet()->Cells(1, 1).SetValue(Variant(1.0));
  const std::string good = dir.File("good.xlsx");
  excel->ActiveWorkbook()->SaveAs(good);
  EXPECT_NO_THROW(excel->Workbooks().Open(good));
  const std::string cut = dir.File("cut.xlsx");
  std::filesystem::copy_file(good, cut);
  // Cutting the saved file in half damages its parts, so opening it throws.
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
  EXPECT_THROW(excel->Workbooks().Open(cut), EOleError);
  // Only the added workbook and the one opened from good.xlsx count; the failed opens added none.
  EXPECT_EQ(excel->Workbooks().Count(), 2);
}

TEST(ExcelModel, PicturesSurviveTheFile) {
  TTempDir dir;
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::red);
  const std::string png = dir.File("red.png"), bmp = dir.File("red.bmp"), jpg = dir.File("red.jpg");
  ASSERT_TRUE(image.save(QString::fromStdString(png), "PNG"));
  ASSERT_TRUE(image.save(QString::fromStdString(bmp), "BMP"));
  ASSERT_TRUE(image.save(QString::fromStdString(jpg), "JPEG"));
  auto excel = NewExcel();
  excel->Workbooks().Add();
  TExcelWorksheet* sheet = excel->ActiveSheet();
  sheet->Columns(Variant(2)).SetColumnWidth(20);
  TExcelShapes shapes = sheet->Shapes();
  // After the file name come an anchor cell, then left and top offsets, then width and height.
  shapes.AddPicture(png, Variant(false), Variant(true), sheet->Cells(1, 1), 0, 0, 15, 7.5);
  // In the third row of the wide column, at twice the picture's size.
  shapes.AddPicture(bmp, Variant(false), Variant(true), sheet->Cells(3, 2), 10, 5, 30, 15);
  shapes.AddPicture(jpg, Variant(false), Variant(true), sheet->Cells(1, 1), 3, 3, 15, 7.5);
  // Items are numbered from 1, so Item(2) is the bitmap, whose stored bytes must start with the
  // PNG signature.
  EXPECT_FALSE(shapes.Item(2).IsJpeg());
  EXPECT_EQ(shapes.Item(2).PictureBytes().compare(0, 4, "\x89PNG"), 0);  // a bitmap file is kept as PNG
  // 0 and 4 fall outside the three pictures.
  EXPECT_THROW(shapes.Item(0), EOleError);
  EXPECT_THROW(shapes.Item(4), EOleError);
  std::ofstream(dir.File("junk.png")) << "no picture here";
  const TExcelRange a1 = sheet->Cells(1, 1);
  EXPECT_THROW(shapes.AddPicture(dir.File("junk.png"), Variant(false), Variant(true), a1, 0, 0, 1, 1), EOleError);
  EXPECT_THROW(shapes.AddPicture(dir.File("missing.png"), Variant(false), Variant(true), a1, 0, 0, 1, 1), EOleError);
  // The two failed adds left the count at 3.
  EXPECT_EQ(sheet->ShapesCount(), 3);
  const std::string file = dir.File("pictures.xlsx");
  excel->ActiveWorkbook()->SaveAs(file);

  TExcelWorksheet* back = excel->Workbooks().Open(file)->ActiveSheet();
  ASSERT_EQ(back->ShapesCount(), 3);
  TExcelShape first = back->Shapes().Item(1), second = back->Shapes().Item(2), third = back->Shapes().Item(3);
  EXPECT_NEAR(first.GetLeft(), 0, 0.1);
  EXPECT_NEAR(first.GetWidth(), 15, 0.1);
  EXPECT_NEAR(first.GetHeight(), 7.5, 0.1);
  // The second picture sits at column A's width plus 10 across. Down, it sits 35 = 15+15+5: two
  // rows of the default 15 plus an offset of 5.
  EXPECT_NEAR(second.GetLeft(), 58, 1);
  EXPECT_NEAR(second.GetTop(), 35, 1);
  EXPECT_NEAR(second.GetWidth(), 30, 0.1);
  EXPECT_TRUE(third.IsJpeg());
  std::unique_ptr<TGraphic> copy = second.CopyPicture();
  ASSERT_NE(copy, nullptr);
  // The copy keeps the picture's own 20 by 10 pixels, not the 30 by 15 it is drawn at.
  EXPECT_EQ(copy->GetWidth(), 20);
  EXPECT_EQ(copy->GetHeight(), 10);
  EXPECT_EQ(third.CopyPicture()->GetWidth(), 20);
}

TEST(OleAutomation, ServersAndMarkers) {
  EXPECT_THROW(CreateOleObject("Nothing.Application"), EOleError);
  // A server marked unavailable cannot be created until it is marked available again.
  SetOleServerAvailable("Excel.Application", false);
  EXPECT_THROW(CreateOleObject("Excel.Application"), EOleError);
  SetOleServerAvailable("Excel.Application", true);
  EXPECT_NE(CreateOleObject("Excel.Application"), nullptr);
  try {
    GetActiveObject("Excel.Application");
    ADD_FAILURE() << "no Excel should be running";
  } catch (const EOleError& e) {
    // No application object was registered as running, so GetActiveObject fails with
    // MK_E_UNAVAILABLE.
    EXPECT_EQ(OleErrorCode(e), MK_E_UNAVAILABLE);
  }
  EXPECT_TRUE(IsEmptyParam(EmptyParam()));
  EXPECT_FALSE(IsEmptyParam(Variant(0)));
  EXPECT_EQ(OleBool(true).AsInteger(), -1);
  // A second CoInitialize answers S_FALSE, and each call needs its own CoUninitialize to bring the
  // count back to 0.
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoInitializeCount(), 0);
}

// Deleting closes the gap as the sheet does: cells after the deleted ones move back, whole lines
// take their sizes along, and lines at the end of the cells only go.
TEST(ExcelModel, DeletingLinesClosesTheGap) {
  struct TCase {
    const char* Deleted;
    std::function<TExcelRange(TExcelWorksheet*)> Range;
    const char *Cells, *Widths, *Heights;
  };
  // Only whole lines take their sizes along. Deleting whole column B moves width 30 from D to C,
  // and deleting whole row 2 moves height 35 from 4 to 3. Partial deletes shift only cells and
  // leave every size in place.
  const TCase cases[] = {
      {"the cells' last column", [](TExcelWorksheet* S) { return S->Range(u"A1:D4").Columns(4); },
       "11 12 13 -|21 22 23 -|31 32 33 -|41 42 43 -", "- 20 - 30", "- 25 - 35"},
      {"a column inside the cells", [](TExcelWorksheet* S) { return S->Range(u"B1:B4"); },
       "11 13 14 -|21 23 24 -|31 33 34 -|41 43 44 -", "- 20 - 30", "- 25 - 35"},
      {"a whole column inside the cells", [](TExcelWorksheet* S) { return S->Columns(Variant(2)); },
       "11 13 14 -|21 23 24 -|31 33 34 -|41 43 44 -", "- - 30 -", "- 25 - 35"},
      {"the cells' last whole row", [](TExcelWorksheet* S) { return S->Rows(4).EntireRow(); },
       "11 12 13 14|21 22 23 24|31 32 33 34|- - - -", "- 20 - 30", "- 25 - -"},
      {"a whole row inside the cells", [](TExcelWorksheet* S) { return S->Rows(2).EntireRow(); },
       "11 12 13 14|31 32 33 34|41 42 43 44|- - - -", "- 20 - 30", "- - 35 -"},
      {"the cells' last row, not whole", [](TExcelWorksheet* S) { return S->Range(u"A4:D4"); },
       "11 12 13 14|21 22 23 24|31 32 33 34|- - - -", "- 20 - 30", "- 25 - 35"},
  };
  // A line's size, or "-" where it has the sheet's default.
  auto sizes = [](std::function<Variant(int)> SizeOf, const Variant& Default) {
    std::string text;
    for (int i = 1; i <= 4; ++i) {
      const Variant size = SizeOf(i);
      text += (i > 1 ? " " : "") +
              (size.AsDouble() == Default.AsDouble() ? std::string("-") : std::to_string(size.AsInteger()));
    }
    return text;
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Deleted);
    auto excel = NewExcel();
    excel->Workbooks().Add();
    TExcelWorksheet* s = excel->ActiveSheet();
    for (int r = 1; r <= 4; ++r)
      for (int col = 1; col <= 4; ++col) s->Cells(r, col).SetValue(Variant(r * 10.0 + col));
    s->Columns(Variant(2)).SetColumnWidth(20);
    s->Columns(Variant(4)).SetColumnWidth(30);
    s->Rows(2).SetRowHeight(25);
    s->Rows(4).SetRowHeight(35);
    c.Range(s).Delete();
    std::string cells;
    for (int r = 1; r <= 4; ++r)
      for (int col = 1; col <= 4; ++col) {
        const Variant value = s->Cells(r, col).GetValue();
        // A space goes between cells and "|" before each row after the first.
        cells += (col > 1 ? " "
                  : r > 1 ? "|"
                          : "") +
                 (VarIsEmpty(value) ? std::string("-") : std::to_string(value.AsInteger()));
      }
    EXPECT_EQ(cells, c.Cells);
    EXPECT_EQ(
        sizes([&](int C) { return s->Columns(Variant(C)).GetColumnWidth(); }, s->Columns(Variant(9)).GetColumnWidth()),
        c.Widths);
    EXPECT_EQ(sizes([&](int R) { return s->Rows(R).GetRowHeight(); }, s->Rows(9).GetRowHeight()), c.Heights);
  }
}

// A literal text stays the cell's text whatever it looks like, as after an apostrophe, and takes
// the place of a formula.
TEST(ExcelModel, ALiteralTextStaysText) {
  // Texts that would otherwise become a number, a formula or an apostrophe prefix, plus an empty
  // text and one with a line break.
  const WideString texts[] = {u"12", u"=1+2", u"'quoted", u"", u"a\nb", u"1e5"};
  for (const WideString& text : texts) {
    auto excel = NewExcel();
    excel->Workbooks().Add();
    TExcelWorksheet* s = excel->ActiveSheet();
    // A formula fills the whole block first, so row 1 checks that the literal text replaces it and
    // row 2 checks that the formula stays.
    s->Range(u"A1:B2").SetFormula(u"=3*4");
    s->Range(u"A1:B1").SetLiteralText(text);
    for (int col = 1; col <= 2; ++col) {
      const Variant value = s->Cells(1, col).GetValue();
      EXPECT_EQ(value.Type(), varOleStr);
      EXPECT_EQ(value.AsWideString(), text);
      EXPECT_EQ(s->Cells(1, col).GetHasFormula().AsBoolean(), false);
    }
    EXPECT_EQ(s->Cells(2, 1).GetHasFormula().AsBoolean(), true);
  }
}
