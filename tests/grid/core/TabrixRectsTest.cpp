/*
 * Tests the rectangle helpers and TTabrixRects, a list of half-open rectangles that together stand
 * for a set of cells. Small cases pin the exact order of entries, which entries are cut, merged or
 * dropped, and the index errors. Randomized runs with fixed seeds compare the cells covered
 * against a plain cell-set model, and SplitRectUnion and XorRectLists are checked to give exactly
 * the cells in one input but not the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "CellSets.h"
#include "grid/core/TabrixRects.h"
#include "platform/graphics/Region.h"
#include "platform/system/Exceptions.h"

using Entries = std::vector<TRect>;

namespace {

// Cells in exactly one of A and B, the reference for every XOR check.
TCellSet Xor(const TCellSet& A, const TCellSet& B) {
  TCellSet Result;
  for (const TCell& C : A)
    if (!B.count(C)) Result.insert(C);
  for (const TCell& C : B)
    if (!A.count(C)) Result.insert(C);
  return Result;
}

TRect RandomRect(std::mt19937& Random, int32_t Size) {
  std::uniform_int_distribution<int32_t> Coord(0, Size);
  int32_t A = Coord(Random), B = Coord(Random), C = Coord(Random), D = Coord(Random);
  // Corners are sorted so that Left <= Right and Top <= Bottom; equal coordinates give empty
  // rectangles, which the code under test has to handle.
  return TRect{std::min(A, B), std::min(C, D), std::max(A, B), std::max(C, D)};
}

}  // namespace

TEST(PointInRect, AllFourEdgesCountAsInside) {
  // Unlike the half-open cell rectangles, PointInRect accepts points on the right and bottom
  // edges, so {0,0,10,10} holds (10,10).
  const TRect R{0, 0, 10, 10};
  EXPECT_TRUE(PointInRect(0, 0, R));
  EXPECT_TRUE(PointInRect(10, 10, R));
  EXPECT_TRUE(PointInRect(10, 0, R));
  EXPECT_TRUE(PointInRect(0, 10, R));
  EXPECT_FALSE(PointInRect(11, 5, R));
  EXPECT_FALSE(PointInRect(-1, 5, R));
  EXPECT_FALSE(PointInRect(5, 11, R));
}

TEST(SplitRectUnion, BandsOfTwoOverlappingRectangles) {
  TXorRects Pieces;
  // The pieces are A's left band, A's part above B, B's right band and B's part below A: 50 + 25 +
  // 50 + 25 = 150 cells, the 200 in total less twice the 25 shared.
  SplitRectUnion({0, 0, 10, 10}, {5, 5, 15, 15}, Pieces);
  EXPECT_EQ(Pieces[0], (TRect{0, 0, 5, 10}));
  EXPECT_EQ(Pieces[1], (TRect{5, 0, 10, 5}));
  EXPECT_EQ(Pieces[2], (TRect{10, 5, 15, 15}));
  EXPECT_EQ(Pieces[3], (TRect{5, 10, 10, 15}));
}

TEST(SplitRectUnion, RectanglesThatDoNotOverlapComeBackUnchanged) {
  TXorRects Pieces;
  SplitRectUnion({0, 0, 3, 3}, {7, 1, 9, 8}, Pieces);
  EXPECT_EQ(Pieces, (TXorRects{TRect{0, 0, 3, 3}, TRect{7, 1, 9, 8}, TRect{}, TRect{}}));
  // Sharing an edge is not overlapping for half-open cell rectangles.
  SplitRectUnion({0, 0, 5, 5}, {5, 0, 10, 5}, Pieces);
  EXPECT_EQ(Pieces, (TXorRects{TRect{0, 0, 5, 5}, TRect{5, 0, 10, 5}, TRect{}, TRect{}}));
}

TEST(SplitRectUnion, PiecesAreExactlyTheSymmetricDifferenceWithoutOverlap) {
  std::mt19937 Random(7);
  for (int Round = 0; Round < 3000; ++Round) {
    const TRect A = RandomRect(Random, 8), B = RandomRect(Random, 8);
    TXorRects Pieces;
    SplitRectUnion(A, B, Pieces);
    TRect Common;
    // Disjoint pairs are skipped, so only overlapping ones are checked against the model.
    if (!IntersectRect(Common, A, B)) continue;
    TCellSet Covered;
    size_t Cells = 0;
    for (const TRect& Piece : Pieces) {
      if (IsRectEmpty(Piece)) continue;
      AddCells(Covered, Piece);
      Cells += CellsOf(Piece).size();
    }
    ASSERT_EQ(Covered, Xor(CellsOf(A), CellsOf(B))) << Round;
    // Adding up each piece's cells matches the set's size only if no cell lies in two pieces.
    ASSERT_EQ(Cells, Covered.size()) << "pieces overlap in round " << Round;
  }
}

TEST(TabrixRects, ListBasicsAndIndexErrors) {
  TTabrixRects Rects;
  AddAll(Rects, {{0, 0, 1, 1}, {2, 2, 3, 3}, {4, 4, 4, 4}});
  EXPECT_EQ(Rects.Count(), 3);
  // Get returns a reference, so editing it changes the stored entry.
  Rects.Get(1).Right = 9;  // changed in place
  EXPECT_EQ(Rects.Get(1), (TRect{2, 2, 9, 3}));
  Rects.Delete(0);
  EXPECT_EQ(EntriesOf(Rects), (Entries{{2, 2, 9, 3}, {4, 4, 4, 4}}));
  // Valid indices run from 0 to Count - 1; one past the end and negative indices both throw.
  EXPECT_THROW(Rects.Get(2), EListError);
  EXPECT_THROW(Rects.Get(-1), EListError);
  EXPECT_THROW(Rects.Delete(5), EListError);

  TTabrixRects Copy;
  Copy.AssignRect({7, 7, 8, 8});
  Copy.Assign(Rects);
  EXPECT_EQ(EntriesOf(Copy), EntriesOf(Rects));
  Copy.AssignRect({1, 1, 2, 2});
  EXPECT_EQ(EntriesOf(Copy), (Entries{{1, 1, 2, 2}}));
  // Pieces are appended after what is there; empty ones are skipped.
  Copy.AssignXorRects({TRect{0, 0, 3, 3}, TRect{}, TRect{5, 5, 5, 9}, TRect{4, 0, 6, 1}});
  EXPECT_EQ(EntriesOf(Copy), (Entries{{1, 1, 2, 2}, {0, 0, 3, 3}, {4, 0, 6, 1}}));
  Copy.Clear();
  EXPECT_EQ(Copy.Count(), 0);
}

TEST(TabrixRects, IntersectionsKeepEntryThenPieceOrderAndDropEmptyParts) {
  TTabrixRects Rects;
  AddAll(Rects, {{0, 0, 4, 4}, {10, 10, 12, 12}, {2, 2, 6, 6}});
  // Each entry is clipped in place, so {10,10,12,12} keeps only {10,10,11,11}.
  Rects.IntersectWith({3, 3, 11, 11});
  EXPECT_EQ(EntriesOf(Rects), (Entries{{3, 3, 4, 4}, {10, 10, 11, 11}, {3, 3, 6, 6}}));

  TTabrixRects Banded;
  AddAll(Banded, {{0, 0, 10, 2}, {0, 5, 10, 6}});
  // Each entry is crossed with each piece in turn, and the empty pieces add nothing.
  Banded.IntersectWithXorRects({TRect{0, 0, 3, 10}, TRect{}, TRect{8, 0, 10, 10}, TRect{}});
  EXPECT_EQ(EntriesOf(Banded), (Entries{{0, 0, 3, 2}, {8, 0, 10, 2}, {0, 5, 3, 6}, {8, 5, 10, 6}}));
}

TEST(TabrixRects, UnionWithAlreadyCoveredRectangleChangesNothing) {
  TTabrixRects Rects;
  // The empty entry shows that no tidying happened.
  AddAll(Rects, {{0, 0, 5, 5}, {7, 7, 7, 9}});
  Rects.UnionWith({0, 0, 5, 5});
  EXPECT_EQ(EntriesOf(Rects), (Entries{{0, 0, 5, 5}, {7, 7, 7, 9}}));
  Rects.UnionWith({1, 1, 3, 3});
  EXPECT_EQ(EntriesOf(Rects), (Entries{{0, 0, 5, 5}, {7, 7, 7, 9}}));
}

TEST(TabrixRects, UnionWithRectangleSwallowingAnEntryStopsThere) {
  TTabrixRects Rects;
  AddAll(Rects, {{2, 2, 4, 4}, {5, 5, 9, 9}});
  // The new rectangle replaces the entry it contains, and {5,5,9,9} stays even though it overlaps.
  Rects.UnionWith({0, 0, 6, 6});
  EXPECT_EQ(EntriesOf(Rects), (Entries{{0, 0, 6, 6}, {5, 5, 9, 9}}));
}

TEST(TabrixRects, UnionWithOfADisjointRectangleAppendsAndTidies) {
  TTabrixRects Rects;
  Rects.AssignRect({0, 0, 2, 5});
  // The added {2,0,4,5} shares the full right edge of {0,0,2,5}, so tidying merges the two.
  Rects.UnionWith({2, 0, 4, 5});
  EXPECT_EQ(EntriesOf(Rects), (Entries{{0, 0, 4, 5}}));
}

TEST(TabrixRects, ExcludeOfAnEqualEntryRemovesOnlyThatEntry) {
  TTabrixRects Rects;
  AddAll(Rects, {{0, 0, 4, 4}, {2, 2, 6, 6}});
  // {2,2,6,6} overlaps the excluded area but is not cut.
  Rects.Exclude({0, 0, 4, 4});
  EXPECT_EQ(EntriesOf(Rects), (Entries{{2, 2, 6, 6}}));
}

TEST(TabrixRects, ExcludeCutsEveryOverlappedEntryWithoutTidying) {
  TTabrixRects Rects;
  AddAll(Rects, {{0, 0, 9, 9}, {20, 0, 22, 2}, {0, 10, 3, 12}});
  Rects.Exclude({3, 3, 6, 6});
  // The untouched entries keep their order ahead of the four pieces around the hole.
  ASSERT_EQ(Rects.Count(), 6);
  EXPECT_EQ(Rects.Get(0), (TRect{20, 0, 22, 2}));
  EXPECT_EQ(Rects.Get(1), (TRect{0, 10, 3, 12}));
  // The expected cells are the 81 of the big entry less the 9 of the hole, plus the two other
  // entries.
  TCellSet Expected = CellsOf(TRect{0, 0, 9, 9});
  for (const TCell& C : CellsOf(TRect{3, 3, 6, 6})) Expected.erase(C);
  AddCells(Expected, {20, 0, 22, 2});
  AddCells(Expected, {0, 10, 3, 12});
  EXPECT_EQ(CellsOf(Rects), Expected);
}

TEST(TabrixRects, NormalizeMergesOnlyRectanglesSharingAFullEdge) {
  TTabrixRects Rects;
  AddAll(Rects, {{0, 0, 2, 5}, {2, 0, 4, 5}});
  Rects.Normalize();
  EXPECT_EQ(EntriesOf(Rects), (Entries{{0, 0, 4, 5}}));

  Rects.Clear();
  AddAll(Rects, {{0, 0, 3, 5}, {2, 0, 4, 5}});
  // These overlap in column 2 instead of meeting at an edge, so they stay apart.
  Rects.Normalize();
  EXPECT_EQ(EntriesOf(Rects), (Entries{{0, 0, 3, 5}, {2, 0, 4, 5}}));

  Rects.Clear();
  AddAll(Rects, {{1, 1, 1, 4}, {0, 0, 3, 1}, {5, 5, 6, 6}, {0, 0, 3, 1}, {0, 1, 3, 2}});
  // The empty entry is dropped, the duplicate {0,0,3,1} removed, and {0,0,3,1} merges with
  // {0,1,3,2} below it.
  Rects.Normalize();
  EXPECT_EQ(EntriesOf(Rects), (Entries{{0, 0, 3, 2}, {5, 5, 6, 6}}));

  // A row of three collapses step by step.
  Rects.Clear();
  AddAll(Rects, {{0, 0, 1, 1}, {2, 0, 3, 1}, {1, 0, 2, 1}});
  // The two outer cells only touch once the middle one has joined one of them, so the result shows
  // that merging goes on after the first join.
  Rects.Normalize();
  EXPECT_EQ(EntriesOf(Rects), (Entries{{0, 0, 3, 1}}));
}

TEST(TabrixRects, RestrictAndSetLeftRightClipThenTidy) {
  TTabrixRects Rects;
  AddAll(Rects, {{0, 0, 2, 1}, {5, 1, 7, 2}, {3, 4, 9, 5}});
  // {3,4,9,5} lies below the clip and is dropped; the other two are trimmed at x = 1 and x = 6.
  Rects.Restrict({1, 0, 6, 2});
  EXPECT_EQ(EntriesOf(Rects), (Entries{{1, 0, 2, 1}, {5, 1, 6, 2}}));
  // Both entries are widened to span 0 to 9, and they then share a full edge and stack into one.
  Rects.SetLeftRight(0, 9);
  EXPECT_EQ(EntriesOf(Rects), (Entries{{0, 0, 9, 2}}));
  Rects.Restrict({20, 20, 30, 30});
  EXPECT_EQ(Rects.Count(), 0);
}

TEST(TabrixRects, SortByTopThenLeft) {
  TTabrixRects Rects;
  AddAll(Rects, {{0, 2, 9, 3}, {5, 1, 6, 2}, {0, 1, 2, 2}});
  Rects.Sort();
  EXPECT_EQ(EntriesOf(Rects), (Entries{{0, 1, 2, 2}, {5, 1, 6, 2}, {0, 2, 9, 3}}));
}

TEST(TabrixRects, AssignFromGDIUnpacksRegionInBands) {
  TTabrixRects Rects;
  Rects.AssignRect({1, 1, 2, 2});
  Rects.AssignFromGDI(TSystemRegion());
  EXPECT_EQ(Rects.Count(), 0);

  Rects.AssignFromGDI(TSystemRegion(TRect{3, 4, 5, 6}));
  EXPECT_EQ(EntriesOf(Rects), (Entries{{3, 4, 5, 6}}));

  TSystemRegion Plus(TRect{2, 0, 3, 5});
  Plus.Combine(Plus, TSystemRegion(TRect{0, 2, 5, 3}), TRegionCombineMode::Or);
  Rects.AssignFromGDI(Plus);
  // A plus shape comes out as three bands from top to bottom: the upper arm, the full bar and the
  // lower arm.
  EXPECT_EQ(EntriesOf(Rects), (Entries{{2, 0, 3, 2}, {0, 2, 5, 3}, {2, 3, 3, 5}}));
}

TEST(TabrixRects, XorRectListsKeepsCellsInExactlyOneList) {
  TTabrixRects A, B, Out;
  A.AssignRect({0, 0, 4, 4});
  B.AssignRect({2, 0, 6, 4});
  XorRectLists(A, B, Out);
  EXPECT_EQ(CellsOf(Out), Xor(CellsOf(A), CellsOf(B)));
  XorRectLists(A, A, Out);
  EXPECT_EQ(Out.Count(), 0);
  // The output may be one of the inputs.
  XorRectLists(A, B, A);
  EXPECT_EQ(CellsOf(A), Xor(CellsOf(TRect{0, 0, 4, 4}), CellsOf(B)));
}

TEST(TabrixRects, RandomEditsCoverTheSameCellsAsASetModel) {
  std::mt19937 Random(11);
  for (int Run = 0; Run < 40; ++Run) {
    TTabrixRects Rects;
    TCellSet Model;
    for (int Step = 0; Step < 60; ++Step) {
      const TRect R = RandomRect(Random, 10);
      // Half the steps are unions, a quarter are excludes and a quarter are restricts.
      switch (Random() % 4) {
        case 0:
        case 1:
          Rects.UnionWith(R);
          AddCells(Model, R);
          break;
        case 2: {
          // An entry equal to R is removed alone, leaving what other entries cover.
          const Entries Now = EntriesOf(Rects);
          // An exclude of a rectangle equal to an entry is skipped, because it removes that entry
          // alone and a cell model cannot follow that.
          if (std::find(Now.begin(), Now.end(), R) != Now.end()) continue;
          Rects.Exclude(R);
          for (const TCell& C : CellsOf(R)) Model.erase(C);
          break;
        }
        default: {
          // The clip is R grown by 3 on each side, and the model keeps only the cells that lie in
          // it.
          const TRect Clip = TRect{R.Left - 3, R.Top - 3, R.Right + 3, R.Bottom + 3};
          Rects.Restrict(Clip);
          std::erase_if(Model, [&](const TCell& C) { return !PtInRect(Clip, Point(C.first, C.second)); });
        }
      }
      ASSERT_EQ(CellsOf(Rects), Model) << "run " << Run << " step " << Step;
    }
  }
}
