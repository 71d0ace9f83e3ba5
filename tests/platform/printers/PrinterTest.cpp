/*
 * Tests a TPrinter that writes PDF files. For each test the fixture makes a fresh temporary
 * folder, selects printer index -1 and points the file name at job.pdf inside that folder;
 * TearDown then deletes the folder. A job runs BeginDoc, drawing on GetCanvas, NewPage as needed,
 * then EndDoc or Abort. The tests check page metrics, the text on each written page, the errors
 * raised when that order is broken, and swapping the global printer.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/classes/StringList.h"
#include "platform/graphics/Canvas.h"
#include "platform/printers/Printer.h"
#include "support/PdfInspection.h"

namespace {

using namespace pdf_inspection;

class PdfPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "printer-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so it needs the writable buffer that std::string::data
    // gives in C++17. The folder is created with mode 0700.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Folder = pattern;
    // The index is chosen before the file name. The tests rely on index -1 together with a file
    // name to produce PDF output at File().
    Printer.SetPrinterIndex(-1);
    Printer.SetFileName(File());
  }
  // remove_all also deletes whatever job.pdf a test left behind.
  void TearDown() override { std::filesystem::remove_all(Folder); }
  std::string File() const { return (Folder / "job.pdf").string(); }

  std::filesystem::path Folder;
  TPrinter Printer;
};

// A4 at 600 dpi works out as 210 / 25.4 × 600 ≈ 4960.6, so 4961, and 297 / 25.4 × 600 ≈ 7015.7, so
// 7016. Rounding the width to 595 points gives 595 / 72 × 600 ≈ 4958, which the tolerance of 4
// allows.
TEST_F(PdfPrinter, APdfPageIsA4At600DotsPerInch) {
  EXPECT_EQ(Printer.GetPixelsPerInchX(), 600);
  EXPECT_EQ(Printer.GetPixelsPerInchY(), 600);
  // 210 mm by 297 mm, within the rounding of the page size to whole points.
  EXPECT_NEAR(Printer.GetPageWidth(), 4961, 4);
  EXPECT_NEAR(Printer.GetPageHeight(), 7016, 4);
  // Landscape swaps width and height.
  Printer.SetOrientation(poLandscape);
  EXPECT_NEAR(Printer.GetPageWidth(), 7016, 4);
  EXPECT_NEAR(Printer.GetPageHeight(), 4961, 4);
}

TEST_F(PdfPrinter, JobWithTwoSheetsWritesTwoPagesOfText) {
  Printer.SetTitle("Two sheets");
  Printer.BeginDoc();
  EXPECT_TRUE(Printer.GetPrinting());
  EXPECT_EQ(Printer.GetPageNumber(), 1);
  // The same canvas pointer is used again after NewPage.
  TCanvas* canvas = Printer.GetCanvas();
  canvas->GetFont()->SetName("Arial");
  canvas->GetFont()->SetHeight(-100);
  canvas->TextOut(300, 300, AnsiString("FirstSheet"));
  Printer.NewPage();
  EXPECT_EQ(Printer.GetPageNumber(), 2);
  canvas->TextOut(300, 300, AnsiString("SecondSheet"));
  Printer.EndDoc();
  EXPECT_FALSE(Printer.GetPrinting());
  // EndDoc leaves the page count at the last page instead of resetting it.
  EXPECT_EQ(Printer.GetPageNumber(), 2);
  ASSERT_EQ(PageCount(File()), 2);
  EXPECT_TRUE(Contains(PageText(File(), 1), "FirstSheet"));
  // Checks that text drawn after NewPage did not land on the first page.
  EXPECT_FALSE(Contains(PageText(File(), 1), "SecondSheet"));
  EXPECT_TRUE(Contains(PageText(File(), 2), "SecondSheet"));
}

TEST_F(PdfPrinter, MisuseRaisesClearErrors) {
  TCanvas* canvas = Printer.GetCanvas();
  // Measuring needs no job, drawing does.
  EXPECT_GT(canvas->TextWidth(AnsiString("measure")), 0);
  // Drawing outside a job raises EPrinter, while measuring text outside a job works.
  EXPECT_THROW(canvas->FillRect(TRect{0, 0, 10, 10}), EPrinter);
  try {
    Printer.NewPage();
    FAIL() << "NewPage without a job";
  } catch (const EPrinter& e) {
    EXPECT_EQ(e.Message, "Printing not in progress");
  }
  EXPECT_THROW(Printer.EndDoc(), EPrinter);
  EXPECT_THROW(Printer.SetPrinterIndex(Printer.GetPrinters()->GetCount()), EPrinter);
  EXPECT_THROW(Printer.SetPrinterIndex(-2), EPrinter);
  Printer.BeginDoc();
  try {
    Printer.BeginDoc();
    FAIL() << "a second BeginDoc";
  } catch (const EPrinter& e) {
    EXPECT_EQ(e.Message, "Printing in progress");
  }
  EXPECT_THROW(Printer.SetPrinterIndex(-1), EPrinter);
  // Ends the job so the fixture's printer is not left printing.
  Printer.EndDoc();
}

TEST_F(PdfPrinter, AbortDropsTheJobAndAnUnwritableFileRefusesToStart) {
  Printer.BeginDoc();
  Printer.GetCanvas()->TextOut(10, 10, AnsiString("gone"));
  // After Abort, Aborted is set, Printing is cleared and no job.pdf is left in the folder.
  Printer.Abort();
  EXPECT_TRUE(Printer.GetAborted());
  EXPECT_FALSE(Printer.GetPrinting());
  EXPECT_FALSE(std::filesystem::exists(File()));
  // The folder named here does not exist, so BeginDoc must fail before any job starts.
  Printer.SetFileName((Folder / "missing" / "job.pdf").string());
  EXPECT_THROW(Printer.BeginDoc(), EPrinter);
  EXPECT_FALSE(Printer.GetPrinting());
}

TEST(GlobalPrinter, CanBeReplacedAndGivenBack) {
  auto mine = std::make_unique<TPrinter>();
  TPrinter* previous = SetPrinter(mine.get());
  EXPECT_EQ(Printer(), mine.get());
  // SetPrinter returns the printer it replaced, which allows it to be restored.
  EXPECT_EQ(SetPrinter(previous), mine.get());
  mine.reset();
  // Once the earlier printer is restored, destroying the one made here leaves Printer() non-null.
  EXPECT_NE(Printer(), nullptr);
}

}  // namespace
