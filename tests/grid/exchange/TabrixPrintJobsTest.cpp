/*
 * Prints a TTabrix grid through a PDF printer and checks the result by reading the file back with
 * the pdf_inspection helpers. The PrintedGrid fixture fills the grid with cells whose text names
 * their column and row, so each test can tell which cells reached which page. The tests cover
 * splitting into bands of whole rows, page order, repeated fixed rows and columns, single pages
 * and ranges, printer errors, headers and footers with page events, fit-to-page scaling, several
 * grids in one job, previews into an image and rich-text cells. Each print rewrites Pdf.File(), so
 * later checks read the latest job.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "PdfPrinterScope.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/view/TabrixPrintSettings.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Image.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Picture.h"
#include "support/PdfInspection.h"

namespace {

using namespace pdf_inspection;

// A grid whose cells read "c<col>r<row>", with sizes chosen so that on an A4 page at 600 dots per
// inch (6.25 printer pixels per grid pixel, 4961 by 7016 pixels) 2 columns fit across and 11
// rows down: (1 + 2 * 300 - 1) * 6.25 <= 4960 and (1 + 11 * 100 - 1) * 6.25 <= 7015.
class PrintedGrid : public ::testing::Test {
 protected:
  // Builds Cols by Rows data cells with no fixed lines, so the page arithmetic above applies
  // directly: with the defaults, 2 columns fit across a sheet and 11 rows fit down it, e.g. 30
  // rows print as bands of 11, 11 and 8.
  void Fill(int Cols, int Rows, int ColWidth = 300, int RowHeight = 100) {
    // Rows keep the heights set here instead of fitting their text.
    Grid.SetOptions(Grid.GetOptions() - TTabrixOptions{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights});
    Grid.SetColCount(Cols);
    Grid.SetRowCount(Rows);
    Grid.SetFixedCols(0);
    Grid.SetFixedRows(0);
    Grid.SetDefaultColWidth(static_cast<uint16_t>(ColWidth));
    Grid.SetDefaultRowHeight(static_cast<uint16_t>(RowHeight));
    for (int c = 0; c < Cols; ++c) {
      // Each cell gets Name(c, r), so column 1, row 10 holds "c1r10x".
      for (int r = 0; r < Rows; ++r) Grid.GetCells(c, r)->SetValue(Variant(Name(c, r)));
    }
    // Checks that the heights held at RowHeight, since every count of rows per page in these tests
    // rests on it; as an ASSERT inside a helper, a failure ends only Fill.
    for (int r = 0; r < Rows; ++r) ASSERT_EQ(Grid.GetRowHeights(r), RowHeight);
  }
  // The trailing "x" keeps one name from matching inside another: "c0r1x" is not found in
  // "c0r10x", whereas "c0r1" would be.
  static WideString Name(int Col, int Row) {
    const std::string text = "c" + std::to_string(Col) + "r" + std::to_string(Row) + "x";
    return WideString(text.begin(), text.end());
  }
  // Same text as Name, as a narrow string for searching the extracted page text.
  static std::string Text(int Col, int Row) { return "c" + std::to_string(Col) + "r" + std::to_string(Row) + "x"; }
  std::string PageOf(int Page) { return PageText(Pdf.File(), Page); }

  // Declared before Grid, so the PDF printer scope is set up before the grid is built and torn
  // down after it.
  TPdfPrinterScope Pdf;
  TTabrix Grid{nullptr};
};

TEST_F(PrintedGrid, RowsSplitIntoBandsOfWholeRows) {
  // Two columns fit across, so there is one page per band: rows 0 to 10, 11 to 21 and 22 to 29,
  // with each row whole on one page.
  Fill(2, 30);
  EXPECT_EQ(Grid.Print(), 3);
  ASSERT_EQ(PageCount(Pdf.File()), 3);
  EXPECT_TRUE(Contains(PageOf(1), Text(0, 0)));
  EXPECT_TRUE(Contains(PageOf(1), Text(1, 10)));
  EXPECT_FALSE(Contains(PageOf(1), Text(0, 11)));
  EXPECT_TRUE(Contains(PageOf(2), Text(0, 11)));
  EXPECT_TRUE(Contains(PageOf(2), Text(1, 21)));
  EXPECT_TRUE(Contains(PageOf(3), Text(0, 22)));
  EXPECT_TRUE(Contains(PageOf(3), Text(1, 29)));
}

TEST_F(PrintedGrid, PagesRunAcrossFirstThenDown) {
  // Five columns need three pages across (columns 0 to 1, 2 to 3, and 4), and twelve rows need two
  // bands (0 to 10, and 11), so 3 × 2 = 6 sheets; the list gives each sheet's top-left cell in
  // printing order.
  Fill(5, 12);
  EXPECT_EQ(Grid.Print(), 6);
  ASSERT_EQ(PageCount(Pdf.File()), 6);
  const std::vector<std::pair<int, int>> firstCellOfPage{{0, 0}, {2, 0}, {4, 0}, {0, 11}, {2, 11}, {4, 11}};
  for (int page = 1; page <= 6; ++page) {
    const auto [col, row] = firstCellOfPage[page - 1];
    EXPECT_TRUE(Contains(PageOf(page), Text(col, row))) << page;
  }
  EXPECT_FALSE(Contains(PageOf(1), Text(2, 0)));
  EXPECT_TRUE(Contains(PageOf(1), Text(1, 10)));
}

TEST_F(PrintedGrid, RepeatedFixedRowsAndColumnsHeadEveryPage) {
  Fill(5, 30);
  Grid.SetFixedCols(1);
  Grid.SetFixedRows(1);
  // Column 0 and row 0 repeat on every page, so each page has room for only one more column, and
  // each band after the first adds ten new rows under the repeated heading row.
  Grid.SetPrintOptions(Grid.GetPrintOptions() + TTabrixPrintOptions{poRepeatFixedCols, poRepeatFixedRows});
  const int sheets = Grid.Print();
  ASSERT_EQ(PageCount(Pdf.File()), sheets);
  // Every page shows the corner cell; after the first band each band starts with the next row.
  for (int page = 1; page <= sheets; ++page) EXPECT_TRUE(Contains(PageOf(page), Text(0, 0))) << page;
  // Page 2 is the next step across: column 2 under the repeated heading row, while column 1 stays
  // on page 1.
  EXPECT_TRUE(Contains(PageOf(2), Text(2, 0)));
  EXPECT_FALSE(Contains(PageOf(2), Text(1, 1)));
  // With three bands down, sheets / 3 pages make one band across, so the page after them starts
  // the second band, beginning at row 11 under the repeated heading row.
  const int secondBand = sheets / 3 + 1;
  EXPECT_TRUE(Contains(PageOf(secondBand), Text(0, 11)));
  EXPECT_TRUE(Contains(PageOf(secondBand), Text(1, 0)));
}

TEST_F(PrintedGrid, AMergedTitleInRepeatedRowsIsDrawnOncePerPageWithinItsTable) {
  Fill(5, 6);
  Grid.SetFixedCols(1);
  Grid.SetFixedRows(1);
  Grid.SetPrintOptions(Grid.GetPrintOptions() + TTabrixPrintOptions{poRepeatFixedCols, poRepeatFixedRows});
  // The title over every column of the heading row, centred over what a page shows of it.
  Grid.GetCells(0, 0)->SetValue(Variant(WideString(u"RaceTitle")));
  Grid.GetCells(0, 0)->SetHorizontalAlignment(haCenter);
  // The merged area covers row 0 from column 0 to column 4, which is wider than any one page.
  Grid.DoMergeAbsolute(0, 0, 0, 4);
  const int sheets = Grid.Print();
  // Six rows fit one band, and column 0 plus one of columns 1 to 4 per page gives four sheets,
  // with page p showing column p.
  ASSERT_EQ(sheets, 4);
  // Every page shows two columns: the first and one more, the same width as on the first page.
  const auto first = WordSpans(Pdf.File(), 1, "RaceTitle");
  ASSERT_EQ(first.size(), 1u);
  for (int page = 2; page <= sheets; ++page) {
    EXPECT_TRUE(Contains(PageOf(page), Text(page, 1))) << page;
    const auto spans = WordSpans(Pdf.File(), page, "RaceTitle");
    ASSERT_EQ(spans.size(), 1u) << page;
    // The title's first span coordinate on every page stays within 1 of page 1's, because each
    // page shows an equally wide slice of the merged area to centre it in.
    EXPECT_NEAR(spans[0].first, first[0].first, 1) << page;
  }
}

TEST_F(PrintedGrid, OnePageOfTheLayoutOnOneSheet) {
  Fill(5, 12);
  // Page 2 of the six-page layout holds columns 2 and 3 of the first band, so neither column 0 nor
  // column 4 appears.
  EXPECT_EQ(Grid.PrintPage(2), 1);
  ASSERT_EQ(PageCount(Pdf.File()), 1);
  EXPECT_TRUE(Contains(PageOf(1), Text(2, 0)));
  EXPECT_FALSE(Contains(PageOf(1), Text(0, 0)));
  EXPECT_FALSE(Contains(PageOf(1), Text(4, 0)));
  // Page 0 and a page beyond the layout open and close a job that draws nothing.
  EXPECT_EQ(Grid.PrintPage(0), 1);
  EXPECT_EQ(PageCount(Pdf.File()), 1);
  EXPECT_FALSE(Contains(PageOf(1), "x"));
  EXPECT_EQ(Grid.PrintPage(7), 1);
  // A negative page number gives -1.
  EXPECT_EQ(Grid.PrintPage(-1), -1);
}

TEST_F(PrintedGrid, RangesAreCheckedAndPrintedAlone) {
  Fill(4, 4);
  // Each of these is rejected with -1: first column after the last, first row after the last,
  // column 4 in a four-column grid, and a negative column; none of them writes a file.
  EXPECT_EQ(Grid.PrintRange(2, 0, 1, 3), -1);
  EXPECT_EQ(Grid.PrintRange(0, 3, 1, 2), -1);
  EXPECT_EQ(Grid.PrintRange(0, 0, 4, 1), -1);
  EXPECT_EQ(Grid.PrintRange(-1, 0, 1, 1), -1);
  EXPECT_FALSE(std::filesystem::exists(Pdf.File()));
  // The range from cell (1, 1) to (2, 2) prints alone on one sheet, with its corners in and the
  // grid's outer corners out.
  EXPECT_EQ(Grid.PrintRange(1, 1, 2, 2), 1);
  const std::string page = PageOf(1);
  EXPECT_TRUE(Contains(page, Text(1, 1)));
  EXPECT_TRUE(Contains(page, Text(2, 2)));
  EXPECT_FALSE(Contains(page, Text(0, 0)));
  EXPECT_FALSE(Contains(page, Text(3, 3)));
}

TEST_F(PrintedGrid, PrinterErrorsReachTheCallerAndLeaveAnOpenJobAlone) {
  Fill(2, 2);
  // A job that is already open makes Print throw EPrinter and leaves that job running for its
  // owner to end.
  Pdf.Get().BeginDoc();
  EXPECT_THROW(Grid.Print(), EPrinter);
  EXPECT_TRUE(Pdf.Get().GetPrinting());
  Pdf.Get().EndDoc();
  // A file in a folder that does not exist makes the job fail; the exception still reaches the
  // caller, and no job stays open.
  Pdf.Get().SetFileName(Pdf.File() + "/no/such/folder.pdf");
  EXPECT_THROW(Grid.Print(), EPrinter);
  EXPECT_FALSE(Pdf.Get().GetPrinting());
}

TEST_F(PrintedGrid, SpreadsheetHeadingsPrintOnlyWhenAsked) {
  // Three columns of 100 fit one sheet. No cell name holds a capital letter, so "A" or "B" on the
  // page can only come from printed headings.
  Fill(3, 3, 100, 100);
  Grid.SetSpreadsheetHeaders(true);
  Grid.CellByName(u"A1")->SetValue(Variant(u"first"));
  EXPECT_EQ(Grid.Print(), 1);
  std::string page = PageOf(1);
  EXPECT_TRUE(Contains(page, "first"));
  EXPECT_FALSE(Contains(page, "B"));
  Grid.SetPrintOptions(Grid.GetPrintOptions() + TTabrixPrintOptions{poPrintSpreadsheetHeaders});
  EXPECT_EQ(Grid.Print(), 1);
  page = PageOf(1);
  EXPECT_TRUE(Contains(page, "A"));
  EXPECT_TRUE(Contains(page, "B"));
  EXPECT_TRUE(Contains(page, "2"));
}

TEST_F(PrintedGrid, HeaderAndFooterOnEveryPageAndPageEvents) {
  Fill(2, 30);
  Grid.GetPrintHeader()->GetLines()->Add("Header Line");
  Grid.GetPrintFooter()->GetLines()->Add("Footer Line");
  Grid.GetPrintFooter()->SetAlignment(taRightJustify);
  std::vector<int> pages;
  // Called once per page, in order, before the page is drawn; the throw on page 3 does not stop
  // the job, since every page is still printed and reported.
  Grid.OnPrintPageBegin = [&](TObject* Sender, int APage) {
    EXPECT_EQ(Sender, &Grid);
    pages.push_back(APage);
    // Changes made here count for this very page.
    if (APage == 2) Grid.GetPrintHeader()->GetLines()->Put(0, "Second Header");
    if (APage == 3) throw std::runtime_error("dropped");
  };
  const int sheets = Grid.Print();
  ASSERT_GE(sheets, 3);
  EXPECT_EQ(PageCount(Pdf.File()), sheets);
  std::vector<int> expected;
  for (int page = 1; page <= sheets; ++page) expected.push_back(page);
  EXPECT_EQ(pages, expected);
  EXPECT_TRUE(Contains(PageOf(1), "Header Line"));
  EXPECT_TRUE(Contains(PageOf(2), "Second Header"));
  for (int page = 1; page <= sheets; ++page) EXPECT_TRUE(Contains(PageOf(page), "Footer Line")) << page;
}

TEST_F(PrintedGrid, HeaderAndFooterKeepOneSizeWhateverTheFit) {
  Fill(5, 30);
  Grid.GetPrintHeader()->GetLines()->Add("HeaderWord");
  Grid.GetPrintFooter()->GetLines()->Add("FooterWord");
  ASSERT_GE(Grid.Print(), 2);
  const double header = WordHeight(Pdf.File(), 1, "HeaderWord");
  const double footer = WordHeight(Pdf.File(), 1, "FooterWord");
  ASSERT_GT(header, 0);
  ASSERT_GT(footer, 0);
  // Fitted one page wide (several pages tall) and one page tall.
  for (const auto [wide, tall] : {std::pair{1, 0}, std::pair{0, 1}}) {
    // Each pass sets both options, so the second pass clears the ShrinkToPagesWide set by the
    // first.
    Grid.GetPrintToFitOptions()->ShrinkToPagesWide = wide;
    Grid.GetPrintToFitOptions()->ShrinkToPagesTall = tall;
    const int sheets = Grid.Print();
    for (int page = 1; page <= sheets; ++page) {
      EXPECT_NEAR(WordHeight(Pdf.File(), page, "HeaderWord"), header, 0.1) << wide << " " << tall << " " << page;
      EXPECT_NEAR(WordHeight(Pdf.File(), page, "FooterWord"), footer, 0.1) << wide << " " << tall << " " << page;
    }
  }
}

TEST_F(PrintedGrid, ShrinkToOnePageWideKeepsTheAspect) {
  Fill(5, 4);
  // Five columns of 300 need three pages across unscaled; shrinking to one page wide scales the
  // whole grid, so all 4 rows and 5 columns land on a single sheet.
  Grid.GetPrintToFitOptions()->ShrinkToPagesWide = 1;
  EXPECT_EQ(Grid.Print(), 1);
  const std::string page = PageOf(1);
  EXPECT_TRUE(Contains(page, Text(0, 0)));
  EXPECT_TRUE(Contains(page, Text(4, 3)));
}

TEST_F(PrintedGrid, ExpandToTwoPagesWideSpreadsANarrowGrid) {
  // Four columns of 100 and two rows of 20 fit on one sheet; expanding to two pages wide scales
  // them up until the columns split, with column 3 going to page 2.
  Fill(4, 2, 100, 20);
  EXPECT_EQ(Grid.Print(), 1);
  Grid.GetPrintToFitOptions()->ExpandToPagesWide = 2;
  EXPECT_EQ(Grid.Print(), 2);
  EXPECT_TRUE(Contains(PageOf(1), Text(0, 0)));
  EXPECT_TRUE(Contains(PageOf(2), Text(3, 1)));
  EXPECT_FALSE(Contains(PageOf(2), Text(0, 0)));
}

TEST_F(PrintedGrid, SeveralGridsInOneJob) {
  Fill(2, 3);
  TTabrix second(nullptr);
  second.SetColCount(2);
  second.SetRowCount(2);
  second.SetFixedCols(0);
  second.SetFixedRows(0);
  second.SetDefaultColWidth(200);
  second.GetCells(0, 0)->SetValue(Variant(u"secondgrid"));
  second.GetPrintHeader()->GetLines()->Add("never shown");
  std::vector<int> continued;
  second.OnPrintPageContinued = [&](TObject*, int APage) { continued.push_back(APage); };
  TTabrix third(nullptr);
  third.SetColCount(2);
  third.SetRowCount(2);
  third.SetFixedCols(0);
  third.SetFixedRows(0);
  third.SetDefaultColWidth(200);
  third.GetCells(0, 0)->SetValue(Variant(u"thirdgrid"));
  // BeginPrint opens the job, prints Grid and returns the position below it; ContinuePrint adds a
  // grid and returns the next position; EndPrint adds the last grid, closes the job and returns
  // the sheet count.
  const int position = Grid.BeginPrint();
  EXPECT_TRUE(Pdf.Get().GetPrinting());
  // Three rows of 100 pixels below the top of the sheet, in grid pixels.
  EXPECT_EQ(position, 300);
  // A space of a page and a half counts as none: the next grid follows right below.
  const int next = second.ContinuePrint(position, 1.5L);
  // The second grid's rows follow at once; its row height is read back because only the width was
  // set.
  EXPECT_EQ(next, position + second.GetRowHeights(0) + second.GetRowHeights(1));
  EXPECT_EQ(third.EndPrint(next, 0.05L), 1);
  EXPECT_FALSE(Pdf.Get().GetPrinting());
  // OnPrintPageContinued fires once, for page 1, when the second grid carries on the page already
  // begun; its header is not printed there.
  EXPECT_EQ(continued, std::vector<int>{1});
  ASSERT_EQ(PageCount(Pdf.File()), 1);
  const std::string page = PageOf(1);
  EXPECT_TRUE(Contains(page, Text(1, 2)));
  EXPECT_TRUE(Contains(page, "secondgrid"));
  EXPECT_TRUE(Contains(page, "thirdgrid"));
  EXPECT_FALSE(Contains(page, "never shown"));
  // Each grid below the one before it.
  EXPECT_LT(page.find(Text(1, 2)), page.find("secondgrid"));
  EXPECT_LT(page.find("secondgrid"), page.find("thirdgrid"));
}

TEST_F(PrintedGrid, PreviewRecordsOnePageWithoutAJob) {
  Fill(5, 12);
  // Without an image, PrintPreview still lays out the grid and returns the six-page count, and it
  // neither writes a file nor starts a job.
  EXPECT_EQ(Grid.PrintPreview(nullptr, 1), 6);
  EXPECT_FALSE(std::filesystem::exists(Pdf.File()));
  EXPECT_FALSE(Pdf.Get().GetPrinting());

  TImage image(nullptr);
  image.SetWidth(400);
  image.SetAutoSize(true);
  // Page 2 is recorded into an image 400 wide with AutoSize on: the image keeps its width, takes
  // the page's height, turns on stretching and turns AutoSize off.
  EXPECT_EQ(Grid.PrintPreview(&image, 2), 6);
  EXPECT_EQ(image.GetWidth(), 400);
  // The printable area's height at the image's width: 297 / 210 * 400.
  EXPECT_NEAR(image.GetHeight(), 566, 1);
  EXPECT_TRUE(image.GetStretch());
  EXPECT_FALSE(image.GetAutoSize());
  auto* metafile = dynamic_cast<TMetafile*>(image.GetPicture()->GetGraphic());
  ASSERT_NE(metafile, nullptr);
  // The recorded metafile is as wide as the printer's page, so stretching maps the whole sheet
  // into the image.
  EXPECT_EQ(metafile->GetWidth(), Pdf.Get().GetPageWidth());

  // The page is white with ink where the cells are, and page 2 differs from page 1.
  auto render = [&](int Page) {
    EXPECT_EQ(Grid.PrintPreview(&image, Page), 6);
    TBitmap bitmap;
    bitmap.SetSize(400, 566);
    // Drawn stretched into a 400 by 566 bitmap, the size the image took above, then copied so the
    // result keeps its pixels after the bitmap is destroyed.
    bitmap.GetCanvas()->StretchDraw(TRect{0, 0, 400, 566}, image.GetPicture()->GetGraphic());
    return bitmap.GetImage().copy();
  };
  const QImage first = render(1);
  const QImage second = render(2);
  // The mask drops the alpha byte so that only colour is compared; the bottom-right corner is
  // blank paper.
  EXPECT_EQ(first.pixel(399, 565) & 0xFFFFFF, 0xFFFFFFu);
  int ink = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 400; ++x) ink += (first.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu;
  }
  EXPECT_GT(ink, 100);
  // Page 2 shows columns 2 and 3, so its pixels differ from page 1's.
  EXPECT_NE(first, second);
}

}  // namespace

TEST_F(PrintedGrid, RichTextCellsPrintTheirRichText) {
  Fill(2, 2);
  // In RTF mode, a cell value holding RTF markup is rendered as rich text.
  Grid.SetRTFMode(true);
  Grid.GetCells(1, 1)->SetValue(Variant(AnsiString(R"({\rtf1\ansi\pard Runner {\b Kim} first\par})")));
  EXPECT_EQ(Grid.Print(), 1);
  const std::string page = PageOf(1);
  // The rich text is rendered, not its markup.
  EXPECT_TRUE(Contains(page, "Runner Kim first")) << page;
  EXPECT_FALSE(Contains(page, "rtf1")) << page;
  EXPECT_TRUE(Contains(page, Text(0, 0)));
  // Its formatting comes along: only the bold word needs a bold font on the page.
  EXPECT_TRUE(Contains(RunCommand("pdffonts '" + Pdf.File() + "'"), "Bold"));
}

TEST_F(PrintedGrid, RichTextPrintsAsLargeAsThePlainTextBesideIt) {
  Fill(2, 2);
  Grid.SetRTFMode(true);
  Grid.GetCells(1, 1)->SetValue(Variant(AnsiString(R"({\rtf1\ansi\pard Runner {\b Kim} first\par})")));
  EXPECT_EQ(Grid.Print(), 1);
  const double plain = WordHeight(Pdf.File(), 1, Text(0, 0));
  const double rich = WordHeight(Pdf.File(), 1, "Runner");
  ASSERT_GT(plain, 0);
  ASSERT_GT(rich, 0);
  // The ratio of the two word heights must lie within 0.25 of 1; for example, 10 points against 9
  // passes.
  EXPECT_NEAR(rich / plain, 1.0, 0.25) << rich << " points against " << plain;
}

TEST_F(PrintedGrid, PreviewShowsRichTextAsLargeAsPlainText) {
  Fill(1, 2);
  // With grid lines off, the only dark pixels are the text of the two cells.
  Grid.SetPrintOptions(Grid.GetPrintOptions() - TTabrixPrintOptions{poPrintGridLines});
  Grid.SetRTFMode(true);
  Grid.GetCells(0, 1)->SetValue(Variant(AnsiString(R"({\rtf1\ansi\pard Runner Kim\par})")));
  TImage image(nullptr);
  image.SetWidth(1240);  // about 150 dots per inch
  ASSERT_EQ(Grid.PrintPreview(&image, 1), 1);
  TBitmap bitmap;
  bitmap.SetSize(image.GetWidth(), image.GetHeight());
  bitmap.GetCanvas()->StretchDraw(TRect{0, 0, image.GetWidth(), image.GetHeight()}, image.GetPicture()->GetGraphic());
  const QImage page = bitmap.GetImage();
  // The heights of the bands of rows that hold ink: one per line of text.
  std::vector<int> lines;
  bool inLine = false;
  for (int y = 0; y < page.height(); ++y) {
    bool ink = false;
    // A pixel row with any pixel darker than grey 160 counts as ink, and each run of consecutive
    // ink rows becomes one entry holding its height; for example, ink on rows 10 to 21 and then 40
    // to 50 gives {12, 11}.
    for (int x = 0; x < page.width() && !ink; ++x) ink = qGray(page.pixel(x, y)) < 160;
    if (ink && !inLine) lines.push_back(0);
    if (ink) ++lines.back();
    inLine = ink;
  }
  // The two bands are the plain text in row 0 and the rich text in row 1, and the rich line's
  // height must lie within 0.35 of the plain one's.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(static_cast<double>(lines[1]) / lines[0], 1.0, 0.35) << lines[1] << " rows against " << lines[0];
}
