/*
 * Tests the per-cell record that holds a cell's own attributes. The record is created by the first
 * write that differs from "not set" and released when its last field is cleared, so an untouched
 * cell reports null properties. The record's encodings are checked too: colour fields swap black
 * and clDefault, and small enum and bool fields store value plus one so that 0 means inherit.
 * Further tests cover lazily made fonts, Assign, freeing of attached objects under
 * tbxoFreeCellObjects, Cleanup, IsEmpty and A1 names.
 */
#include <gtest/gtest.h>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/graphics/Font.h"

namespace {

// Counts its own destruction, so that tests can tell whether the grid freed it.
class TDestructionProbe : public TObject {
 public:
  // Holds a reference, so the counter must outlive the probe.
  explicit TDestructionProbe(int& Count) : FCount(Count) {}
  ~TDestructionProbe() override { ++FCount; }

 private:
  int& FCount;
};

TEST(TabrixCellRecord, ColoursSwapBlackAndTheDefaultMarker) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(2, 2);
  // A fresh cell has no record, and its raw colour reads clDefault.
  EXPECT_EQ(cell->GetProperties(), nullptr);
  EXPECT_EQ(cell->ReadFColor(), clDefault);

  // Writing black creates the record; the field holds clDefault and ReadFColor swaps it back.
  cell->WriteFColor(clBlack);
  ASSERT_NE(cell->GetProperties(), nullptr);
  EXPECT_EQ(cell->GetProperties()->Color, clDefault);  // black is stored as the marker
  EXPECT_EQ(cell->ReadFColor(), clBlack);
  EXPECT_TRUE(cell->IsColorStored());

  // Writing clDefault clears the only field, so the record is released.
  cell->WriteFColor(clDefault);
  EXPECT_EQ(cell->GetProperties(), nullptr);
  EXPECT_FALSE(cell->IsColorStored());

  // The selected colour is stored without the swap.
  cell->WriteFSelectedColor(clRed);
  EXPECT_EQ(cell->GetProperties()->SelectedColor, clRed);
  EXPECT_EQ(cell->ReadFSelectedColor(), clRed);
}

TEST(TabrixCellRecord, NotSetWritesNeverCreateAndLastClearReleases) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(1, 1);
  // Each of these writes a not-set value, so no record is created.
  cell->WriteFTag(0);
  cell->WriteFFormula(u"");
  cell->WriteFCustomData(Unassigned);
  cell->WriteFReadOnly(0);
  EXPECT_EQ(cell->GetProperties(), nullptr);

  cell->WriteFTag(7);
  cell->WriteFHint("note");
  cell->WriteFCustomData(Variant(3));
  // After tag and hint are cleared, the custom data alone still holds the record.
  cell->WriteFTag(0);
  cell->WriteFHint("");
  EXPECT_NE(cell->GetProperties(), nullptr);
  // A variant that was set and cleared again still counts as not set: the record goes.
  cell->WriteFCustomData(Unassigned);
  EXPECT_EQ(cell->GetProperties(), nullptr);
  EXPECT_EQ(cell->ReadFTag(), 0);
  EXPECT_TRUE(VarIsEmpty(cell->ReadFCustomData()));
}

// A store numbers its cells' records and hands a number given back to the next cell that needs a
// record, which must see none of the attributes its earlier holder had.
TEST(TabrixCellRecord, EveryCellKeepsItsOwnRecordAsRecordsComeAndGo) {
  TTabrix grid(nullptr);
  TTabrixCell* first = grid.GetCells(1, 2);
  TTabrixCell* second = grid.GetCells(2, 2);
  first->WriteFColor(clRed);
  second->WriteFColor(clBlue);
  // Clearing first's colour frees its record, which third may then receive; third must still read
  // clDefault, not first's red.
  first->WriteFColor(clDefault);
  TTabrixCell* third = grid.GetCells(3, 2);
  third->WriteFHint("third");
  EXPECT_EQ(first->GetProperties(), nullptr);
  EXPECT_EQ(second->ReadFColor(), clBlue);
  EXPECT_EQ(third->ReadFHint(), "third");
  EXPECT_EQ(third->ReadFColor(), clDefault);

  // Cleanup frees second's record; first, which has none, may now be handed that number and must
  // not see blue.
  second->Cleanup();
  first->WriteFHint("first");
  EXPECT_EQ(second->GetProperties(), nullptr);
  EXPECT_EQ(first->ReadFHint(), "first");
  EXPECT_EQ(first->ReadFColor(), clDefault);
  EXPECT_EQ(third->ReadFHint(), "third");

  // A second grid has its own store, so equal coordinates do not share a record.
  TTabrix other(nullptr);
  other.GetCells(3, 2)->WriteFHint("other");
  EXPECT_EQ(third->ReadFHint(), "third");
  EXPECT_EQ(other.GetCells(3, 2)->ReadFHint(), "other");
}

