// The formula engine works on the sheet model alone: a sheet that is no grid, over a store of
// plain stored cells, has its formulas evaluated, its references followed into another sheet and
// its results reported, with no control linked into this program.
#include "grid/model/FormulaSheet.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "grid/model/FormulaServices.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixDualCollection.h"
#include "grid/model/TabrixModelOwner.h"
#include "grid/model/TabrixStoredCell.h"
#include "platform/system/Ownership.h"
#include "platform/system/TextEncoding.h"

namespace {

class TPlainSheet : public TTabrixModelOwner, public TFormulaSheet {
 public:
  TPlainSheet() : FCells(this, nullptr, [](TTabrixDualCollection* c) { return MakeOwned<TTabrixStoredCell>(c); }) {}

  TTabrixStoredCell* Put(int Col, int Row) {
    TTabrixDualCollectionItem* item = nullptr;
    int index = 0;
    if (!FCells.FindItemID(Col, Row, item, index)) item = FCells.Add(Col, Row, index);
    return static_cast<TTabrixStoredCell*>(item);
  }
  Variant ValueAt(const WideString& Name) { return SheetCellByName(Name)->GetValue(); }

  void CellBorderChanged(TTabrixStoredCell&, const TTabrixCellInnerBorder&, bool, bool) override {}
  TColor CellGridLineColor(const TTabrixStoredCell&, TCellSide) const override { return clDefault; }
  void StoreChangedWhileDesigning() override {}
  TFormulaSheet* GetFormulaSheet() override { return this; }

  TTabrixDualCollection* SheetCells() const override { return &FCells; }
  int SheetHeadings() const override { return 0; }
  int SheetColCount() const override { return 10; }
  int SheetRowCount() const override { return 10; }
  TTabrixStoredCell* SheetCellByName(const WideString& Name) override {
    int col = 0;
    int row = 0;
    EXPECT_TRUE(ParseA1Name(Name, col, row));
    return Put(col - 1, row - 1);
  }
  TFormulaSheet* OtherSheet(const AnsiString& Name) override {
    const auto found = Others.find(Name);
    return found == Others.end() ? nullptr : found->second;
  }
  bool HasRecalculateCellHandler() const override { return false; }
  void RecalculateCellHandler(const TTabrixStoredCell&, bool&, Variant&) override {}
  void FormulaResultChanged(TTabrixStoredCell&) override {
    ++ResultsChanged;
    HeldResults += Holds > 0 ? 1 : 0;
  }
  void HoldResultDisplay() override { ++Holds; }
  void ShowHeldResults() override { --Holds; }
  void SheetRecalculated() override {
    ++Recalculations;
    EXPECT_EQ(Holds, 0) << "the handlers hear of a pass once its results show";
  }
  void RecalculateOtherSheets() override {}

  std::map<AnsiString, TFormulaSheet*> Others;
  int ResultsChanged = 0;
  int HeldResults = 0;  // changed while the display was held
  int Holds = 0;
  int Recalculations = 0;

 private:
  mutable TTabrixDualCollection FCells;
};

}  // namespace

TEST(FormulaSheetTest, TheEngineEvaluatesASheetThatIsNoGrid) {
  TPlainSheet sheet;
  TPlainSheet other;
  sheet.Others["Other"] = &other;
  sheet.SheetCellByName(u"A1")->StoreValue(Variant(2));
  sheet.SheetCellByName(u"B1")->WriteFFormula(u"A1*3");
  sheet.SheetCellByName(u"C1")->WriteFFormula(u"B1+Other!A1");
  sheet.SheetCellByName(u"D1")->WriteFFormula(u"Nowhere!A1");
  other.SheetCellByName(u"A1")->StoreValue(Variant(10));

  EXPECT_TRUE(FormulaServices().Recalculate(sheet, nullptr));
  EXPECT_EQ(VarToStr(sheet.ValueAt(u"B1")), "6");
  EXPECT_EQ(VarToStr(sheet.ValueAt(u"C1")), "16");
  EXPECT_TRUE(sheet.SheetCellByName(u"D1")->ReadFError()) << "a sheet the owner does not know";
  EXPECT_EQ(sheet.Recalculations, 1);
  EXPECT_GE(sheet.ResultsChanged, 2);
  EXPECT_EQ(sheet.HeldResults, sheet.ResultsChanged) << "a pass shows its results at its end";
  EXPECT_EQ(sheet.Holds, 0);
}

namespace {

// The formula cells of a store found the plain way: every cell, in the order of the list.
std::vector<TTabrixDualCollectionItem*> FormulaCellsByWalk(const TTabrixDualCollection& Cells) {
  std::vector<TTabrixDualCollectionItem*> found;
  for (int i = 0; i < Cells.GetCount(); ++i) {
    auto* cell = static_cast<TTabrixStoredCell*>(Cells.GetItem(i));
    if (!cell->ReadFFormula().empty()) found.push_back(cell);
  }
  return found;
}

}  // namespace

// A recalculation reads the formula cells the store keeps as formulas are written and removed;
// they must be those a walk of the store finds, in its order, whatever happened to the cells.
TEST(FormulaSheetTest, TheStoreKeepsItsFormulaCellsInItsOrder) {
  for (unsigned seed : {3u, 11u, 2026u}) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TPlainSheet sheet;
    TTabrixDualCollection& cells = *sheet.SheetCells();
    for (int step = 0; step < 2000; ++step) {
      TTabrixStoredCell* cell = sheet.Put(pick(0, 8), pick(0, 8));
      switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2: cell->WriteFFormula(u"A1+1"); break;
        case 3: cell->WriteFFormula(u""); break;
        case 4: cell->Cleanup(); break;
        case 5: cells.DeleteKey(pick(0, 1) == 0 ? TGridAxis::Col : TGridAxis::Row, pick(0, 8)); break;
        case 6: cells.InsertKey(pick(0, 1) == 0 ? TGridAxis::Col : TGridAxis::Row, pick(0, 8)); break;
        case 7: cells.SetSortByID2(!cells.GetSortByID2()); break;
        case 8: cells.DeleteKeyUp(pick(0, 1) == 0 ? TGridAxis::Col : TGridAxis::Row, pick(4, 12)); break;
        default: cell->StoreValue(Variant(step)); break;
      }
      ASSERT_EQ(cells.FormulaItemsInOrder(), FormulaCellsByWalk(cells)) << "step " << step;
      ASSERT_EQ(cells.HoldsFormulas(), !FormulaCellsByWalk(cells).empty());
    }
  }
}
