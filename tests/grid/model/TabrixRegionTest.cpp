/*
 * Checks TTabrixRegion, a cell set kept either as a system region or as a list of rectangles, by
 * reading its cells back and comparing them with plain TCellSet sets built by Union and Minus.
 * Parameterised tests ask the same questions in both forms, reaching the list form on the limited
 * platform by shifting every column by ColBase. Plain tests pin where the form switches, how
 * CollectChanges compares against Backup across forms, and the half-open rules of TSystemRegion.
 * Seeded random edit runs come last, replaying steps against a set model and asserting equality
 * after each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "CellSets.h"
#include "grid/model/TabrixRegion.h"

namespace {

// The empty list form reports its box with MaxInt corners, and the TSystemRegion edge test offsets
// a region against this bound.
constexpr int32_t MaxInt = std::numeric_limits<int32_t>::max();

// The cells a region answers for, read point by point over its box and cross-checked against
// the rectangles it hands out.
TCellSet CellsOf(const TTabrixRegion& Region) {
  // The box is half-open, so {0,0,3,2} visits rows 0 and 1 and columns 0 to 2, six points in all.
  TCellSet cells;
  const TRect box = Region.GetRect();
  for (int32_t row = box.Top; row < box.Bottom; ++row)
    for (int32_t col = box.Left; col < box.Right; ++col)
      if (Region.PointInRegion(col, row)) cells.insert({col, row});
  TTabrixRects rects;
  // The same cells must come out of GetRects, so a form whose point test and rectangle output
  // disagree fails here, whichever test called this.
  Region.GetRects(rects);
  // The :: qualification with a TTabrixRects argument picks the rectangle-list overload from
  // CellSets.h, not this region overload.
  EXPECT_EQ(::CellsOf(rects), cells);
  return cells;
}

// A is taken by value, so the caller's set is left unchanged and the merged copy is returned.
TCellSet Union(TCellSet A, const TCellSet& B) {
  A.insert(B.begin(), B.end());
  return A;
}

// Like Union, this works on a copy of A; each cell of B is erased from it in turn.
TCellSet Minus(TCellSet A, const TCellSet& B) {
  for (const TCell& c : B) A.erase(c);
  return A;
}

// The same questions asked of a region held in a system region and of one held in a list;
// the list form is reached by placing the cells beyond the limited platform's coordinate range.
struct TFormCase {
  // Shown in test names and failure output through PrintTo and the name generator below.
  const char* Name;
  // Passed as the last constructor argument; false selects the limited platform, whose coordinate
  // range decides the form.
  bool Unlimited;
  // Added to every column by Col, so 40000 puts all test rectangles beyond the limited range while
  // rows stay as written.
  int32_t ColBase;
};

// gtest calls this to print the parameter in failure messages instead of dumping its bytes.
void PrintTo(const TFormCase& Case, std::ostream* Out) { *Out << Case.Name; }

class TabrixRegionForms : public ::testing::TestWithParam<TFormCase> {
 protected:
  // Only the limited case uses ColBase 40000, so a limited region here always starts as a list.
  bool InListForm() const { return !GetParam().Unlimited; }
  int32_t Col(int32_t C) const { return C + GetParam().ColBase; }
  TRect R(int32_t L, int32_t T, int32_t Rt, int32_t B) const { return TRect{Col(L), T, Col(Rt), B}; }
  TCellSet Cells(int32_t L, int32_t T, int32_t Rt, int32_t B) const { return ::CellsOf(R(L, T, Rt, B)); }
  // Shifts both column bounds by ColBase before building, so each test can write the same small
  // coordinates for either form.
  std::unique_ptr<TTabrixRegion> Make(int32_t L, int32_t T, int32_t Rt, int32_t B) const {
    return std::make_unique<TTabrixRegion>(Col(L), T, Col(Rt), B, GetParam().Unlimited);
  }
};

}  // namespace

// The name lambda makes the instantiations read as BothForms/…/SystemRegion and
// BothForms/…/RectangleList.
INSTANTIATE_TEST_SUITE_P(BothForms, TabrixRegionForms,
                         ::testing::Values(TFormCase{"SystemRegion", true, 0},
                                           TFormCase{"RectangleList", false, 40000}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_P(TabrixRegionForms, ShapeQueriesOfARectangle) {
  // Three columns by two rows gives 6 cells; being half-open, column 3 and row 2 lie outside.
  auto region = Make(0, 0, 3, 2);
  EXPECT_EQ(region->InRegionMode(), !InListForm());
  EXPECT_TRUE(region->IsSimple());
  EXPECT_FALSE(region->IsEmpty());
  EXPECT_EQ(region->GetCount(), 6);
  EXPECT_EQ(region->GetRect(), R(0, 0, 3, 2));
  EXPECT_TRUE(region->PointInRegion(Col(0), 0));
  EXPECT_TRUE(region->PointInRegion(Col(2), 1));
  EXPECT_FALSE(region->PointInRegion(Col(3), 1));
  EXPECT_FALSE(region->PointInRegion(Col(2), 2));
  region->AddRectRgn(R(5, 5, 6, 6));
  // A detached one-cell rectangle makes the shape non-simple, and the count grows from 6 to 7.
  EXPECT_FALSE(region->IsSimple());
  EXPECT_EQ(region->GetCount(), 7);
}

TEST_P(TabrixRegionForms, EmptyRegions) {
  auto region = Make(0, 0, 3, 2);
  // Clipped to nothing by a rectangle that keeps the list form where the platform is limited.
  region->Restrict(R(50, 50, 60, 60));
  EXPECT_TRUE(region->IsEmpty());
  // An empty region counts as not simple, in either form.
  EXPECT_FALSE(region->IsSimple());
  EXPECT_EQ(region->GetCount(), 0);
  EXPECT_TRUE(IsRectEmpty(region->GetRect()));
  // The list form reports inverted extremes, {MaxInt,MaxInt,0,0}, which IsRectEmpty still treats
  // as empty; the system region reports the zero rectangle.
  EXPECT_EQ(region->GetRect(), (InListForm() ? TRect{MaxInt, MaxInt, 0, 0} : TRect{}));

  // On the limited platform these columns are beyond the range, so this leaves a list; Clear must
  // still return the region to region form.
  region->SetRectRegion(Col(0), 0, Col(2), 2);
  region->Clear();
  EXPECT_TRUE(region->IsEmpty());
  EXPECT_TRUE(region->InRegionMode());
}

TEST_P(TabrixRegionForms, ContainmentNowAndBeforeTheLastChange) {
  auto region = Make(0, 0, 2, 2);
  // The second half touches the first at column 2, giving one 4 by 2 block of 8 cells.
  region->AddRectRgn(R(2, 0, 4, 2));
  EXPECT_EQ(CellsOf(*region), Cells(0, 0, 4, 2));
  // The list merges the two halves into one entry, so both forms see the whole rectangle.
  EXPECT_TRUE(region->IsEntireRectInRegion(R(0, 0, 4, 2)));
  // A list only recognises a rectangle equal to one of its entries.
  EXPECT_EQ(region->IsEntireRectInRegion(R(1, 0, 3, 2)), !InListForm());
  // Column 4 lies outside the block, so the wider rectangle is not entirely inside in either form.
  EXPECT_FALSE(region->IsEntireRectInRegion(R(1, 0, 5, 2)));
  // Overlaps only at cells (3,1), which is enough for a partial hit.
  EXPECT_TRUE(region->IsPartOfRectInRegion(R(3, 1, 9, 9)));
  // Column 4 is the block's exclusive right edge, so a rectangle starting there touches nothing.
  EXPECT_FALSE(region->IsPartOfRectInRegion(R(4, 0, 9, 9)));

  // Backup snapshots the contents so the Was queries below answer against the state before
  // RemoveRect.
  region->Backup();
  // Removing the top row leaves only row 1 of the block.
  region->RemoveRect(R(0, 0, 4, 1));
  EXPECT_EQ(CellsOf(*region), Cells(0, 1, 4, 2));
  EXPECT_TRUE(region->WasEntireRectInRegion(R(0, 0, 4, 2)));
  EXPECT_FALSE(region->IsEntireRectInRegion(R(0, 0, 4, 2)));
  EXPECT_TRUE(region->WasPartOfRectInRegion(R(0, 0, 1, 1)));
  EXPECT_FALSE(region->IsPartOfRectInRegion(R(0, 0, 1, 1)));
}

TEST_P(TabrixRegionForms, ReplaceRestrictAndInvert) {
  auto region = Make(0, 0, 4, 4);
  // ReplaceRect removes the first rectangle and adds the second, so the 4 by 4 block shrinks to
  // the single cell (1,1).
  region->ReplaceRect(R(0, 0, 4, 4), R(1, 1, 2, 2));
  EXPECT_EQ(CellsOf(*region), Cells(1, 1, 2, 2));

  region->SetRectRegion(Col(0), 0, Col(6), 6);
  // Clipping [0,6) by [2,9) on both axes leaves [2,6) on both.
  region->Restrict(R(2, 2, 9, 9));
  EXPECT_EQ(CellsOf(*region), Cells(2, 2, 6, 6));

  region->SetRectRegion(Col(1), 1, Col(3), 3);
  region->AddRectRgn(R(0, 3, 1, 4));
  // Inversion inside 4 by 4 yields its cells minus the square and the corner cell, and the form
  // stays as it was.
  region->Invert(R(0, 0, 4, 4));
  EXPECT_EQ(CellsOf(*region), Minus(Cells(0, 0, 4, 4), Union(Cells(1, 1, 3, 3), Cells(0, 3, 1, 4))));
  EXPECT_EQ(region->InRegionMode(), !InListForm());
}

TEST_P(TabrixRegionForms, MovesOpenAndCloseRowsAndColumns) {
  auto region = Make(0, 1, 1, 6);
  // Rows at or below 3 move down one: rows 1 to 5 become 1, 2 and 4 to 6, opening an empty row 3.
  region->MoveDown(3);
  EXPECT_EQ(CellsOf(*region), Union(Cells(0, 1, 1, 3), Cells(0, 4, 1, 7)));
  // Rows from 4 move up one, closing the empty row 3 and restoring rows 1 to 5.
  region->MoveUp(4);
  EXPECT_EQ(CellsOf(*region), Cells(0, 1, 1, 6));
  // Opening row 0 shifts every row, so rows 1 to 5 become 2 to 6.
  region->MoveDown(0);
  EXPECT_EQ(CellsOf(*region), Cells(0, 2, 1, 7));

  region->SetRectRegion(Col(1), 0, Col(6), 1);
  // Columns 1 to 5 become 1, 2 and 4 to 6, opening column 3.
  region->MoveRight(Col(3));
  EXPECT_EQ(CellsOf(*region), Union(Cells(1, 0, 3, 1), Cells(4, 0, 7, 1)));
  region->MoveLeft(Col(4));
  EXPECT_EQ(CellsOf(*region), Cells(1, 0, 6, 1));
  // No cell lies at or right of column 9, so nothing moves.
  region->MoveRight(Col(9));
  EXPECT_EQ(CellsOf(*region), Cells(1, 0, 6, 1));
}

TEST_P(TabrixRegionForms, CollectChangesGivesCellsThatChangedState) {
  auto region = Make(0, 0, 4, 4);
  TTabrixRects changes;
  // Prefilled so the empty result below proves CollectChanges replaces its output instead of
  // appending.
  changes.AssignRect({1, 1, 2, 2});
  region->Backup();
  region->CollectChanges(changes);
  EXPECT_EQ(changes.Count(), 0);

  region->AddRectRgn(R(2, 2, 6, 6));
  region->RemoveRect(R(0, 0, 1, 4));
  region->CollectChanges(changes);
  // The changes are the symmetric difference: added cells outside the old 4 by 4 block plus the
  // removed column 0.
  EXPECT_EQ(::CellsOf(changes), Union(Minus(Cells(2, 2, 6, 6), Cells(0, 0, 4, 4)), Cells(0, 0, 1, 4)));
  // Collecting leaves the contents alone.
  EXPECT_EQ(CellsOf(*region), Minus(Union(Cells(0, 0, 4, 4), Cells(2, 2, 6, 6)), Cells(0, 0, 1, 4)));
}

TEST_P(TabrixRegionForms, ExpandLeftRightAddsInARegionButReplacesColumnsInAList) {
  auto region = Make(2, 1, 3, 2);
  region->AddRectRgn(R(6, 1, 7, 2));
  region->AddRectRgn(R(5, 3, 6, 4));
  // In region form only rows holding a cell inside [0,4) gain the span; in list form each entry
  // takes the span as its columns.
  region->ExpandLeftRight(Col(0), Col(4));
  if (InListForm()) {
    // Row 1 and row 3 each become columns 0 to 3, and the cells at columns 5 and 6 are gone.
    EXPECT_EQ(CellsOf(*region), Union(Cells(0, 1, 4, 2), Cells(0, 3, 4, 4)));
  } else {
    // Row 3 holds nothing in columns 0..3, so it is left as it was.
    EXPECT_EQ(CellsOf(*region), Union(Union(Cells(0, 1, 4, 2), Cells(6, 1, 7, 2)), Cells(5, 3, 6, 4)));
  }
}

TEST_P(TabrixRegionForms, CountOfOverlappingListEntries) {
  auto region = Make(0, 0, 4, 4);
  region->AddRectRgn(R(6, 0, 10, 4));
  // Swallows the first entry and stops, so the list keeps two entries sharing 8 cells.
  region->AddRectRgn(R(0, 0, 8, 4));
  EXPECT_EQ(CellsOf(*region), Cells(0, 0, 10, 4));
  // The list sums entry areas, 32 for [0,8) plus 16 for [6,10) over 4 rows, which is 48; the
  // region counts 40 distinct cells.
  EXPECT_EQ(region->GetCount(), InListForm() ? 48 : 40);
}

TEST_P(TabrixRegionForms, RectanglesComeInEnumerationOrder) {
  auto region = Make(5, 3, 6, 4);
  region->AddRectRgn(R(0, 0, 1, 1));
  region->AddRectRgn(R(3, 0, 4, 1));
  TTabrixRects rects;
  region->GetRects(rects);
  // The entries come out top row first and left to right within a row, not in the order they were
  // added.
  EXPECT_EQ(EntriesOf(rects), (std::vector<TRect>{R(0, 0, 1, 1), R(3, 0, 4, 1), R(5, 3, 6, 4)}));
}

TEST(TabrixRegion, CoordinateLimitChoosesTheForm) {
  TTabrixRegion unlimited(0, 0, 40000, 2, true);
  EXPECT_TRUE(unlimited.InRegionMode());
  // 40000 columns by 2 rows is 80000 cells, accepted without a switch when the platform is
  // unlimited.
  EXPECT_EQ(unlimited.GetCount(), 80000);

  TTabrixRegion limited(0, 0, 40000, 2, false);
  EXPECT_FALSE(limited.InRegionMode());
  TTabrixRects rects;
  limited.GetRects(rects);
  EXPECT_EQ(EntriesOf(rects), (std::vector<TRect>{{0, 0, 40000, 2}}));

  // A right and bottom of 32767 still fit the limited range; a bottom of 32768 does not.
  limited.SetRectRegion(0, 0, 32767, 32767);
  EXPECT_TRUE(limited.InRegionMode());
  limited.SetRectRegion(0, 0, 5, 32768);
  EXPECT_FALSE(limited.InRegionMode());
  limited.SetRectRegion(0, 0, 5, 5);
  limited.AddRectRgn({0, 40000, 1, 40001});
  EXPECT_FALSE(limited.InRegionMode());
  // Fitting additions do not bring the list back; only removals and inversions try that.
  limited.AddRectRgn({7, 7, 8, 8});
  EXPECT_FALSE(limited.InRegionMode());
  // Removing the only entry beyond the limit lets the list convert back, keeping both remaining
  // squares.
  limited.RemoveRect({0, 40000, 1, 40001});
  EXPECT_TRUE(limited.InRegionMode());
  EXPECT_EQ(CellsOf(limited), Union(::CellsOf(TRect{0, 0, 5, 5}), ::CellsOf(TRect{7, 7, 8, 8})));

  // The replacement brings back a rectangle at row 40000, so the region returns to list form.
  limited.ReplaceRect({0, 0, 5, 5}, {0, 40000, 1, 40001});
  EXPECT_FALSE(limited.InRegionMode());
  EXPECT_EQ(CellsOf(limited), Union(::CellsOf(TRect{0, 40000, 1, 40001}), ::CellsOf(TRect{7, 7, 8, 8})));
}

TEST(TabrixRegion, TryConvertToGDIStopsAtTheFirstEntryBeyondTheLimit) {
  TTabrixRegion region(0, 0, 2, 2, false);
  // This entry's right edge of 32768 exceeds the limit, which blocks conversion of the whole list.
  region.AddRectRgn({32766, 0, 32768, 1});
  region.AddRectRgn({4, 4, 5, 5});
  const TCellSet before = CellsOf(region);
  region.TryConvertToGDI();
  EXPECT_FALSE(region.InRegionMode());
  EXPECT_EQ(CellsOf(region), before);

  // Trimming to right 32767 drops cell (32767,0) but, being a Restrict, does not itself convert.
  region.Restrict({0, 0, 32767, 32768});
  EXPECT_FALSE(region.InRegionMode());
  region.TryConvertToGDI();
  EXPECT_TRUE(region.InRegionMode());
  // Only the trimmed cell is lost in the conversion.
  EXPECT_EQ(CellsOf(region), Minus(before, {{32767, 0}}));
  // Nothing to convert while in region form.
  region.TryConvertToGDI();
  EXPECT_EQ(CellsOf(region), Minus(before, {{32767, 0}}));
}

TEST(TabrixRegion, LimitedRegionSwitchesToAListWhenAMoveCrossesTheLimit) {
  // Rows 32760 to 32765, bottom 32766, inside the range.
  TTabrixRegion region(0, 32760, 2, 32766, false);
  // Rows 32762 to 32765 shift to 32763 to 32766; the bottom 32767 still fits.
  region.MoveDown(32762);
  EXPECT_TRUE(region.InRegionMode());
  // A second shift moves the lower rows to 32764 to 32767, giving a bottom of 32768 and forcing
  // the list.
  region.MoveDown(32762);
  EXPECT_FALSE(region.InRegionMode());
  EXPECT_EQ(CellsOf(region), Union(::CellsOf(TRect{0, 32760, 2, 32762}), ::CellsOf(TRect{0, 32764, 2, 32768})));
  // Removing row 32767 brings the bottom back to 32767, so the removal converts to region form.
  region.RemoveRect({0, 32767, 2, 32768});
  EXPECT_TRUE(region.InRegionMode());

  region.SetRectRegion(32760, 0, 32767, 1);
  // Columns 32762 to 32766 move to 32763 to 32767, making the right edge 32768.
  region.MoveRight(32762);
  EXPECT_FALSE(region.InRegionMode());
  EXPECT_EQ(CellsOf(region), Union(::CellsOf(TRect{32760, 0, 32762, 1}), ::CellsOf(TRect{32763, 0, 32768, 1})));
  // Shifting back needs no limit test; the list form stays until a removal fits it again.
  region.MoveLeft(32763);
  EXPECT_EQ(CellsOf(region), ::CellsOf(TRect{32760, 0, 32767, 1}));
  // The rectangle removed lies outside the contents; the removal alone is enough to trigger the
  // conversion back.
  region.RemoveRect({0, 5, 1, 6});
  EXPECT_TRUE(region.InRegionMode());
}

TEST(TabrixRegion, LimitedPlatformHandlesRectanglesBeyondTheLimit) {
  TTabrixRegion region(0, 0, 10, 10, false);
  // A region-form removal may reach past the limit; only the overlap with the existing cells is
  // taken away.
  region.RemoveRect({5, 0, 40000, 5});
  EXPECT_TRUE(region.InRegionMode());
  EXPECT_EQ(CellsOf(region), Minus(::CellsOf(TRect{0, 0, 10, 10}), ::CellsOf(TRect{5, 0, 10, 5})));

  // An empty list inverts to nothing, where a system region inverts to the whole rectangle.
  TTabrixRegion limited(0, 0, 0, 0, false);
  limited.Invert({0, 0, 40000, 2});
  EXPECT_TRUE(limited.IsEmpty());
  TTabrixRegion unlimited(0, 0, 0, 0, true);
  unlimited.Invert({0, 0, 40000, 2});
  EXPECT_EQ(unlimited.GetCount(), 80000);

  // Columns beyond the limit: the span replaces the list's columns.
  TTabrixRegion wide(1, 1, 2, 2, false);
  // The region starts in region form; a span reaching 40000 switches it to a list whose box is
  // exactly the span on row 1.
  wide.ExpandLeftRight(0, 40000);
  EXPECT_FALSE(wide.InRegionMode());
  EXPECT_EQ(wide.GetRect(), (TRect{0, 1, 40000, 2}));
}

TEST(TabrixRegion, CollectChangesAcrossForms) {
  TTabrixRects changes;
  // The two bools only label failure output; the lambda checks the form, the changed cells, and
  // that collecting leaves the contents unchanged.
  const auto check = [&](TTabrixRegion& Region, bool BackupInRegion, bool InRegion, const TCellSet& Expected) {
    EXPECT_EQ(Region.InRegionMode(), InRegion);
    const TCellSet contents = CellsOf(Region);
    Region.CollectChanges(changes);
    EXPECT_EQ(::CellsOf(changes), Expected) << BackupInRegion << InRegion;
    EXPECT_EQ(CellsOf(Region), contents);
  };

  // Backup and current contents both fit the range, so both stay system regions.
  TTabrixRegion bothRegions(0, 0, 4, 4, false);
  bothRegions.Backup();
  bothRegions.AddRectRgn({2, 2, 6, 6});
  check(bothRegions, true, true, Minus(::CellsOf(TRect{2, 2, 6, 6}), ::CellsOf(TRect{0, 0, 4, 4})));

  TTabrixRegion bothLists(40000, 0, 40004, 4, false);
  bothLists.Backup();
  bothLists.RemoveRect({40000, 0, 40002, 4});
  check(bothLists, false, false, ::CellsOf(TRect{40000, 0, 40002, 4}));

  // Backup in region form, current in list form after an addition beyond the limit.
  TTabrixRegion toList(0, 0, 4, 4, false);
  toList.Backup();
  toList.AddRectRgn({40000, 0, 40002, 2});
  check(toList, true, false, ::CellsOf(TRect{40000, 0, 40002, 2}));

  // Starts as a list because its right edge is 32770; removing columns 32767 on leaves right
  // 32767, so the removal converts it.
  TTabrixRegion toRegion(32765, 0, 32770, 2, false);
  toRegion.Backup();
  toRegion.RemoveRect({32767, 0, 32770, 2});
  check(toRegion, false, true, ::CellsOf(TRect{32767, 0, 32770, 2}));
}

TEST(SystemRegion, HalfOpenRectanglesAndSetQueries) {
  // Zero width makes this empty, and GetBox then overwrites the prior {1,1,1,1} with the zero
  // rectangle.
  TSystemRegion empty(TRect{3, 3, 3, 9});
  TRect box{1, 1, 1, 1};
  EXPECT_EQ(empty.GetBox(box), TRegionKind::Empty);
  EXPECT_EQ(box, TRect{});

  TSystemRegion cell(TRect{3, 4, 4, 5});
  EXPECT_EQ(cell.GetBox(box), TRegionKind::Simple);
  EXPECT_EQ(box, (TRect{3, 4, 4, 5}));
  EXPECT_TRUE(cell.PtInRegion(3, 4));
  // Column 4 is the exclusive right edge of the one cell.
  EXPECT_FALSE(cell.PtInRegion(4, 4));
  // Touching is not overlapping; an empty rectangle overlaps nothing.
  EXPECT_FALSE(cell.RectInRegion({4, 4, 6, 6}));
  EXPECT_TRUE(cell.RectInRegion({0, 0, 4, 5}));
  EXPECT_FALSE(cell.RectInRegion({3, 4, 3, 5}));

  // Equal as sets, whatever rectangles built them.
  TSystemRegion halves(TRect{0, 0, 2, 4});
  // The destination may also be the first source.
  halves.Combine(halves, TSystemRegion(TRect{2, 0, 4, 4}), TRegionCombineMode::Or);
  EXPECT_TRUE(halves == TSystemRegion(TRect{0, 0, 4, 4}));
  // XOR punches cell (3,4) out of the 4 by 4 block, leaving a hole and so a complex region.
  EXPECT_EQ(halves.Combine(halves, cell, TRegionCombineMode::Xor), TRegionKind::Complex);
  EXPECT_FALSE(halves == TSystemRegion(TRect{0, 0, 4, 4}));

  // What would leave the coordinate range is dropped rather than wrapped.
  TSystemRegion edge(TRect{0, MaxInt - 2, 1, MaxInt});
  // Rows MaxInt-2 and MaxInt-1 would move to MaxInt-1 and MaxInt; the second would need a bottom
  // past MaxInt, so only the first survives.
  edge.Offset(0, 1);
  EXPECT_EQ(edge.GetBox(box), TRegionKind::Simple);
  EXPECT_EQ(box, (TRect{0, MaxInt - 1, 1, MaxInt}));
}

namespace {

// A random sequence of edits, checked cell by cell against a plain set after every step.
// Removals that equal a list entry and moves that close a non-empty row behave differently
// in a list by design, so the sequence stays clear of them.
struct TModelRun {
  // Passed to the region's constructor; false runs on the limited platform.
  bool Unlimited;
  int32_t ColBase;
  // Added to every row, so a base near 32767 makes the grid straddle the limit.
  int32_t RowBase;
  // Grid side length; offsets run from 0 to Size inclusive.
  int32_t Size;
};

// Records which forms occurred at any step, so each suite can check that its runs reached the
// intended forms.
struct TFormsSeen {
  bool Region = false;
  bool List = false;
};

void RunAgainstModel(const TModelRun& Run, unsigned Seed, TFormsSeen& Seen) {
  // Seeded per run, so any failure reported with its seed replays exactly.
  std::mt19937 random(Seed);
  TTabrixRegion region(0, 0, 0, 0, Run.Unlimited);
  TCellSet model;
  const TRect grid{Run.ColBase, Run.RowBase, Run.ColBase + Run.Size, Run.RowBase + Run.Size};
  // Inclusive bounds let a random rectangle be empty (a equal to b) or cover the whole grid.
  std::uniform_int_distribution<int32_t> offset(0, Run.Size);
  const auto randomRect = [&] {
    const int32_t a = offset(random), b = offset(random), c = offset(random), d = offset(random);
    return TRect{Run.ColBase + std::min(a, b), Run.RowBase + std::min(c, d), Run.ColBase + std::max(a, b),
                 Run.RowBase + std::max(c, d)};
  };
  const auto remove = [&](const TRect& R) {
    region.RemoveRect(R);
    model = Minus(model, ::CellsOf(R));
  };
  // Mirrors the moves: cells at or beyond N shift by By, +1 after opening a line and -1 after
  // closing one.
  const auto shift = [&](bool Rows, int32_t N, int32_t By) {
    TCellSet moved;
    for (TCell c : model) {
      int32_t& coord = Rows ? c.second : c.first;
      if (coord >= N) coord += By;
      moved.insert(c);
    }
    model = moved;
  };
  for (int step = 0; step < 150; ++step) {
    const TRect r = randomRect();
    const int32_t col = Run.ColBase + offset(random);
    const int32_t row = Run.RowBase + offset(random);
    // Weights: 3 in 10 add, 1 removes, 1 replaces, 1 restricts or inverts, 1 opens a line, 1
    // closes a line, 2 expand.
    switch (random() % 10) {
      case 0:
      case 1:
      case 2:
        region.AddRectRgn(r);
        model = Union(model, ::CellsOf(r));
        break;
      case 3:
        // In list form IsEntireRectInRegion is true only for a rectangle equal to an entry, which
        // is the excluded case; continue also skips the checks for this step.
        if (!region.InRegionMode() && region.IsEntireRectInRegion(r)) continue;
        remove(r);
        break;
      case 4: {
        // Drawn before the skip test, so a skipped step consumes the same draws as a taken one.
        const TRect added = randomRect();
        if (!region.InRegionMode() && region.IsEntireRectInRegion(r)) continue;
        region.ReplaceRect(r, added);
        model = Union(Minus(model, ::CellsOf(r)), ::CellsOf(added));
        break;
      }
      case 5:
        region.Restrict(grid);
        // Removing from model what lies outside the grid leaves its intersection with the grid.
        model = Minus(model, Minus(model, ::CellsOf(grid)));
        // An empty list inverts to nothing, unlike a system region.
        if (!model.empty() && random() % 2) {
          region.Invert(grid);
          model = Minus(::CellsOf(grid), model);
        }
        break;
      case 6:
        if (random() % 2) {
          region.MoveDown(row);
          shift(true, row, 1);
        } else {
          region.MoveRight(col);
          shift(false, col, 1);
        }
        break;
      case 7:
        // Strips wider than the grid never equal a list entry. Closing row or column 0 would
        // push cells to -1, which a system region's shifts (starting at 0) no longer reach.
        if (row == Run.RowBase || col == Run.ColBase) continue;
        if (random() % 2) {
          // Emptying row-1 across the whole grid first means the move closes only an empty row, so
          // model and region agree.
          remove({grid.Left - 1, row - 1, grid.Right + 1, row});
          region.MoveUp(row);
          shift(true, row, -1);
        } else {
          remove({col - 1, grid.Top - 1, col, grid.Bottom + 1});
          region.MoveLeft(col);
          shift(false, col, -1);
        }
        break;
      default: {
        // The list form is expected when already a list, or on the limited platform when the
        // span's right edge passes 32767.
        const bool listForm = !region.InRegionMode() || (!Run.Unlimited && r.Right > 32767);
        // A list replaces each row's columns with the span, so its expected set starts empty; a
        // region adds to what it has.
        TCellSet expanded = listForm ? TCellSet{} : model;
        for (const TCell& c : model) {
          // In region form only rows with a cell inside [Left,Right) gain the span; in list form
          // every occupied row does.
          if (listForm || (c.first >= r.Left && c.first < r.Right))
            for (int32_t x = r.Left; x < r.Right; ++x) expanded.insert({x, c.second});
        }
        region.ExpandLeftRight(r.Left, r.Right);
        model = expanded;
      }
    }
    // ASSERT returns from this function at the first mismatch, and the seed and step let the run
    // be replayed.
    ASSERT_EQ(CellsOf(region), model) << "seed " << Seed << " step " << step;
    ASSERT_EQ(region.IsEmpty(), model.empty());
    (region.InRegionMode() ? Seen.Region : Seen.List) = true;
    if (region.InRegionMode()) {
      // The count is checked only in region form, since list entries may overlap and be counted
      // twice.
      ASSERT_EQ(region.GetCount(), static_cast<int64_t>(model.size()));
    }
  }
}

}  // namespace

TEST(TabrixRegion, RandomEditsMatchASetModelInRegionForm) {
  TFormsSeen seen;
  // A 9 by 9 grid at the origin on the unlimited platform never needs a list.
  for (unsigned seed = 1; seed <= 30; ++seed) RunAgainstModel({true, 0, 0, 9}, seed, seen);
  EXPECT_FALSE(seen.List);
}

TEST(TabrixRegion, RandomEditsMatchASetModelInListForm) {
  TFormsSeen seen;
  // Columns from 40000 put every limited edit beyond the range, so lists must appear.
  for (unsigned seed = 1; seed <= 30; ++seed) RunAgainstModel({false, 40000, 0, 9}, seed, seen);
  EXPECT_TRUE(seen.List);
}

TEST(TabrixRegion, RandomEditsMatchASetModelAcrossTheLimit) {
  TFormsSeen seen;
  // Rows 32760 to 32772 straddle the limit, so runs must pass through both forms.
  for (unsigned seed = 1; seed <= 30; ++seed) RunAgainstModel({false, 0, 32760, 12}, seed, seen);
  EXPECT_TRUE(seen.Region);
  EXPECT_TRUE(seen.List);
}
