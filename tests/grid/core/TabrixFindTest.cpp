/*
 * Tests of the grid's search and replace: Find walks the cells row by row from the current cell,
 * forward with frDown and backward without it, never wraps round, and makes the match current or
 * leaves the current cell where it was. FindEx limits the walk to listed columns. FindAndReplace
 * examines the current cell first, keeps each value's type, skips read-only cells and recalculates
 * formulas once when a value changed. Each test builds its own grid, with data columns and rows 1
 * to 4, and fills it through Put.
 */
#include <gtest/gtest.h>

#include <string>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"

namespace {

// Only frDown is set; an empty TFindOptions{} searches backward.
const TFindOptions kDown{frDown};

// Stores the text as a WideString variant, so every cell written here holds a string, not a
// number.
void Put(TTabrix& Grid, int ACol, int ARow, const char16_t* Text) {
  Grid.GetCells(ACol, ARow)->SetValue(Variant(WideString(Text)));
}

TEST(TabrixFind, WalksForwardFromTheCurrentCellWithoutWrapping) {
  TTabrix grid(nullptr);
  Put(grid, 1, 1, u"apple");
  Put(grid, 4, 1, u"apple pie");
  Put(grid, 1, 2, u"crab apple");
  ASSERT_TRUE(grid.FocusCell(1, 1));
  // A match in the current cell is not found again.
  EXPECT_TRUE(grid.Find(u"apple", kDown));
  EXPECT_EQ(grid.GetCol(), 4);
  EXPECT_EQ(grid.GetRow(), 1);
  // From the last column the walk goes on in the next row.
  EXPECT_TRUE(grid.Find(u"apple", kDown));
  EXPECT_EQ(grid.GetCol(), 1);
  EXPECT_EQ(grid.GetRow(), 2);
  // Nothing follows (1,2), so the search fails and the current cell does not move.
  EXPECT_FALSE(grid.Find(u"apple", kDown));
  EXPECT_EQ(grid.GetCol(), 1);
  EXPECT_EQ(grid.GetRow(), 2);
  // Backward.
  EXPECT_TRUE(grid.Find(u"apple", TFindOptions{}));
  EXPECT_EQ(grid.GetCol(), 4);
  EXPECT_EQ(grid.GetRow(), 1);
  EXPECT_TRUE(grid.Find(u"apple", TFindOptions{}));
  EXPECT_FALSE(grid.Find(u"apple", TFindOptions{}));
  EXPECT_EQ(grid.GetCol(), 1);
  EXPECT_EQ(grid.GetRow(), 1);
  // An empty search text finds nothing.
  EXPECT_FALSE(grid.Find(u"", kDown));
}

TEST(TabrixFind, CaseWholeWordsAndColumnLists) {
  TTabrix grid(nullptr);
  Put(grid, 2, 1, u"xABCx");
  grid.FocusCell(1, 1);
  // Matching ignores case by default and finds the text inside a longer word, so "abc" matches
  // "xABCx".
  EXPECT_TRUE(grid.Find(u"abc", kDown));
  EXPECT_EQ(grid.GetCol(), 2);
  grid.FocusCell(1, 1);
  EXPECT_FALSE(grid.Find(u"abc", TFindOptions{frDown, frMatchCase}));
  EXPECT_EQ(grid.GetCol(), 1);

  Put(grid, 1, 2, u"concatenate");
  Put(grid, 3, 2, u"the cat sat");
  grid.FocusCell(1, 1);
  // Whole-word matching passes "concatenate" at (1,2) and stops at "the cat sat" at (3,2), still
  // ignoring case.
  EXPECT_TRUE(grid.Find(u"CAT", TFindOptions{frDown, frWholeWord}));
  EXPECT_EQ(grid.GetCol(), 3);
  EXPECT_EQ(grid.GetRow(), 2);

  // Only the listed columns are searched.
  grid.FocusCell(1, 1);
  // With only column 1 listed, (3,2) is out of reach and the substring match in "concatenate" at
  // (1,2) is found.
  EXPECT_TRUE(grid.FindEx(u"cat", kDown, {1}));
  EXPECT_EQ(grid.GetCol(), 1);
  EXPECT_EQ(grid.GetRow(), 2);
  // No later cell in column 4 or column 1 holds "cat".
  EXPECT_FALSE(grid.FindEx(u"cat", kDown, {4, 1}));
  // A list naming no column of the grid ends the search at once instead of walking forever.
  EXPECT_FALSE(grid.FindEx(u"cat", kDown, {17}));
  EXPECT_FALSE(grid.FindEx(u"cat", kDown, {}));
}

// With spreadsheet headings, row 0 and column 0 are headings, so the needles there are passed and
// (3,3) is the only match.
TEST(TabrixFind, SpreadsheetHeadingsAreNotSearched) {
  TTabrix grid(nullptr);
  grid.SetSpreadsheetHeaders(true);
  Put(grid, 0, 2, u"needle");
  Put(grid, 2, 0, u"needle");
  Put(grid, 3, 3, u"needle");
  grid.FocusCell(1, 1);
  EXPECT_TRUE(grid.Find(u"needle", kDown));
  EXPECT_EQ(grid.GetCol(), 3);
  EXPECT_EQ(grid.GetRow(), 3);
  EXPECT_FALSE(grid.Find(u"needle", kDown));
}

// The "@" format keeps "12" a string in (2,1), while (3,1) holds the double 12.
TEST(TabrixFind, ReplaceActsOnTheFoundCellAndKeepsTheFormat) {
  TTabrix grid(nullptr);
  TTabrixCell* text = grid.GetCells(2, 1);
  text->SetFormat(u"@");
  text->SetValue(Variant(u"12"));
  TTabrixCell* number = grid.GetCells(3, 1);
  number->SetValue(Variant(12.0));
  grid.FocusCell(2, 1);
  int valueEvents = 0;
  grid.OnCellValueSet = [&](TObject*, TTabrixCell*) { ++valueEvents; };
  // The current cell is examined first by a replace.
  EXPECT_TRUE(grid.FindAndReplace(u"1", u"3", TFindOptions{frDown, frReplace}));
  EXPECT_EQ(grid.GetCol(), 2);
  EXPECT_EQ(text->GetValue().Type(), varOleStr);
  EXPECT_EQ(text->GetPlainText(), u"32");
  EXPECT_EQ(number->GetPlainText(), u"12");  // stopped at the first match
  // The second replace moves on to (3,1); 12.0 becomes 32 and stays a double.
  EXPECT_TRUE(grid.FindAndReplace(u"1", u"3", TFindOptions{frDown, frReplace}));
  EXPECT_EQ(grid.GetCol(), 3);
  EXPECT_EQ(number->GetValue().Type(), varDouble);
  EXPECT_EQ(number->GetPlainText(), u"32");
  // A replace does not fire OnCellValueSet.
  EXPECT_EQ(valueEvents, 0);
  // Replaced by nothing, the text cell is empty, as when its text is typed away.
  grid.FocusCell(2, 1);
  // The empty replacement leaves an Empty variant, not an empty string.
  EXPECT_TRUE(grid.FindAndReplace(u"32", u"", TFindOptions{frDown, frReplace}));
  EXPECT_TRUE(VarIsEmpty(text->GetValue()));
}

TEST(TabrixFind, ReplaceAllLeavesReadOnlyCells) {
  TTabrix grid(nullptr);
  Put(grid, 1, 1, u"old one");
  Put(grid, 1, 2, u"old two");
  Put(grid, 1, 3, u"OLD three");
  grid.GetCells(1, 2)->SetReadOnly(true);
  grid.FocusCell(1, 1);
  // Matching ignores case here too, so "OLD three" becomes "new three", while the read-only (1,2)
  // keeps its text.
  EXPECT_TRUE(grid.FindAndReplace(u"old", u"new", TFindOptions{frDown, frReplaceAll}));
  EXPECT_EQ(grid.GetCells(1, 1)->GetPlainText(), u"new one");
  EXPECT_EQ(grid.GetCells(1, 2)->GetPlainText(), u"old two");
  EXPECT_EQ(grid.GetCells(1, 3)->GetPlainText(), u"new three");
  EXPECT_EQ(grid.GetRow(), 3);  // the last match is current
  // Finding never replaces, whatever the options say.
  grid.FocusCell(1, 1);
  EXPECT_TRUE(grid.Find(u"old", TFindOptions{frDown, frReplaceAll}));
  EXPECT_EQ(grid.GetCells(1, 2)->GetPlainText(), u"old two");
}

// A replace that changed a value recalculates the formulas once; one that changed nothing does not.
TEST(TabrixFind, FormulasAreRecalculatedAfterAReplace) {
  TTabrix grid(nullptr);
  grid.SetSpreadsheetEnabled(true);
  grid.GetCells(1, 1)->SetValue(Variant(5));
  grid.GetCells(1, 2)->SetValue(Variant(15));
  TTabrixCell* formula = grid.GetCells(2, 1);
  // B2 and B3 name cells (1,1) and (1,2) here, so the formula gives 5 + 15 = 20.
  formula->SetFormula(u"B2+B3");
  ASSERT_EQ(formula->GetValue().AsDouble(), 20);
  int recalculated = 0;
  grid.OnRecalculated = [&](TObject*) { ++recalculated; };
  grid.FocusCell(1, 1);
  // Both 5 and 15 contain "5": they become 7 and 17, the formula gives 7 + 17 = 24, and one
  // recalculation covers both changes.
  EXPECT_TRUE(grid.FindAndReplace(u"5", u"7", TFindOptions{frDown, frReplaceAll}));
  EXPECT_EQ(grid.GetCells(1, 2)->GetValue().AsDouble(), 17);
  EXPECT_EQ(formula->GetValue().AsDouble(), 24);
  EXPECT_EQ(recalculated, 1);
  grid.FocusCell(1, 1);
  // The text matches, so the call returns true, but no value changes and no recalculation follows.
  EXPECT_TRUE(grid.FindAndReplace(u"7", u"7", TFindOptions{frDown, frReplaceAll}));
  EXPECT_EQ(recalculated, 1);
  grid.FocusCell(1, 1);
  // Neither (1,1) holding 7 nor the formula cell showing 24 contains "1", so 17 at (1,2) becomes
  // 27 and the formula gives 7 + 27 = 34.
  EXPECT_TRUE(grid.FindAndReplace(u"1", u"2", TFindOptions{frDown, frReplace}));
  EXPECT_EQ(formula->GetValue().AsDouble(), 34);
}

TEST(TabrixFind, WholeWordReplaceChangesOnlyWholeWords) {
  struct Case {
    const char16_t* text;
    TFindOptions options;
    const char16_t* replaced;
  };
  // A single frReplace still replaces every whole-word match within the found cell; "cat_" counts
  // as one word, and without frWholeWord "cattle" becomes "dogtle".
  const Case cases[] = {
      {u"the cat concatenates", TFindOptions{frDown, frReplace, frWholeWord}, u"the dog concatenates"},
      {u"Cat, cattle and a CAT", TFindOptions{frDown, frReplace, frWholeWord}, u"dog, cattle and a dog"},
      {u"Cat, cattle and a CAT", TFindOptions{frDown, frReplaceAll, frWholeWord}, u"dog, cattle and a dog"},
      {u"Cat, cat_ cattle cat", TFindOptions{frDown, frReplace, frWholeWord, frMatchCase}, u"Cat, cat_ cattle dog"},
      {u"Cat, cattle cat.", TFindOptions{frDown, frReplaceAll, frWholeWord, frMatchCase}, u"Cat, cattle dog."},
      {u"cat cattle", TFindOptions{frDown, frReplace}, u"dog dogtle"},
  };
  // Each case gets a fresh grid, and SCOPED_TRACE names the failing case by its text.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.text)));
    TTabrix grid(nullptr);
    Put(grid, 2, 1, c.text);
    grid.FocusCell(2, 1);
    EXPECT_TRUE(grid.FindAndReplace(u"cat", u"dog", c.options));
    EXPECT_EQ(grid.GetCells(2, 1)->GetPlainText(), c.replaced);
  }
}

TEST(TabrixFind, RefusedCellsAreSkippedAndMergedCellsExaminedOnce) {
  TTabrix grid(nullptr);
  Put(grid, 1, 1, u"dot");
  // The cell at (1,1) now also covers columns 2 and 3 of row 1.
  grid.GetCells(1, 1)->SetAddCols(2);
  Put(grid, 2, 3, u"dot");
  grid.GetCells(2, 3)->SetEnabled(false);
  Put(grid, 4, 3, u"dot");
  grid.FocusCell(1, 1);
  int refusals = 0;
  grid.OnSelectCell = [&](TObject*, int ACol, int, bool& CanSelect) {
    if (ACol == 4) {
      CanSelect = false;
      ++refusals;
    }
  };
  // The merged cell's covered positions are no matches; the disabled and refused cells are passed.
  EXPECT_FALSE(grid.Find(u"dot", kDown));
  EXPECT_EQ(grid.GetCol(), 1);
  EXPECT_EQ(grid.GetRow(), 1);
  EXPECT_EQ(refusals, 1);
}

}  // namespace