TEST(TabrixCellRecord, ByteFieldsHoldValuePlusOne) {
  TTabrix grid(nullptr);
  // The column's max length of 10 is inherited until the cell stores its own.
  grid.GetCols(1)->SetMaxLength(10);
  TTabrixCell* cell = grid.GetCells(1, 2);
  EXPECT_EQ(cell->GetMaxLength(), 10);
  // An own 0 is stored as 1, distinct from raw 0, which means inherit.
  cell->SetMaxLength(0);
  EXPECT_EQ(cell->ReadFMaxLength(), 1);
  EXPECT_EQ(cell->GetMaxLength(), 0);
  EXPECT_TRUE(cell->IsMaxLengthStored());

  cell->SetReadOnly(true);
  EXPECT_EQ(cell->ReadFReadOnly(), 2);
  cell->SetReadOnly(false);
  EXPECT_EQ(cell->ReadFReadOnly(), 1);  // an own "false", not "inherit"
  cell->SetHorizontalAlignment(haRight);
  EXPECT_EQ(cell->ReadFHorizontalAlignment(), haRight + 1);

  // The longest length cannot be stored as length + 1: it is clamped, never wrapped to "inherit".
  TTabrixCell* longest = grid.GetCells(2, 2);
  // The value is clamped to 65534, whose stored 65535 stays non-zero.
  longest->SetMaxLength(UINT16_MAX);
  EXPECT_NE(longest->ReadFMaxLength(), 0);
  EXPECT_EQ(longest->GetMaxLength(), UINT16_MAX - 1);
}

TEST(TabrixCellRecord, InheritedValuesNeverCreateARecord) {
  TTabrix grid(nullptr);
  // Each setter gets the value the cell would inherit anyway (column centre, grid colour, grid
  // word wrap, enabled), so none of them stores anything.
  grid.GetCols(2)->SetHorizontalAlignment(haCenter);
  TTabrixCell* cell = grid.GetCells(2, 3);
  cell->SetHorizontalAlignment(haCenter);
  cell->SetColor(grid.GetColor());
  cell->SetWordWrap(grid.GetWordWrap());
  cell->SetEnabled(true);
  EXPECT_EQ(cell->GetProperties(), nullptr);
}

TEST(TabrixCellRecord, FontReadOnlyIsDroppedAndChangedFontStays) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(1, 1);
  // GetFont hands out a font matching the grid's without counting it as stored; FontUsed finds it
  // unchanged and drops it.
  TFont* font = cell->GetFont();
  EXPECT_EQ(font->GetName(), grid.GetFont()->GetName());
  EXPECT_FALSE(cell->IsFontStored());
  EXPECT_FALSE(cell->FontUsed());
  EXPECT_EQ(cell->ReadFFont(), nullptr);
  EXPECT_EQ(cell->GetProperties(), nullptr);

  // Changing the size makes the font count as stored and used.
  cell->GetFont()->SetSize(20);
  EXPECT_TRUE(cell->IsFontStored());
  EXPECT_TRUE(cell->FontUsed());
  EXPECT_EQ(cell->CalcFont()->GetSize(), 20);

  TFont bold;
  bold.SetStyle(TFontStyles().Include(fsBold));
  TTabrixCell* other = grid.GetCells(2, 1);
  // SetFont carries the bold style into the cell's own font.
  other->SetFont(&bold);
  EXPECT_TRUE(other->FontUsed());
  EXPECT_TRUE(other->CalcFont()->GetStyle().Contains(fsBold));
}

