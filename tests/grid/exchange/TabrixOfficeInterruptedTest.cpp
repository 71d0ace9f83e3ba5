/*
 * Checks that a grid exchange with an Office file that ends part-way leaves the old file, the
 * folder, COM and the drawing hold as they were before the exchange. The first test writes a small
 * grid to each of an .xlsx and a .docx file. It then exports a large grid under a file size limit,
 * expects that export to fail, and compares the file byte for byte. The second test uses a grid
 * whose progress reports throw. It checks the update count and the COM count after an import and
 * after each kind of export.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "ScratchFolder.h"
#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/office/OleAutomation.h"
#include "support/FileSizeLimit.h"

namespace {

// What a progress handler outside the class library's exceptions might raise.
struct TAbandoned {};

// A grid whose progress reports raise on the first step, so that the exchange ends half-way.
class TAbandoningGrid : public TTabrix {
 public:
  using TTabrix::TTabrix;

 protected:
  // Throwing a type outside the library's exceptions, instead of setting the cancel flag, checks
  // that cleanup runs on any exception and not only on the library's own.
  void ExportProgress(int, int, bool&) override { throw TAbandoned(); }
  void ImportProgress(int, int, bool&) override { throw TAbandoned(); }
};

// The small grid gives the old file that the later, failing export must leave untouched.
void FillSmallGrid(TTabrix& Grid) {
  Grid.SetColCount(2);
  Grid.SetRowCount(2);
  Grid.GetCells(0, 0)->SetValue(Variant(WideString(u"bib")));
  Grid.GetCells(1, 1)->SetValue(Variant(12.0));
}

// Texts that differ in every cell, which the zipped file cannot pack into a few bytes.
void FillLargeGrid(TTabrix& Grid) {
  Grid.SetColCount(10);
  Grid.SetRowCount(600);
  // The fixed seed 3 makes the texts, and so the exported file's size, the same on every run.
  std::mt19937 random(3);
  std::uniform_int_distribution<int> letter('a', 'z');
  // 600 rows by 10 columns of 12 letters each give 72000 random letters.
  for (int row = 0; row < 600; ++row) {
    for (int col = 0; col < 10; ++col) {
      WideString text(12, u' ');
      for (char16_t& c : text) c = static_cast<char16_t>(letter(random));
      Grid.GetCells(col, row)->SetValue(Variant(text));
    }
  }
}

}  // namespace

TEST(TabrixOfficeInterrupted, AnExportOntoAFullDiskKeepsTheOldFileWhole) {
  struct TCase {
    const char* Name;
    std::function<bool(TTabrix& Grid, const std::string& File)> Export;
  };
  const TCase cases[] = {
      {"results.xlsx", [](TTabrix& Grid, const std::string& File) { return Grid.ExportToExcelFile(File, 0); }},
      {"results.docx", [](TTabrix& Grid, const std::string& File) { return Grid.ExportToWordFile(File, 0); }},
  };
  // 16384 bytes is the room the large export is allowed; the last check in the loop proves the
  // large grid really needs more than that.
  constexpr rlim_t kRoomLeft = 16384;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScratchFolder folder;
    const std::string file = folder.File(c.Name);
    TTabrix small(nullptr);
    FillSmallGrid(small);
    // This export must succeed before the limit is set, so that there is an old file to compare
    // against.
    ASSERT_TRUE(c.Export(small, file));
    const std::string old = TScratchFolder::Read(file);
    TTabrix large(nullptr);
    FillLargeGrid(large);
    {
      // The limit holds only inside this block, so the export after it runs without the limit.
      const TFileSizeLimit fullDisk(kRoomLeft);
      EXPECT_FALSE(c.Export(large, file));
    }
    // Comparing whole contents shows that the failed export wrote nothing into the old file in
    // place.
    EXPECT_TRUE(TScratchFolder::Read(file) == old)
        << "the file holds " << TScratchFolder::Read(file).size() << " bytes";
    const auto names = std::filesystem::directory_iterator(std::filesystem::path(file).parent_path());
    // Exactly one entry in the folder means the failed export left no other file beside the
    // target.
    EXPECT_EQ(std::distance(begin(names), end(names)), 1) << "nothing is left beside the file";
    // A count of 0 shows the failed export left no COM initialization outstanding.
    EXPECT_EQ(CoInitializeCount(), 0);
    ASSERT_TRUE(c.Export(large, file));
    EXPECT_GT(std::filesystem::file_size(file), kRoomLeft) << "the grid needs more room than the disk had";
  }
}

TEST(TabrixOfficeInterrupted, AnExchangeThatEndsByAnyRaiseGivesBackComAndItsDrawingHold) {
  TScratchFolder folder;
  TTabrix source(nullptr);
  FillSmallGrid(source);
  const std::string file = folder.File("small.xlsx");
  ASSERT_TRUE(source.ExportToExcelFile(file, 0));
  ASSERT_EQ(CoInitializeCount(), 0);

  TAbandoningGrid grid(nullptr);
  FillSmallGrid(grid);
  {
    // The import gives back the drawing hold it took, and only that: the caller's stays.
    const TDrawingHold callers(grid, TDrawingHold::rsRefit);
    // held includes the caller's own hold, so the import must end with exactly this count: it may
    // neither drop the caller's hold nor keep its own.
    const int held = grid.GetUpdateCount();
    EXPECT_THROW(grid.ImportFromExcelFile(file, Variant::Null(), false), TAbandoned);
    EXPECT_EQ(grid.GetUpdateCount(), held);
  }
  EXPECT_EQ(CoInitializeCount(), 0);
  // Both export paths must give COM back too, each checked right after its throw.
  EXPECT_THROW(grid.ExportToExcelFile(folder.File("abandoned.xlsx"), 0), TAbandoned);
  EXPECT_EQ(CoInitializeCount(), 0);
  EXPECT_THROW(grid.ExportToWordFile(folder.File("abandoned.docx"), 0), TAbandoned);
  EXPECT_EQ(CoInitializeCount(), 0);
}
