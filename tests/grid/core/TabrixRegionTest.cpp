/*
 * Tests TTabrixRegion, a set of grid cells held either as a system region or as a list of
 * rectangles, by comparing its contents with plain cell sets. CellsOf reads a region cell by cell
 * over its bounding box and also checks the rectangles from GetRects, so every content check
 * covers both ways of reading it. A parameterised suite runs the same edits in both forms, forcing
 * the list form on a limited platform by placing columns at 40000. Other tests cross the limit (a
 * right or bottom beyond 32767) to watch the form switch. A randomised run replays long edit
 * sequences against a set model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "CellSets.h"
#include "grid/core/TabrixRegion.h"

namespace {

// Both coordinates of an empty list's bounding box start at this value, as EmptyRegions expects.
constexpr int32_t MaxInt = std::numeric_limits<int32_t>::max();

// The cells a region answers for, read point by point over its box and cross-checked against
// the rectangles it hands out.
TCellSet CellsOf(const TTabrixRegion& Region) {
  // Scanning only the bounding box is enough for any cell the region reports, and the comparison
  // with GetRects catches a region whose rectangles disagree with its point test.
  TCellSet Cells;
  const TRect Box = Region.GetRect();
  for (int32_t Row = Box.Top; Row < Box.Bottom; ++Row)
    for (int32_t Col = Box.Left; Col < Box.Right; ++Col)
      if (Region.PointInRegion(Col, Row)) Cells.insert({Col, Row});
  TTabrixRects Rects;
  Region.GetRects(Rects);
  // Qualified so lookup reaches the overloads for rectangles and rectangle lists instead of
  // stopping at this function.
  EXPECT_EQ(::CellsOf(Rects), Cells);
  return Cells;
}

// Both helpers take A by value and return the changed copy. Erasing a cell that A lacks does
// nothing.
TCellSet Union(TCellSet A, const TCellSet& B) {
  A.insert(B.begin(), B.end());
  return A;
}

TCellSet Minus(TCellSet A, const TCellSet& B) {
  for (const TCell& C : B) A.erase(C);
  return A;
}

// The same questions asked of a region held in a system region and of one held in a list;
// the list form is reached by placing the cells beyond the limited platform's coordinate range.
struct TFormCase {
  // Used as the printed parameter and the test-name suffix.
  const char* Name;
  // Passed to the region as its unlimited flag; false means the limited platform.
  bool Unlimited;
  // Added to every column, so 40000 pushes each rectangle beyond the limited range while rows stay
  // small.
  int32_t ColBase;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const TFormCase& Case, std::ostream* Out) { *Out << Case.Name; }

class TabrixRegionForms : public ::testing::TestWithParam<TFormCase> {
 protected:
  // Only the limited case is shifted to 40000, so the list form is expected exactly when the
  // platform is limited.
  bool InListForm() const { return !GetParam().Unlimited; }
  int32_t Col(int32_t C) const { return C + GetParam().ColBase; }
  TRect R(int32_t L, int32_t T, int32_t Rt, int32_t B) const { return TRect{Col(L), T, Col(Rt), B}; }
  TCellSet Cells(int32_t L, int32_t T, int32_t Rt, int32_t B) const { return ::CellsOf(R(L, T, Rt, B)); }
  // Builds the region with shifted columns and the case's platform flag, so the form follows from
  // the coordinates.
  std::unique_ptr<TTabrixRegion> Make(int32_t L, int32_t T, int32_t Rt, int32_t B) const {
    return std::make_unique<TTabrixRegion>(Col(L), T, Col(Rt), B, GetParam().Unlimited);
  }
};

}  // namespace

// The name generator gives each instantiation a readable suffix such as RectangleList.
INSTANTIATE_TEST_SUITE_P(BothForms, TabrixRegionForms,
                         ::testing::Values(TFormCase{"SystemRegion", true, 0},
                                           TFormCase{"RectangleList", false, 40000}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A 3 by 2 rectangle holds 6 cells. Adding a separate single cell makes 7 and ends the simple
// shape.
TEST_P(TabrixRegionForms, ShapeQueriesOfARectangle) {
  auto Region = Make(0, 0, 3, 2);
  EXPECT_EQ(Region->InRegionMode(), !InListForm());
  EXPECT_TRUE(Region->IsSimple());
  EXPECT_FALSE(Region->IsEmpty());
  EXPECT_EQ(Region->GetCount(), 6);
  EXPECT_EQ(Region->GetRect(), R(0, 0, 3, 2));
  EXPECT_TRUE(Region->PointInRegion(Col(0), 0));
  EXPECT_TRUE(Region->PointInRegion(Col(2), 1));
  EXPECT_FALSE(Region->PointInRegion(Col(3), 1));
  EXPECT_FALSE(Region->PointInRegion(Col(2), 2));
  Region->AddRectRgn(R(5, 5, 6, 6));
  EXPECT_FALSE(Region->IsSimple());
  EXPECT_EQ(Region->GetCount(), 7);
}

TEST_P(TabrixRegionForms, EmptyRegions) {
  auto Region = Make(0, 0, 3, 2);
  // Clipped to nothing by a rectangle that keeps the list form where the platform is limited.
  Region->Restrict(R(50, 50, 60, 60));
  EXPECT_TRUE(Region->IsEmpty());
  EXPECT_FALSE(Region->IsSimple());
  EXPECT_EQ(Region->GetCount(), 0);
  EXPECT_TRUE(IsRectEmpty(Region->GetRect()));
  // An empty list reports its unset bounds, with the top left at MaxInt and the bottom right at 0,
  // where a system region reports a default rect. IsRectEmpty holds for both.
  EXPECT_EQ(Region->GetRect(), (InListForm() ? TRect{MaxInt, MaxInt, 0, 0} : TRect{}));

  Region->SetRectRegion(Col(0), 0, Col(2), 2);
  // Clear puts even a list-form region back into region mode, so this passes for both parameters.
  Region->Clear();
  EXPECT_TRUE(Region->IsEmpty());
  EXPECT_TRUE(Region->InRegionMode());
}

TEST_P(TabrixRegionForms, ContainmentNowAndBeforeTheLastChange) {
  auto Region = Make(0, 0, 2, 2);
  Region->AddRectRgn(R(2, 0, 4, 2));
  EXPECT_EQ(CellsOf(*Region), Cells(0, 0, 4, 2));
  // The list merges the two halves into one entry, so both forms see the whole rectangle.
  EXPECT_TRUE(Region->IsEntireRectInRegion(R(0, 0, 4, 2)));
  // A list only recognises a rectangle equal to one of its entries.
  EXPECT_EQ(Region->IsEntireRectInRegion(R(1, 0, 3, 2)), !InListForm());
  EXPECT_FALSE(Region->IsEntireRectInRegion(R(1, 0, 5, 2)));
  EXPECT_TRUE(Region->IsPartOfRectInRegion(R(3, 1, 9, 9)));
  EXPECT_FALSE(Region->IsPartOfRectInRegion(R(4, 0, 9, 9)));

  // Backup keeps a snapshot that the Was queries read, while the Is queries read the current
  // contents.
  Region->Backup();
  Region->RemoveRect(R(0, 0, 4, 1));
  EXPECT_EQ(CellsOf(*Region), Cells(0, 1, 4, 2));
  EXPECT_TRUE(Region->WasEntireRectInRegion(R(0, 0, 4, 2)));
  EXPECT_FALSE(Region->IsEntireRectInRegion(R(0, 0, 4, 2)));
  EXPECT_TRUE(Region->WasPartOfRectInRegion(R(0, 0, 1, 1)));
  EXPECT_FALSE(Region->IsPartOfRectInRegion(R(0, 0, 1, 1)));
}

TEST_P(TabrixRegionForms, ReplaceRestrictAndInvert) {
  auto Region = Make(0, 0, 4, 4);
  // The first rectangle is removed and the second added, leaving only the cell (1,1).
  Region->ReplaceRect(R(0, 0, 4, 4), R(1, 1, 2, 2));
  EXPECT_EQ(CellsOf(*Region), Cells(1, 1, 2, 2));

  Region->SetRectRegion(Col(0), 0, Col(6), 6);
  // Restrict intersects the region with the rectangle: 0..6 with 2..9 keeps 2..6 in both
  // directions.
  Region->Restrict(R(2, 2, 9, 9));
  EXPECT_EQ(CellsOf(*Region), Cells(2, 2, 6, 6));

  Region->SetRectRegion(Col(1), 1, Col(3), 3);
  Region->AddRectRgn(R(0, 3, 1, 4));
  // Invert keeps the cells of the box that were not in the region. In list form the columns stay
  // beyond the limit, so the form does not change.
  Region->Invert(R(0, 0, 4, 4));
  EXPECT_EQ(CellsOf(*Region), Minus(Cells(0, 0, 4, 4), Union(Cells(1, 1, 3, 3), Cells(0, 3, 1, 4))));
  EXPECT_EQ(Region->InRegionMode(), !InListForm());
}

TEST_P(TabrixRegionForms, MovesOpenAndCloseRowsAndColumns) {
  auto Region = Make(0, 1, 1, 6);
  // MoveDown(3) opens row 3: rows 3..5 move to 4..6, leaving rows 1..2 and 4..6.
  Region->MoveDown(3);
  EXPECT_EQ(CellsOf(*Region), Union(Cells(0, 1, 1, 3), Cells(0, 4, 1, 7)));
  // MoveUp(4) shifts rows from 4 on up by one, which closes the empty row 3 again.
  Region->MoveUp(4);
  EXPECT_EQ(CellsOf(*Region), Cells(0, 1, 1, 6));
  Region->MoveDown(0);
  EXPECT_EQ(CellsOf(*Region), Cells(0, 2, 1, 7));

  Region->SetRectRegion(Col(1), 0, Col(6), 1);
  // Columns from Col(3) on shift right by one. Col(9) is past every cell, so the later move
  // changes nothing.
  Region->MoveRight(Col(3));
  EXPECT_EQ(CellsOf(*Region), Union(Cells(1, 0, 3, 1), Cells(4, 0, 7, 1)));
  Region->MoveLeft(Col(4));
  EXPECT_EQ(CellsOf(*Region), Cells(1, 0, 6, 1));
  Region->MoveRight(Col(9));
  EXPECT_EQ(CellsOf(*Region), Cells(1, 0, 6, 1));
}

TEST_P(TabrixRegionForms, CollectChangesGivesCellsThatChangedState) {
  auto Region = Make(0, 0, 4, 4);
  TTabrixRects Changes;
  Changes.AssignRect({1, 1, 2, 2});
  Region->Backup();
  // Changes already held an entry, and an unchanged region gives zero, so collecting replaces its
  // output rather than appending.
  Region->CollectChanges(Changes);
  EXPECT_EQ(Changes.Count(), 0);

  Region->AddRectRgn(R(2, 2, 6, 6));
  Region->RemoveRect(R(0, 0, 1, 4));
  Region->CollectChanges(Changes);
  // The expected set is the symmetric difference between the snapshot and the current contents:
  // added cells not there before, plus the removed column 0.
  EXPECT_EQ(::CellsOf(Changes), Union(Minus(Cells(2, 2, 6, 6), Cells(0, 0, 4, 4)), Cells(0, 0, 1, 4)));
  // Collecting leaves the contents alone.
  EXPECT_EQ(CellsOf(*Region), Minus(Union(Cells(0, 0, 4, 4), Cells(2, 2, 6, 6)), Cells(0, 0, 1, 4)));
}

TEST_P(TabrixRegionForms, ExpandLeftRightAddsInARegionButReplacesColumnsInAList) {
  auto Region = Make(2, 1, 3, 2);
  Region->AddRectRgn(R(6, 1, 7, 2));
  Region->AddRectRgn(R(5, 3, 6, 4));
  // In list form every row holding any cell becomes exactly columns 0..3, dropping its other
  // cells. In region form only rows with a cell inside 0..3 gain the span, and their other cells
  // stay.
  Region->ExpandLeftRight(Col(0), Col(4));
  if (InListForm()) {
    EXPECT_EQ(CellsOf(*Region), Union(Cells(0, 1, 4, 2), Cells(0, 3, 4, 4)));
  } else {
    // Row 3 holds nothing in columns 0..3, so it is left as it was.
    EXPECT_EQ(CellsOf(*Region), Union(Union(Cells(0, 1, 4, 2), Cells(6, 1, 7, 2)), Cells(5, 3, 6, 4)));
  }
}

TEST_P(TabrixRegionForms, CountOfOverlappingListEntries) {
  auto Region = Make(0, 0, 4, 4);
  Region->AddRectRgn(R(6, 0, 10, 4));
  // Swallows the first entry and stops, so the list keeps two entries sharing 8 cells.
  Region->AddRectRgn(R(0, 0, 8, 4));
  EXPECT_EQ(CellsOf(*Region), Cells(0, 0, 10, 4));
  // A list sums its entries' areas, 16 plus 32, while a region counts the 40 distinct cells.
  EXPECT_EQ(Region->GetCount(), InListForm() ? 48 : 40);
}

TEST_P(TabrixRegionForms, RectanglesComeInEnumerationOrder) {
  auto Region = Make(5, 3, 6, 4);
  Region->AddRectRgn(R(0, 0, 1, 1));
  Region->AddRectRgn(R(3, 0, 4, 1));
  TTabrixRects Rects;
  Region->GetRects(Rects);
  // The rectangle added first comes back last: here entries come top to bottom and left to right,
  // not in insertion order.
  EXPECT_EQ(EntriesOf(Rects), (std::vector<TRect>{R(0, 0, 1, 1), R(3, 0, 4, 1), R(5, 3, 6, 4)}));
}

TEST(TabrixRegion, CoordinateLimitChoosesTheForm) {
  TTabrixRegion Unlimited(0, 0, 40000, 2, true);
  EXPECT_TRUE(Unlimited.InRegionMode());
  // 40000 columns by 2 rows is 80000 cells.
  EXPECT_EQ(Unlimited.GetCount(), 80000);

  TTabrixRegion Limited(0, 0, 40000, 2, false);
  EXPECT_FALSE(Limited.InRegionMode());
  TTabrixRects Rects;
  Limited.GetRects(Rects);
  EXPECT_EQ(EntriesOf(Rects), (std::vector<TRect>{{0, 0, 40000, 2}}));

  // A bottom right of 32767 still fits the limited range; 32768 forces a list.
  Limited.SetRectRegion(0, 0, 32767, 32767);
  EXPECT_TRUE(Limited.InRegionMode());
  Limited.SetRectRegion(0, 0, 5, 32768);
  EXPECT_FALSE(Limited.InRegionMode());
  Limited.SetRectRegion(0, 0, 5, 5);
  Limited.AddRectRgn({0, 40000, 1, 40001});
  EXPECT_FALSE(Limited.InRegionMode());
  // Fitting additions do not bring the list back; only removals and inversions try that.
  Limited.AddRectRgn({7, 7, 8, 8});
  EXPECT_FALSE(Limited.InRegionMode());
  // A removal that brings every entry back within range converts the list to a region.
  Limited.RemoveRect({0, 40000, 1, 40001});
  EXPECT_TRUE(Limited.InRegionMode());
  EXPECT_EQ(CellsOf(Limited), Union(::CellsOf(TRect{0, 0, 5, 5}), ::CellsOf(TRect{7, 7, 8, 8})));

  // Replacing with a rectangle beyond the limit is an addition, so it switches to a list.
  Limited.ReplaceRect({0, 0, 5, 5}, {0, 40000, 1, 40001});
  EXPECT_FALSE(Limited.InRegionMode());
  EXPECT_EQ(CellsOf(Limited), Union(::CellsOf(TRect{0, 40000, 1, 40001}), ::CellsOf(TRect{7, 7, 8, 8})));
}

TEST(TabrixRegion, TryConvertToGDIStopsAtTheFirstEntryBeyondTheLimit) {
  TTabrixRegion Region(0, 0, 2, 2, false);
  Region.AddRectRgn({32766, 0, 32768, 1});
  Region.AddRectRgn({4, 4, 5, 5});
  const TCellSet Before = CellsOf(Region);
  Region.TryConvertToGDI();
  EXPECT_FALSE(Region.InRegionMode());
  EXPECT_EQ(CellsOf(Region), Before);

  // Clipping off column 32767 makes every entry fit, but Restrict alone does not convert.
  Region.Restrict({0, 0, 32767, 32768});
  EXPECT_FALSE(Region.InRegionMode());
  Region.TryConvertToGDI();
  EXPECT_TRUE(Region.InRegionMode());
  EXPECT_EQ(CellsOf(Region), Minus(Before, {{32767, 0}}));
  // Nothing to convert while in region form.
  Region.TryConvertToGDI();
  EXPECT_EQ(CellsOf(Region), Minus(Before, {{32767, 0}}));
}

TEST(TabrixRegion, LimitedRegionSwitchesToAListWhenAMoveCrossesTheLimit) {
  TTabrixRegion Region(0, 32760, 2, 32766, false);
  // Rows 32762..32765 shift to 32763..32766, so the bottom is 32767 and still fits.
  Region.MoveDown(32762);
  EXPECT_TRUE(Region.InRegionMode());
  // This time the bottom reaches 32768, so the region becomes a list. Removing row 32767 lets it
  // fit again.
  Region.MoveDown(32762);
  EXPECT_FALSE(Region.InRegionMode());
  EXPECT_EQ(CellsOf(Region), Union(::CellsOf(TRect{0, 32760, 2, 32762}), ::CellsOf(TRect{0, 32764, 2, 32768})));
  Region.RemoveRect({0, 32767, 2, 32768});
  EXPECT_TRUE(Region.InRegionMode());

  Region.SetRectRegion(32760, 0, 32767, 1);
  // Columns 32762..32766 move to 32763..32767, giving a right edge of 32768.
  Region.MoveRight(32762);
  EXPECT_FALSE(Region.InRegionMode());
  EXPECT_EQ(CellsOf(Region), Union(::CellsOf(TRect{32760, 0, 32762, 1}), ::CellsOf(TRect{32763, 0, 32768, 1})));
  // Shifting back needs no limit test; the list form stays until a removal fits it again.
  Region.MoveLeft(32763);
  EXPECT_EQ(CellsOf(Region), ::CellsOf(TRect{32760, 0, 32767, 1}));
  // The removed rectangle holds no cell; the removal still prompts the conversion back to a
  // region.
  Region.RemoveRect({0, 5, 1, 6});
  EXPECT_TRUE(Region.InRegionMode());
}

TEST(TabrixRegion, LimitedPlatformHandlesRectanglesBeyondTheLimit) {
  TTabrixRegion Region(0, 0, 10, 10, false);
  // Removing a rectangle that reaches beyond the limit leaves a region in region form, and only
  // the overlapping cells go.
  Region.RemoveRect({5, 0, 40000, 5});
  EXPECT_TRUE(Region.InRegionMode());
  EXPECT_EQ(CellsOf(Region), Minus(::CellsOf(TRect{0, 0, 10, 10}), ::CellsOf(TRect{5, 0, 10, 5})));

  // An empty list inverts to nothing, where a system region inverts to the whole rectangle.
  TTabrixRegion Limited(0, 0, 0, 0, false);
  Limited.Invert({0, 0, 40000, 2});
  EXPECT_TRUE(Limited.IsEmpty());
  TTabrixRegion Unlimited(0, 0, 0, 0, true);
  Unlimited.Invert({0, 0, 40000, 2});
  EXPECT_EQ(Unlimited.GetCount(), 80000);

  // Columns beyond the limit: the span replaces the list's columns.
  TTabrixRegion Wide(1, 1, 2, 2, false);
  // A span beyond the limit turns even a one-cell region into a list, and the row takes exactly
  // the span.
  Wide.ExpandLeftRight(0, 40000);
  EXPECT_FALSE(Wide.InRegionMode());
  EXPECT_EQ(Wide.GetRect(), (TRect{0, 1, 40000, 2}));
}

TEST(TabrixRegion, CollectChangesAcrossForms) {
  TTabrixRects Changes;
  // Check confirms the form, compares the collected changes with Expected, and then confirms that
  // collecting left the contents as they were. The flags are streamed only to identify the failing
  // case.
  const auto Check = [&](TTabrixRegion& Region, bool BackupInRegion, bool InRegion, const TCellSet& Expected) {
    EXPECT_EQ(Region.InRegionMode(), InRegion);
    const TCellSet Contents = CellsOf(Region);
    Region.CollectChanges(Changes);
    EXPECT_EQ(::CellsOf(Changes), Expected) << BackupInRegion << InRegion;
    EXPECT_EQ(CellsOf(Region), Contents);
  };

  // The four regions cover each pairing of snapshot form and current form: region to region, list
  // to list, region to list, and list to region.
  TTabrixRegion BothRegions(0, 0, 4, 4, false);
  BothRegions.Backup();
  BothRegions.AddRectRgn({2, 2, 6, 6});
  Check(BothRegions, true, true, Minus(::CellsOf(TRect{2, 2, 6, 6}), ::CellsOf(TRect{0, 0, 4, 4})));

  TTabrixRegion BothLists(40000, 0, 40004, 4, false);
  BothLists.Backup();
  BothLists.RemoveRect({40000, 0, 40002, 4});
  Check(BothLists, false, false, ::CellsOf(TRect{40000, 0, 40002, 4}));

  TTabrixRegion ToList(0, 0, 4, 4, false);
  ToList.Backup();
  ToList.AddRectRgn({40000, 0, 40002, 2});
  Check(ToList, true, false, ::CellsOf(TRect{40000, 0, 40002, 2}));

  // The right edge 32770 starts it as a list, and removing columns 32767 onward brings it back
  // within range.
  TTabrixRegion ToRegion(32765, 0, 32770, 2, false);
  ToRegion.Backup();
  ToRegion.RemoveRect({32767, 0, 32770, 2});
  Check(ToRegion, false, true, ::CellsOf(TRect{32767, 0, 32770, 2}));
}

TEST(SystemRegion, HalfOpenRectanglesAndSetQueries) {
  // A zero-width rectangle is empty, and GetBox still overwrites the caller's box.
  TSystemRegion Empty(TRect{3, 3, 3, 9});
  TRect Box{1, 1, 1, 1};
  EXPECT_EQ(Empty.GetBox(Box), TRegionKind::Empty);
  EXPECT_EQ(Box, TRect{});

  TSystemRegion Cell(TRect{3, 4, 4, 5});
  EXPECT_EQ(Cell.GetBox(Box), TRegionKind::Simple);
  EXPECT_EQ(Box, (TRect{3, 4, 4, 5}));
  EXPECT_TRUE(Cell.PtInRegion(3, 4));
  EXPECT_FALSE(Cell.PtInRegion(4, 4));
  // Touching is not overlapping; an empty rectangle overlaps nothing.
  EXPECT_FALSE(Cell.RectInRegion({4, 4, 6, 6}));
  EXPECT_TRUE(Cell.RectInRegion({0, 0, 4, 5}));
  // The left and right edges are equal here, so the rectangle is empty.
  EXPECT_FALSE(Cell.RectInRegion({3, 4, 3, 5}));

  // Equal as sets, whatever rectangles built them.
  TSystemRegion Halves(TRect{0, 0, 2, 4});
  // The region serves as both destination and first operand.
  Halves.Combine(Halves, TSystemRegion(TRect{2, 0, 4, 4}), TRegionCombineMode::Or);
  EXPECT_TRUE(Halves == TSystemRegion(TRect{0, 0, 4, 4}));
  // Xor cuts the cell (3,4) out of the 4 by 4 square, leaving a complex shape that no longer
  // equals it.
  EXPECT_EQ(Halves.Combine(Halves, Cell, TRegionCombineMode::Xor), TRegionKind::Complex);
  EXPECT_FALSE(Halves == TSystemRegion(TRect{0, 0, 4, 4}));

  // What would leave the coordinate range is dropped rather than wrapped.
  TSystemRegion Edge(TRect{0, MaxInt - 2, 1, MaxInt});
  // The row at MaxInt-2 moves to MaxInt-1, and the row that would pass MaxInt is dropped, so the
  // box keeps its bottom at MaxInt.
  Edge.Offset(0, 1);
  EXPECT_EQ(Edge.GetBox(Box), TRegionKind::Simple);
  EXPECT_EQ(Box, (TRect{0, MaxInt - 1, 1, MaxInt}));
}

namespace {

// A random sequence of edits, checked cell by cell against a plain set after every step.
// Removals that equal a list entry and moves that close a non-empty row behave differently
// in a list by design, so the sequence stays clear of them.
struct TModelRun {
  // With Unlimited, ColBase and RowBase place the random grid relative to the limit.
  bool Unlimited;
  int32_t ColBase;
  int32_t RowBase;
  int32_t Size;
};

// Records which forms the region reached after any step, so each test can assert the forms it
// exercised.
struct TFormsSeen {
  bool Region = false;
  bool List = false;
};

void RunAgainstModel(const TModelRun& Run, unsigned Seed, TFormsSeen& Seen) {
  std::mt19937 Random(Seed);
  TTabrixRegion Region(0, 0, 0, 0, Run.Unlimited);
  TCellSet Model;
  const TRect Grid{Run.ColBase, Run.RowBase, Run.ColBase + Run.Size, Run.RowBase + Run.Size};
  // Offsets run from 0 to Size inclusive. Equal draws give empty rectangles, which the edits must
  // also handle.
  std::uniform_int_distribution<int32_t> Offset(0, Run.Size);
  const auto RandomRect = [&] {
    const int32_t A = Offset(Random), B = Offset(Random), C = Offset(Random), D = Offset(Random);
    return TRect{Run.ColBase + std::min(A, B), Run.RowBase + std::min(C, D), Run.ColBase + std::max(A, B),
                 Run.RowBase + std::max(C, D)};
  };
  const auto Remove = [&](const TRect& R) {
    Region.RemoveRect(R);
    Model = Minus(Model, ::CellsOf(R));
  };
  // Mirrors the moves: By 1 for MoveDown or MoveRight, and -1 for MoveUp or MoveLeft, applied to
  // coordinates at or beyond N. Each cell is copied because set elements are const.
  const auto Shift = [&](bool Rows, int32_t N, int32_t By) {
    TCellSet Moved;
    for (TCell C : Model) {
      int32_t& Coord = Rows ? C.second : C.first;
      if (Coord >= N) Coord += By;
      Moved.insert(C);
    }
    Model = Moved;
  };
  for (int Step = 0; Step < 150; ++Step) {
    const TRect R = RandomRect();
    const int32_t Col = Run.ColBase + Offset(Random);
    const int32_t Row = Run.RowBase + Offset(Random);
    // Cases 0 to 2 add, 3 removes, 4 replaces, 5 restricts and may invert, 6 opens, 7 closes, and
    // 8 or 9 expand.
    switch (Random() % 10) {
      case 0:
      case 1:
      case 2:
        Region.AddRectRgn(R);
        Model = Union(Model, ::CellsOf(R));
        break;
      case 3:
        // continue skips the whole step, assertions included, whenever a list would hold R as an
        // entry.
        if (!Region.InRegionMode() && Region.IsEntireRectInRegion(R)) continue;
        Remove(R);
        break;
      case 4: {
        const TRect Added = RandomRect();
        if (!Region.InRegionMode() && Region.IsEntireRectInRegion(R)) continue;
        Region.ReplaceRect(R, Added);
        Model = Union(Minus(Model, ::CellsOf(R)), ::CellsOf(Added));
        break;
      }
      case 5:
        Region.Restrict(Grid);
        // Subtracting twice intersects the model with the grid.
        Model = Minus(Model, Minus(Model, ::CellsOf(Grid)));
        // An empty list inverts to nothing, unlike a system region.
        if (!Model.empty() && Random() % 2) {
          Region.Invert(Grid);
          Model = Minus(::CellsOf(Grid), Model);
        }
        break;
      case 6:
        if (Random() % 2) {
          Region.MoveDown(Row);
          Shift(true, Row, 1);
        } else {
          Region.MoveRight(Col);
          Shift(false, Col, 1);
        }
        break;
      case 7:
        // Strips wider than the grid never equal a list entry. Closing row or column 0 would
        // push cells to -1, which a system region's shifts (starting at 0) no longer reach.
        if (Row == Run.RowBase || Col == Run.ColBase) continue;
        if (Random() % 2) {
          // The row just above Row is emptied first, so after cells from Row on shift up by one,
          // no two cells land on the same row.
          Remove({Grid.Left - 1, Row - 1, Grid.Right + 1, Row});
          Region.MoveUp(Row);
          Shift(true, Row, -1);
        } else {
          Remove({Col - 1, Grid.Top - 1, Col, Grid.Bottom + 1});
          Region.MoveLeft(Col);
          Shift(false, Col, -1);
        }
        break;
      default: {
        // The region must already be a list, or, on a limited platform only, a span ending past
        // 32767 forces the list form.
        const bool ListForm = !Region.InRegionMode() || (!Run.Unlimited && R.Right > 32767);
        // In list form every occupied row gets exactly the span, so an empty span empties the
        // model. Otherwise the model is kept and occupied rows inside the span are filled.
        TCellSet Expanded = ListForm ? TCellSet{} : Model;
        for (const TCell& C : Model) {
          if (ListForm || (C.first >= R.Left && C.first < R.Right))
            for (int32_t X = R.Left; X < R.Right; ++X) Expanded.insert({X, C.second});
        }
        Region.ExpandLeftRight(R.Left, R.Right);
        Model = Expanded;
      }
    }
    // ASSERT stops the run at the first mismatch and reports the seed and step needed to replay
    // it.
    ASSERT_EQ(CellsOf(Region), Model) << "seed " << Seed << " step " << Step;
    ASSERT_EQ(Region.IsEmpty(), Model.empty());
    (Region.InRegionMode() ? Seen.Region : Seen.List) = true;
    // Count is checked only in region form, because a list counts overlapping entries twice.
    if (Region.InRegionMode()) {
      ASSERT_EQ(Region.GetCount(), static_cast<int64_t>(Model.size()));
    }
  }
}

}  // namespace

TEST(TabrixRegion, RandomEditsMatchASetModelInRegionForm) {
  TFormsSeen Seen;
  for (unsigned Seed = 1; Seed <= 30; ++Seed) RunAgainstModel({true, 0, 0, 9}, Seed, Seen);
  // With no limit and small coordinates, no step should ever yield a list.
  EXPECT_FALSE(Seen.List);
}

TEST(TabrixRegion, RandomEditsMatchASetModelInListForm) {
  TFormsSeen Seen;
  for (unsigned Seed = 1; Seed <= 30; ++Seed) RunAgainstModel({false, 40000, 0, 9}, Seed, Seen);
  // Columns at 40000 keep the limited region a list for most edits.
  EXPECT_TRUE(Seen.List);
}

TEST(TabrixRegion, RandomEditsMatchASetModelAcrossTheLimit) {
  TFormsSeen Seen;
  // Rows 32760 to 32772 straddle the limit, so edits should pass through both forms.
  for (unsigned Seed = 1; Seed <= 30; ++Seed) RunAgainstModel({false, 0, 32760, 12}, Seed, Seen);
  EXPECT_TRUE(Seen.Region);
  EXPECT_TRUE(Seen.List);
}
