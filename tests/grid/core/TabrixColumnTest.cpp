/*
 * Unit tests that pin down how a grid column's settings relate to the grid above it and to the
 * cells below it. Each test builds its own grid with a null owner, reaches columns through GetCols
 * and cells through GetCells, and checks results through getters and the Is...Stored and Read...
 * accessors. A column's unset colour and word wrap follow the grid. Setting an attribute on the
 * column resets the matching attribute in the cells of that part, either the normal part or the
 * fixed rows. Loading, assigning and scaling are checked for what they copy and what they leave
 * alone.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/graphics/Font.h"

namespace {

TEST(TabrixColumnSettings, ColourFallsBackToTheGridByFixedness) {
  TTabrix grid(nullptr);
  grid.SetColCount(5);
  grid.SetFixedCols(1);
  grid.SetColor(clWhite);
  grid.SetFixedColor(clSilver);
  // Column 0 is fixed after SetFixedCols(1), so it reports the grid's fixed colour while column 2
  // reports the normal colour; a normal column's fixed-rows colour also comes from the grid's
  // fixed colour.
  EXPECT_EQ(grid.GetCols(0)->GetColor(), clSilver);
  EXPECT_EQ(grid.GetCols(2)->GetColor(), clWhite);
  EXPECT_EQ(grid.GetCols(2)->GetFixedRowsColor(), clSilver);
  // The fallback value is not stored; only the explicit SetColor below makes IsColorStored true.
  EXPECT_FALSE(grid.GetCols(2)->IsColorStored());
  grid.GetCols(2)->SetColor(clNavy);
  EXPECT_EQ(grid.GetCols(2)->GetColor(), clNavy);
  EXPECT_TRUE(grid.GetCols(2)->IsColorStored());
  grid.GetCols(2)->SetButtonColor(clRed);
  EXPECT_EQ(grid.GetCols(2)->GetButtonColor(), clRed);
  // Setting the normal-part button colour leaves the fixed-rows button colour on the grid's value.
  EXPECT_EQ(grid.GetCols(2)->GetFixedRowsButtonColor(), grid.GetButtonColor());
}

TEST(TabrixColumnSettings, SettingAnAttributeResetsTheCellsOfThatPartOnly) {
  TTabrix grid(nullptr);
  grid.SetRowCount(6);
  grid.SetFixedRows(2);
  TTabrixColumn* column = grid.GetCols(1);
  // With two fixed rows, row 1 lies in the fixed band and row 4 in the normal part of column 1.
  TTabrixCell* fixed = grid.GetCells(1, 1);
  TTabrixCell* normal = grid.GetCells(1, 4);
  for (TTabrixCell* cell : {fixed, normal}) {
    cell->SetHorizontalAlignment(haRight);
    cell->SetReadOnly(true);
    cell->SetMaxLength(4);
    cell->SetTextLayout(tlBottom);
  }
  column->SetHorizontalAlignment(haLeft);
  column->SetReadOnly(false);
  column->SetMaxLength(9);
  column->SetTextLayout(tlCenter);
  // Each normal-part setter overwrote the cell's own value, and with all four reset the cell holds
  // no properties object at all.
  EXPECT_EQ(normal->GetHorizontalAlignment(), haLeft);
  EXPECT_FALSE(normal->GetReadOnly());
  EXPECT_EQ(normal->GetMaxLength(), 9);
  EXPECT_EQ(normal->GetTextLayout(), tlCenter);
  EXPECT_EQ(normal->GetProperties(), nullptr);
  // The fixed-row cell keeps its own values because the normal-part setters do not reach it.
  EXPECT_EQ(fixed->GetHorizontalAlignment(), haRight);
  EXPECT_TRUE(fixed->GetReadOnly());

  // The fixed-rows setter resets only the attribute it sets: read-only changes, while the
  // alignment stays right.
  column->SetFixedRowsReadOnly(false);
  EXPECT_FALSE(fixed->GetReadOnly());
  EXPECT_EQ(fixed->GetHorizontalAlignment(), haRight);
}

TEST(TabrixColumnSettings, ButtonAndCheckBoxExcludeEachOtherPerPart) {
  TTabrix grid(nullptr);
  TTabrixColumn* column = grid.GetCols(2);
  column->SetButton(true);
  column->SetFixedRowsButton(true);
  // Turning the check box on switches the normal part's button off, while the fixed-rows button
  // set just before stays on.
  column->SetCheckBox(true);
  EXPECT_FALSE(column->GetButton());
  EXPECT_TRUE(column->GetCheckBox());
  EXPECT_TRUE(column->GetFixedRowsButton());
  TTabrixCell* cell = grid.GetCells(2, 3);
  // The cell's own button differs from the column's check box until the column setter is called
  // again.
  cell->SetButton(true);
  column->SetCheckBox(true);  // hands the column's state to the cells again
  EXPECT_TRUE(cell->GetCheckBox());
  EXPECT_FALSE(cell->GetButton());
}

TEST(TabrixColumnSettings, CheckedStateReportsEveryCellThatChanged) {
  TTabrix grid(nullptr);
  grid.SetRowCount(6);
  std::vector<std::tuple<int, int, bool>> fired;
  grid.OnCheckBoxChanged = [&](TObject*, int ACol, int ARow, bool Checked) { fired.emplace_back(ACol, ARow, Checked); };
  TTabrixColumn* column = grid.GetCols(3);
  column->SetCheckBox(true);
  grid.GetCells(3, 2)->SetValue(Variant(1));
  TTabrixCell* own = grid.GetCells(3, 4);
  own->SetCheckBoxChecked(true);
  // Clearing drops events fired during setup, so only the column setter's reports are counted.
  fired.clear();
  column->SetCheckBoxChecked(true);
  // Row 2 changes; row 4 was checked already and stays so.
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0], std::make_tuple(3, 2, true));
  // After the column takes over, the cell's own checked flag reads 0, so the cell now follows the
  // column.
  EXPECT_EQ(own->ReadFCheckBoxChecked(), 0);
}

TEST(TabrixColumnSettings, WidthLimits) {
  TTabrix grid(nullptr);
  TTabrixColumn* column = grid.GetCols(1);
  column->SetMinWidth(20);
  // A maximum below the minimum of 20 is not taken, and the maximum stays 0.
  column->SetMaxWidth(10);
  EXPECT_EQ(column->GetMaxWidth(), 0);
  column->SetWidth(25);
  // Raising the minimum above the current width of 25 widens the column to 30.
  column->SetMinWidth(30);
  EXPECT_EQ(column->GetWidth(), 30);
  column->SetMaxWidth(40);
  // 50 exceeds the new maximum of 40, so the width is clamped to 40.
  column->SetWidth(50);
  EXPECT_EQ(column->GetWidth(), 40);

  // Once the column is hidden, a set width goes to the kept width and is not held to the 30..40
  // limits: 77 stays 77.
  ASSERT_TRUE(grid.HideColumn(1));
  column->SetWidth(77);
  EXPECT_EQ(column->GetWidth(), 77);
  EXPECT_EQ(column->GetKeptWidth(), 77);
  // Widths are 16-bit: clamped, never wrapped.
  column->SetWidth(70000);
  // 70000 is clamped to 65535, and -5 to 0.
  EXPECT_EQ(column->GetKeptWidth(), 65535);
  column->SetWidth(-5);
  EXPECT_EQ(column->GetKeptWidth(), 0);
  TTabrixColumn* shown = grid.GetCols(2);
  // For a shown column, 65566 as a 16-bit value would be 30; it is clamped to 65535 instead.
  shown->SetWidth(65536 + 30);
  EXPECT_EQ(shown->GetWidth(), 65535);
}

TEST(TabrixColumnSettings, A1NamesAndWordWrapDefault) {
  TTabrix grid(nullptr);
  // Without spreadsheet headers, column 0 is named A; with them, the header column has no name and
  // lettering starts at column 1.
  EXPECT_EQ(grid.GetCols(0)->GetA1Name(), "A");
  grid.SetWordWrap(false);
  TTabrixColumn* column = grid.GetCols(1);
  EXPECT_FALSE(column->GetWordWrap());
  // The column follows the grid's word-wrap setting without storing it.
  EXPECT_FALSE(column->IsWordWrapStored());
  grid.SetSpreadsheetHeaders(true);
  EXPECT_EQ(grid.GetCols(1)->GetA1Name(), "A");
  EXPECT_EQ(grid.GetCols(0)->GetA1Name(), "");
}

TEST(TabrixColumnSettings, FontsOfColumnAndCells) {
  TTabrix grid(nullptr);
  TTabrixColumn* column = grid.GetCols(1);
  // A column with no font of its own returns the grid's font object itself, and nothing is stored.
  EXPECT_EQ(column->CalcFont(), grid.GetFont());
  EXPECT_FALSE(column->IsFontStored());
  TTabrixCell* plain = grid.GetCells(1, 2);
  TTabrixCell* ownFont = grid.GetCells(1, 3);
  ownFont->GetFont()->SetName("Courier New");

  // A change in place reaches the cells' own fonts one attribute at a time.
  column->GetFont()->SetSize(16);
  // Changing the font reached through GetFont marks the column font as stored.
  EXPECT_TRUE(column->IsFontStored());
  EXPECT_EQ(plain->CalcFont()->GetSize(), 16);
  EXPECT_EQ(ownFont->CalcFont()->GetSize(), 16);
  EXPECT_EQ(ownFont->CalcFont()->GetName(), "Courier New");

  // Assigning a font makes every cell follow the column again.
  TFont big;
  big.SetSize(20);
  column->SetFont(&big);
  // Assigning drops the cell's own font object, so its size now comes from the column's 20.
  EXPECT_EQ(ownFont->ReadFFont(), nullptr);
  EXPECT_EQ(ownFont->CalcFont()->GetSize(), 20);
  // The fixed-rows font is kept apart from the normal font and still falls back to the grid's.
  EXPECT_EQ(column->CalcFixedRowsFont(), grid.GetFont());
}

TEST(TabrixColumnSettings, AssignCopiesSettingsAndFonts) {
  TTabrix grid(nullptr);
  TTabrixColumn* source = grid.GetCols(1);
  source->SetColor(clRed);
  source->SetFixedRowsFormat(u"0.0");
  source->SetCheckBoxAlignment(taLeftJustify);
  source->GetFont()->SetSize(18);
  TTabrix other(nullptr);
  TTabrixColumn* copy = other.GetCols(1);
  // The target's own fixed-rows font is cleared by Assign because the source has none.
  copy->GetFixedRowsFont()->SetSize(30);
  copy->Assign(source);
  EXPECT_EQ(copy->GetColor(), clRed);
  EXPECT_EQ(copy->GetFixedRowsFormat(), u"0.0");
  EXPECT_EQ(copy->GetCheckBoxAlignment(), taLeftJustify);
  // ReadOwnFont(false) reads the normal-part font and ReadOwnFont(true) the fixed-rows one.
  ASSERT_NE(copy->ReadOwnFont(false), nullptr);
  EXPECT_EQ(copy->ReadOwnFont(false)->GetSize(), 18);
  EXPECT_EQ(copy->ReadOwnFont(true), nullptr);
}

TEST(TabrixColumnSettings, LoadingStoresWithoutTouchingCells) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(2, 3);
  cell->SetHorizontalAlignment(haRight);
  // Between BeginLoading and Loaded, column setters store their values without pushing them to
  // existing cells.
  grid.BeginLoading();
  grid.GetCols(2)->SetHorizontalAlignment(haCenter);
  grid.GetCols(2)->SetColor(grid.GetColor());  // the effective colour already: not stored
  grid.Loaded();
  EXPECT_EQ(grid.GetCols(2)->GetHorizontalAlignment(), haCenter);
  // A colour equal to the grid's colour leaves nothing stored, even while loading.
  EXPECT_FALSE(grid.GetCols(2)->IsColorStored());
  EXPECT_EQ(cell->GetHorizontalAlignment(), haRight);
}

TEST(TabrixColumnSettings, ScalingScalesOwnFonts) {
  class TScalable : public TTabrix {
   public:
    using TTabrix::TTabrix;
    // Exposes the protected ChangeScale so the test can call it.
    void Scale(int M, int D) { ChangeScale(M, D); }
  };
  TScalable grid(nullptr);
  grid.GetCols(1)->GetFont()->SetSize(10);
  TTabrixCell* cell = grid.GetCells(2, 2);
  cell->GetFont()->SetSize(8);
  TTabrixCell* readOnly = grid.GetCells(3, 2);
  readOnly->GetFont();
  // Scaling by 3/2 turns the set sizes 10 into 15 and 8 into 12.
  grid.Scale(3, 2);
  EXPECT_EQ(grid.GetCols(1)->ReadOwnFont(false)->GetSize(), 15);
  EXPECT_EQ(cell->ReadFFont()->GetSize(), 12);
  // A font that was fetched but never changed does not count as used after scaling.
  EXPECT_FALSE(readOnly->FontUsed());
}

}  // namespace
