/*
 * Exercises how a grid cell resolves each attribute: an own value stored in the cell wins,
 * otherwise the column object's setting for the cell's band (fixed rows or normal rows) applies,
 * otherwise the grid's. The shared fixture builds a 6 by 8 grid with one fixed column and two
 * fixed rows, so cells in column 0 or rows 0 and 1 take the fixed colour. Later tests cover
 * spreadsheet headings, which override layout and suppress check boxes and buttons in the heading
 * row, and also selection, hints and enabled state. An own value that merely repeats the inherited
 * one is dropped, which the tests check through GetProperties returning null.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixValues.h"
#include "platform/graphics/Font.h"

namespace {

// Cells (col, row) with col 0 or row below 2 are fixed and read clBtnFace; all others read clWhite
// unless a column or cell overrides them.
struct TGridFixture {
  TTabrix Grid{nullptr};
  TGridFixture() {
    Grid.SetColCount(6);
    Grid.SetRowCount(8);
    Grid.SetFixedCols(1);
    Grid.SetFixedRows(2);
    Grid.SetColor(clWhite);
    Grid.SetFixedColor(clBtnFace);
  }
};

TEST(TabrixCellInheritance, ColourComesFromCellThenColumnThenGrid) {
  TGridFixture f;
  TTabrixCell* normal = f.Grid.GetCells(2, 4);
  TTabrixCell* fixedRow = f.Grid.GetCells(2, 1);
  TTabrixCell* fixedCol = f.Grid.GetCells(0, 4);
  EXPECT_EQ(normal->GetColor(), clWhite);
  EXPECT_EQ(fixedRow->GetColor(), clBtnFace);
  EXPECT_EQ(fixedCol->GetColor(), clBtnFace);

  // Until they are set, the column's two colours mirror the grid's normal and fixed colours.
  TTabrixColumn* column = f.Grid.GetCols(2);
  EXPECT_EQ(column->GetColor(), clWhite);
  EXPECT_EQ(column->GetFixedRowsColor(), clBtnFace);
  // The column keeps separate colours for its fixed-row cells and its normal cells, so each setter
  // reaches only one of the two cells.
  column->SetColor(clBlue);
  column->SetFixedRowsColor(clRed);
  EXPECT_EQ(normal->GetColor(), clBlue);
  EXPECT_EQ(fixedRow->GetColor(), clRed);

  // An own colour on the cell wins over the column's.
  normal->SetColor(clLime);
  EXPECT_EQ(normal->GetColor(), clLime);
  // Setting the column again hands its colour to every cell of the column.
  column->SetColor(clYellow);
  EXPECT_EQ(normal->GetColor(), clYellow);
  // The cell's own colour was discarded, and with no other own field its record is released.
  EXPECT_EQ(normal->GetProperties(), nullptr);
  // The column's normal colour never touches the fixed-row cell.
  EXPECT_EQ(fixedRow->GetColor(), clRed);
}

TEST(TabrixCellInheritance, HiddenFixedRowStillReadsTheFixedRowsTwin) {
  TGridFixture f;
  TTabrixColumn* column = f.Grid.GetCols(3);
  column->SetFixedRowsColor(clRed);
  column->SetColor(clBlue);
  column->SetFixedRowsHorizontalAlignment(haRight);
  // Taken before hiding, so this pointer keeps naming absolute row 1.
  TTabrixCell* secondFixed = f.Grid.GetCells(3, 1);
  // Hiding row 0 reduces the visible fixed rows from 2 to 1.
  ASSERT_TRUE(f.Grid.HideRow(0));
  EXPECT_EQ(f.Grid.GetFixedRows(), 1);
  // Absolute row 1 still lies in the fixed band although only one fixed row is visible.
  EXPECT_EQ(secondFixed->GetAbsoluteRow(), 1);
  // The fixed band is decided by absolute row, so the cell still takes the column's fixed-row
  // colour and alignment.
  EXPECT_EQ(secondFixed->GetColor(), clRed);
  EXPECT_EQ(secondFixed->GetHorizontalAlignment(), haRight);
  // GetCells addresses visible rows, so after hiding row 0 its row 1 is absolute row 2.
  EXPECT_EQ(f.Grid.GetCells(3, 1)->GetColor(), clBlue);  // the first normal row
}

TEST(TabrixCellInheritance, WithoutColumnObjectTheGridDecides) {
  TGridFixture f;
  // Column 4 is never configured, so every attribute falls through to the grid defaults.
  TTabrixCell* cell = f.Grid.GetCells(4, 5);
  EXPECT_TRUE(cell->GetEnabled());
  EXPECT_FALSE(cell->GetReadOnly());
  EXPECT_EQ(cell->GetMaxLength(), 0);
  EXPECT_EQ(cell->GetHorizontalAlignment(), haGeneral);
  EXPECT_EQ(cell->GetTextLayout(), tlTop);
  EXPECT_EQ(cell->GetGraphicAlignment(), taLeftJustify);
  EXPECT_EQ(cell->GetCheckBoxAlignment(), taCenter);
  EXPECT_FALSE(cell->GetCheckBox());
  EXPECT_FALSE(cell->GetButton());
  EXPECT_EQ(cell->GetButtonColor(), f.Grid.GetButtonColor());
  EXPECT_EQ(cell->GetSelectedColor(), f.Grid.GetSelectionColor());
  EXPECT_EQ(cell->GetSelectedFontColor(), f.Grid.GetSelectionFontColor());
  EXPECT_EQ(cell->CalcFont(), f.Grid.GetFont());
  EXPECT_TRUE(cell->GetWordWrap());
  // The grid's word wrap is read at each call, not copied into the cell, so the change shows at
  // once.
  f.Grid.SetWordWrap(false);
  EXPECT_FALSE(cell->GetWordWrap());
  EXPECT_EQ(f.Grid.ReadAbsoluteColumn(4), nullptr);  // lookups never make column objects
}

TEST(TabrixCellInheritance, FontAndFormatFollowTheColumnPart) {
  TGridFixture f;
  TTabrixColumn* column = f.Grid.GetCols(1);
  // Font and format set on the column apply only to its normal rows; the row 0 cell keeps the grid
  // font and uses the fixed-rows format.
  column->GetFont()->SetSize(14);
  column->SetFormat(u"0.0");
  column->SetFixedRowsFormat(u"@");
  TTabrixCell* normal = f.Grid.GetCells(1, 3);
  TTabrixCell* fixed = f.Grid.GetCells(1, 0);
  EXPECT_EQ(normal->CalcFont()->GetSize(), 14);
  EXPECT_EQ(fixed->CalcFont(), f.Grid.GetFont());
  EXPECT_EQ(normal->GetFormat(), u"0.0");
  EXPECT_EQ(fixed->GetFormat(), u"@");
  normal->SetFormat(u"0.000");
  EXPECT_EQ(normal->GetFormat(), u"0.000");
  normal->SetFormat(u"0.0");  // the column's format again: stored as its own all the same
  EXPECT_EQ(normal->GetFormat(), u"0.0");
}

TEST(TabrixCellInheritance, HeadingCellsAreCentredAndLaidOut) {
  TGridFixture f;
  // With spreadsheet headers, column 0 holds row numbers and row 0 column letters; these heading
  // cells are centred, with bottom layout for row numbers and centre layout for letters.
  f.Grid.SetSpreadsheetHeaders(true);
  TTabrixCell* rowNumber = f.Grid.GetCells(0, 4);
  TTabrixCell* columnLetter = f.Grid.GetCells(3, 0);
  EXPECT_EQ(rowNumber->GetTextLayout(), tlBottom);
  EXPECT_EQ(columnLetter->GetTextLayout(), tlCenter);
  EXPECT_EQ(rowNumber->GetHorizontalAlignment(), haCenter);
  EXPECT_EQ(columnLetter->GetTextAlignment(), taCenter);
  // An own alignment still overrides the heading default.
  columnLetter->SetHorizontalAlignment(haLeft);
  EXPECT_EQ(columnLetter->GetHorizontalAlignment(), haLeft);
}

TEST(TabrixCellInheritance, HeadingRowNeverShowsCheckBoxOrButton) {
  TGridFixture f;
  f.Grid.SetSpreadsheetHeaders(true);
  // The fixed-rows check box reaches row 1 but not heading row 0, and normal row 3 reads the
  // column's normal-rows setting, which stays false.
  f.Grid.GetCols(2)->SetFixedRowsCheckBox(true);
  EXPECT_FALSE(f.Grid.GetCells(2, 0)->GetCheckBox());
  EXPECT_TRUE(f.Grid.GetCells(2, 1)->GetCheckBox());
  EXPECT_FALSE(f.Grid.GetCells(2, 3)->GetCheckBox());
  f.Grid.GetCols(3)->SetFixedRowsButton(true);
  EXPECT_FALSE(f.Grid.GetCells(3, 0)->GetButton());
  EXPECT_TRUE(f.Grid.GetCells(3, 1)->GetButton());
}

TEST(TabrixCellInheritance, TextAlignmentOfGeneralDependsOnTheValue) {
  TGridFixture f;
  // With haGeneral, text alignment follows the value's type: empty and strings left, numbers and
  // dates right, booleans and errors centred.
  TTabrixCell* cell = f.Grid.GetCells(2, 3);
  EXPECT_EQ(cell->GetTextAlignment(), taLeftJustify);
  cell->SetValue(Variant(u"abc"));
  EXPECT_EQ(cell->GetTextAlignment(), taLeftJustify);
  cell->SetValue(Variant(12.5));
  EXPECT_EQ(cell->GetTextAlignment(), taRightJustify);
  cell->SetValue(VarFromDateTime(45000.0));
  EXPECT_EQ(cell->GetTextAlignment(), taRightJustify);
  cell->SetValue(Variant(true));
  EXPECT_EQ(cell->GetTextAlignment(), taCenter);
  cell->SetValue(ErrorValue(kErrorNA));
  EXPECT_EQ(cell->GetTextAlignment(), taCenter);
  // Setting a text alignment stores the matching horizontal alignment in place of haGeneral.
  cell->SetTextAlignment(taRightJustify);
  EXPECT_EQ(cell->GetHorizontalAlignment(), haRight);
  cell->SetTextAlignment(taLeftJustify);
  EXPECT_EQ(cell->GetHorizontalAlignment(), haLeft);
}

TEST(TabrixCellInheritance, ButtonAndCheckBoxExcludeEachOther) {
  TGridFixture f;
  // The column gives every normal cell in column 2 a check box.
  f.Grid.GetCols(2)->SetCheckBox(true);
  TTabrixCell* cell = f.Grid.GetCells(2, 4);
  EXPECT_TRUE(cell->GetCheckBox());
  // Turning the button on must turn the check box off, and since the column says true, that needs
  // an own false, stored as raw 1.
  cell->SetButton(true);
  EXPECT_TRUE(cell->GetButton());
  EXPECT_FALSE(cell->GetCheckBox());
  EXPECT_EQ(cell->ReadFCheckBox(), 1);  // an own false against the column

  TTabrixCell* other = f.Grid.GetCells(3, 4);
  // Column 3 has no button, so when the check box clears the button the own value returns to
  // inherit, raw 0.
  other->SetButton(true);
  other->SetCheckBox(true);
  EXPECT_TRUE(other->GetCheckBox());
  EXPECT_FALSE(other->GetButton());
  EXPECT_EQ(other->ReadFButton(), 0);  // nothing makes it a button any more: no own value needed
}

TEST(TabrixCellInheritance, CheckBoxCheckedKeepsOwnValuesOnlyWhereNeeded) {
  TGridFixture f;
  std::vector<std::tuple<int, int, bool>> fired;
  // Records each change event with column, row and new state.
  f.Grid.OnCheckBoxChanged = [&](TObject*, int ACol, int ARow, bool Checked) {
    fired.emplace_back(ACol, ARow, Checked);
  };
  f.Grid.GetCols(2)->SetCheckBoxChecked(true);
  // Discards whatever the column-level change raised, so only the cell's own changes are counted.
  fired.clear();
  TTabrixCell* cell = f.Grid.GetCells(2, 5);
  // Against a checked column, unchecking stores an own false (raw 1); checking again matches the
  // column, so raw goes back to 0 and the record is released.
  cell->SetCheckBoxChecked(false);
  EXPECT_EQ(cell->ReadFCheckBoxChecked(), 1);
  cell->SetCheckBoxChecked(true);
  EXPECT_EQ(cell->ReadFCheckBoxChecked(), 0);
  EXPECT_EQ(cell->GetProperties(), nullptr);
  ASSERT_EQ(fired.size(), 2u);
  // Both setter calls changed the state, so two events arrive, the second carrying (2, 5, true).
  EXPECT_EQ(fired[1], std::make_tuple(2, 5, true));
  cell->SetCheckBoxChecked(true);
  EXPECT_EQ(fired.size(), 2u);  // no change, no event
}

TEST(TabrixCellInheritance, SelectedColoursHaveOwnValuesOverTheGrid) {
  TGridFixture f;
  TTabrixCell* cell = f.Grid.GetCells(2, 5);
  // Selected colours are own values over the grid's selection colours; writing clDefault drops the
  // own value.
  cell->SetSelectedColor(clBlack);
  EXPECT_EQ(cell->GetSelectedColor(), clBlack);
  EXPECT_TRUE(cell->IsSelectedColorStored());
  cell->SetSelectedFontColor(clRed);
  EXPECT_EQ(cell->GetSelectedFontColor(), clRed);
  cell->SetSelectedColor(clDefault);
  EXPECT_EQ(cell->GetSelectedColor(), f.Grid.GetSelectionColor());
}

TEST(TabrixCellInheritance, FixedMeansFixedRowOrFixedColumn) {
  TGridFixture f;
  // (0,5) lies in fixed column 0 and (3,1) in fixed row 1; (3,2) is the first normal row.
  EXPECT_TRUE(f.Grid.GetCells(0, 5)->GetFixed());
  EXPECT_TRUE(f.Grid.GetCells(3, 1)->GetFixed());
  EXPECT_FALSE(f.Grid.GetCells(3, 2)->GetFixed());
}

}  // namespace

namespace {

TEST(TabrixCellSelection, SelectedFollowsTheGridSelection) {
  TGridFixture f;
  f.Grid.SetOptions(f.Grid.GetOptions().Include(tbxoMultiSelect));
  // SetSelected on a cell adds it to or removes it from the grid's selection, and GetSelected
  // reads that selection back.
  TTabrixCell* cell = f.Grid.GetCells(3, 5);
  EXPECT_FALSE(cell->GetSelected());
  cell->SetSelected(true);
  EXPECT_TRUE(cell->GetSelected());
  cell->SetSelected(false);
  EXPECT_FALSE(cell->GetSelected());

  f.Grid.SetSpreadsheetHeaders(true);
  TTabrixCell* heading = f.Grid.GetCells(0, 5);
  // A heading cell in column 0 ignores selection and reads false even after SetSelected(true).
  heading->SetSelected(true);
  EXPECT_FALSE(heading->GetSelected());
}

TEST(TabrixCellHint, HintIsStoredAndClearedLikeAnyField) {
  TGridFixture f;
  TTabrixCell* cell = f.Grid.GetCells(3, 5);
  // The hint is the only own field here, so clearing it with an empty string releases the record.
  cell->SetHint("Checked by the referee");
  EXPECT_EQ(cell->GetHint(), "Checked by the referee");
  cell->SetHint("");
  EXPECT_EQ(cell->GetProperties(), nullptr);
}

TEST(TabrixCellEnabled, OwnValuesAgainstTheColumn) {
  TGridFixture f;
  f.Grid.GetCols(2)->SetEnabled(false);
  TTabrixCell* cell = f.Grid.GetCells(2, 4);
  EXPECT_FALSE(cell->GetEnabled());
  // Against a disabled column, enabling stores an own true as raw 2, true plus one.
  cell->SetEnabled(true);
  EXPECT_TRUE(cell->GetEnabled());
  EXPECT_EQ(cell->ReadFEnabled(), 2);
  f.Grid.GetCols(2)->SetEnabled(false);  // the column's setting reaches its cells again
  EXPECT_FALSE(cell->GetEnabled());
  // Setting the column cleared the cell's own value, leaving no field, so the record went too.
  EXPECT_EQ(cell->GetProperties(), nullptr);
}

}  // namespace
