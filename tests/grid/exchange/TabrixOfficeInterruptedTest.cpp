#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/office/OleAutomation.h"

namespace {

// What a progress handler outside the class library's exceptions might raise.
struct TAbandoned {};

// A grid whose progress reports raise on the first step, so that the exchange ends half-way.
class TAbandoningGrid : public TTabrix {
 public:
  using TTabrix::TTabrix;

 protected:
  void ExportProgress(int, int, bool&) override { throw TAbandoned(); }
  void ImportProgress(int, int, bool&) override { throw TAbandoned(); }
};

void FillSmallGrid(TTabrix& Grid) {
  Grid.SetColCount(2);
  Grid.SetRowCount(2);
  Grid.GetCells(0, 0)->SetValue(Variant(WideString(u"bib")));
  Grid.GetCells(1, 1)->SetValue(Variant(12.0));
}

}  // namespace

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
    const int held = grid.GetUpdateCount();
    EXPECT_THROW(grid.ImportFromExcelFile(file, Variant::Null(), false), TAbandoned);
    EXPECT_EQ(grid.GetUpdateCount(), held);
  }
  EXPECT_EQ(CoInitializeCount(), 0);
  EXPECT_THROW(grid.ExportToExcelFile(folder.File("abandoned.xlsx"), 0), TAbandoned);
  EXPECT_EQ(CoInitializeCount(), 0);
  EXPECT_THROW(grid.ExportToWordFile(folder.File("abandoned.docx"), 0), TAbandoned);
  EXPECT_EQ(CoInitializeCount(), 0);
}