TEST(TabrixCellRecord, AssignCopiesRawStatesAndValue) {
  TTabrix grid(nullptr);
  grid.GetCols(1)->SetReadOnly(true);
  TTabrixCell* source = grid.GetCells(1, 1);
  source->SetValue(Variant(u"text"));
  source->SetReadOnly(false);  // an own false against the column: survives as such
  source->WriteFColor(clBlack);
  source->WriteFFormat(u"0.00");
  source->GetFont()->SetSize(15);
  // The copy takes the source's position, so it goes to a grid of its own.
  TTabrix copy(nullptr);
  TTabrixCell* target = copy.GetCells(3, 3);
  // The target's own 9-point font is replaced by a copy of the source's 15-point font, a separate
  // object.
  target->GetFont()->SetSize(9);
  target->Assign(source);
  EXPECT_EQ(target->GetAbsoluteCol(), source->GetAbsoluteCol());
  EXPECT_EQ(target->GetValue().AsWideString(), u"text");
  EXPECT_EQ(target->ReadFReadOnly(), 1);
  EXPECT_EQ(target->ReadFColor(), clBlack);
  EXPECT_EQ(target->ReadFFormat(), u"0.00");
  ASSERT_NE(target->ReadFFont(), nullptr);
  EXPECT_NE(target->ReadFFont(), source->ReadFFont());
  EXPECT_EQ(target->ReadFFont()->GetSize(), 15);

  TTabrix other(nullptr);
  TTabrixCell* withFont = other.GetCells(1, 1);
  withFont->GetFont()->SetSize(30);
  // Assigning from an untouched cell removes the target's changed font.
  withFont->Assign(grid.GetCells(1, 2));
  EXPECT_EQ(withFont->ReadFFont(), nullptr);
}

TEST(TabrixCellRecord, ObjectIsFreedOnlyUnderTheOption) {
  int freed = 0;
  // Outlives all three grids, so each scope shows only whether its grid destroyed the probe.
  TDestructionProbe kept(freed);
  {
    TTabrix grid(nullptr);
    // Without tbxoFreeCellObjects, destroying the grid leaves the object alone.
    grid.SetObjects(1, 1, &kept);
    EXPECT_FALSE(grid.GetOptions().Contains(tbxoFreeCellObjects));
  }
  EXPECT_EQ(freed, 0);
  {
    TTabrix grid(nullptr);
    grid.SetOptions(grid.GetOptions().Include(tbxoFreeCellObjects));
    grid.GetCells(1, 1)->SetObject(&kept);
    grid.GetCells(1, 1)->Cleanup();  // a cut never frees the application's object
  }
  EXPECT_EQ(freed, 0);

  {
    TTabrix grid(nullptr);
    grid.SetOptions(grid.GetOptions().Include(tbxoFreeCellObjects));
    // With the option set, an owned probe goes with the grid, raising the count to 1.
    grid.SetObjects(1, 1, MakeOwned<TDestructionProbe>(freed));
    EXPECT_NE(grid.GetObjects(1, 1), nullptr);
  }
  EXPECT_EQ(freed, 1);
}

TEST(TabrixCellRecord, CleanupEmptiesButKeepsSpans) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(1, 1);
  // Cleanup clears value and attributes but not the one-column span.
  cell->SetValue(Variant(5));
  cell->SetColor(clRed);
  cell->SetAddCols(1);
  cell->Cleanup();
  EXPECT_TRUE(VarIsEmpty(cell->GetValue()));
  EXPECT_EQ(cell->GetProperties(), nullptr);
  EXPECT_EQ(cell->GetAddCols(), 1);
  EXPECT_TRUE(cell->IsEmpty());
}

TEST(TabrixCellRecord, EmptyMeansNoValueAndNoFormula) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(1, 1);
  cell->SetColor(clRed);
  // Colour and an attached object do not make a cell non-empty; a formula or any value, even 0,
  // does.
  cell->SetObject(&grid);
  EXPECT_TRUE(cell->IsEmpty());
  cell->WriteFFormula(u"=A1");
  EXPECT_FALSE(cell->IsEmpty());
  cell->WriteFFormula(u"");
  cell->SetValue(Variant(0));
  EXPECT_FALSE(cell->IsEmpty());
  // Detaches the grid from its own cell before the grid is destroyed.
  cell->SetObject(nullptr);
}

TEST(TabrixCellNames, A1NamesFollowTheHeadings) {
  TTabrix grid(nullptr);
  grid.SetColCount(30);
  grid.SetRowCount(30);
  // Without headings column 0 is A, so index 26 is AA and 27 is AB, and row index 9 is named 10.
  EXPECT_EQ(grid.GetCells(0, 0)->GetA1Name(), u"A1");
  EXPECT_EQ(grid.GetCells(27, 9)->GetA1Name(), u"AB10");
  // With headings, names shift by one (column 1 is A, 26 is Z, 27 is AA), and heading cells get an
  // empty name.
  grid.SetSpreadsheetHeaders(true);
  EXPECT_EQ(grid.GetCells(1, 1)->GetA1Name(), u"A1");
  EXPECT_EQ(grid.GetCells(26, 2)->GetA1Name(), u"Z2");
  EXPECT_EQ(grid.GetCells(27, 2)->GetA1Name(), u"AA2");
  EXPECT_EQ(grid.GetCells(0, 4)->GetA1Name(), u"");
  EXPECT_EQ(grid.GetCells(4, 0)->GetA1Name(), u"");
}

}  // namespace
