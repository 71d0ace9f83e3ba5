/*
 * Tests for TTabrixRects, a list of cell rectangles, and its free helper functions. Results are
 * checked either as exact entry lists through EntriesOf or as cell sets through CellsOf, AddCells
 * and the local Xor. Some tests pin entry order and tidying, which shows when a method normalizes
 * and when it leaves the list as it is. Two seeded random tests compare whole operation sequences
 * against a plain cell-set model, so a failure repeats the same way each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "CellSets.h"
#include "grid/model/TabrixRects.h"
#include "platform/graphics/Region.h"
#include "platform/system/Exceptions.h"

using Entries = std::vector<TRect>;

namespace {

// Builds the symmetric difference in two passes, so the result holds each cell found in exactly
// one of the two sets.
TCellSet Xor(const TCellSet& A, const TCellSet& B) {
  TCellSet result;
  for (const TCell& c : A)
    if (!B.count(c)) result.insert(c);
  for (const TCell& c : B)
    if (!A.count(c)) result.insert(c);
  return result;
}

// Each coordinate is drawn from [0, Size] inclusive and then sorted per axis, so Left <= Right and
// Top <= Bottom. Equal draws give empty rectangles, which the callers must handle.
TRect RandomRect(std::mt19937& Random, int32_t Size) {
  std::uniform_int_distribution<int32_t> coord(0, Size);
  int32_t a = coord(Random), b = coord(Random), c = coord(Random), d = coord(Random);
  return TRect{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
}

}  // namespace

// The rectangle is closed here: all four corners count as inside, while one step past any edge
// does not.
TEST(PointInRect, AllFourEdgesCountAsInside) {
  const TRect r{0, 0, 10, 10};
  EXPECT_TRUE(PointInRect(0, 0, r));
  EXPECT_TRUE(PointInRect(10, 10, r));
  EXPECT_TRUE(PointInRect(10, 0, r));
  EXPECT_TRUE(PointInRect(0, 10, r));
  EXPECT_FALSE(PointInRect(11, 5, r));
  EXPECT_FALSE(PointInRect(-1, 5, r));
  EXPECT_FALSE(PointInRect(5, 11, r));
}

// Here A={0,0,10,10} and B={5,5,15,15} overlap in {5,5,10,10}. The pieces are the left strip of A
// at full height, the part of A above the overlap, the right strip of B at full height, and the
// part of B below the overlap.
TEST(SplitRectUnion, BandsOfTwoOverlappingRectangles) {
  TXorRects pieces;
  SplitRectUnion({0, 0, 10, 10}, {5, 5, 15, 15}, pieces);
  EXPECT_EQ(pieces[0], (TRect{0, 0, 5, 10}));
  EXPECT_EQ(pieces[1], (TRect{5, 0, 10, 5}));
  EXPECT_EQ(pieces[2], (TRect{10, 5, 15, 15}));
  EXPECT_EQ(pieces[3], (TRect{5, 10, 10, 15}));
}

TEST(SplitRectUnion, RectanglesThatDoNotOverlapComeBackUnchanged) {
  TXorRects pieces;
  SplitRectUnion({0, 0, 3, 3}, {7, 1, 9, 8}, pieces);
  // When nothing overlaps, the inputs fill the first two slots and the last two slots are empty.
  EXPECT_EQ(pieces, (TXorRects{TRect{0, 0, 3, 3}, TRect{7, 1, 9, 8}, TRect{}, TRect{}}));
  // Sharing an edge is not overlapping for half-open cell rectangles.
  SplitRectUnion({0, 0, 5, 5}, {5, 0, 10, 5}, pieces);
  EXPECT_EQ(pieces, (TXorRects{TRect{0, 0, 5, 5}, TRect{5, 0, 10, 5}, TRect{}, TRect{}}));
}

// Summing per-piece cell counts counts a doubly covered cell twice, so equality with the set size
// proves the pieces do not overlap.
TEST(SplitRectUnion, PiecesAreExactlyTheSymmetricDifferenceWithoutOverlap) {
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    const TRect a = RandomRect(random, 8), b = RandomRect(random, 8);
    TXorRects pieces;
    SplitRectUnion(a, b, pieces);
    TRect common;
    // Only intersecting pairs are checked; the disjoint case is pinned exactly in the test above.
    if (!IntersectRect(common, a, b)) continue;
    TCellSet covered;
    size_t cells = 0;
    for (const TRect& piece : pieces) {
      if (IsRectEmpty(piece)) continue;
      AddCells(covered, piece);
      cells += CellsOf(piece).size();
    }
    ASSERT_EQ(covered, Xor(CellsOf(a), CellsOf(b))) << round;
    ASSERT_EQ(cells, covered.size()) << "pieces overlap in round " << round;
  }
}

TEST(TabrixRects, ListBasicsAndIndexErrors) {
  TTabrixRects rects;
  AddAll(rects, {{0, 0, 1, 1}, {2, 2, 3, 3}, {4, 4, 4, 4}});
  EXPECT_EQ(rects.Count(), 3);
  // Get returns a reference, so the edit lands in the stored entry.
  rects.Get(1).Right = 9;  // changed in place
  EXPECT_EQ(rects.Get(1), (TRect{2, 2, 9, 3}));
  rects.Delete(0);
  EXPECT_EQ(EntriesOf(rects), (Entries{{2, 2, 9, 3}, {4, 4, 4, 4}}));
  // Indexes past the end and negative indexes both throw.
  EXPECT_THROW(rects.Get(2), EListError);
  EXPECT_THROW(rects.Get(-1), EListError);
  EXPECT_THROW(rects.Delete(5), EListError);

  TTabrixRects copy;
  copy.AssignRect({7, 7, 8, 8});
  // Assign replaces the earlier single entry rather than appending to it.
  copy.Assign(rects);
  EXPECT_EQ(EntriesOf(copy), EntriesOf(rects));
  copy.AssignRect({1, 1, 2, 2});
  EXPECT_EQ(EntriesOf(copy), (Entries{{1, 1, 2, 2}}));
  // Pieces are appended after what is there; empty ones are skipped.
  copy.AssignXorRects({TRect{0, 0, 3, 3}, TRect{}, TRect{5, 5, 5, 9}, TRect{4, 0, 6, 1}});
  EXPECT_EQ(EntriesOf(copy), (Entries{{1, 1, 2, 2}, {0, 0, 3, 3}, {4, 0, 6, 1}}));
  copy.Clear();
  EXPECT_EQ(copy.Count(), 0);
}

TEST(TabrixRects, IntersectionsKeepEntryThenPieceOrderAndDropEmptyParts) {
  TTabrixRects rects;
  AddAll(rects, {{0, 0, 4, 4}, {10, 10, 12, 12}, {2, 2, 6, 6}});
  // Each entry is clipped in place in the list; none of these three entries falls fully outside
  // the clip, so the count stays at three.
  rects.IntersectWith({3, 3, 11, 11});
  EXPECT_EQ(EntriesOf(rects), (Entries{{3, 3, 4, 4}, {10, 10, 11, 11}, {3, 3, 6, 6}}));

  TTabrixRects banded;
  AddAll(banded, {{0, 0, 10, 2}, {0, 5, 10, 6}});
  // For each entry in turn, every non-empty piece yields one clipped part, giving entry-major,
  // piece-minor order.
  banded.IntersectWithXorRects({TRect{0, 0, 3, 10}, TRect{}, TRect{8, 0, 10, 10}, TRect{}});
  EXPECT_EQ(EntriesOf(banded), (Entries{{0, 0, 3, 2}, {8, 0, 10, 2}, {0, 5, 3, 6}, {8, 5, 10, 6}}));
}

TEST(TabrixRects, UnionWithAlreadyCoveredRectangleChangesNothing) {
  TTabrixRects rects;
  // The empty entry shows that no tidying happened.
  AddAll(rects, {{0, 0, 5, 5}, {7, 7, 7, 9}});
  rects.UnionWith({0, 0, 5, 5});
  EXPECT_EQ(EntriesOf(rects), (Entries{{0, 0, 5, 5}, {7, 7, 7, 9}}));
  rects.UnionWith({1, 1, 3, 3});
  EXPECT_EQ(EntriesOf(rects), (Entries{{0, 0, 5, 5}, {7, 7, 7, 9}}));
}

TEST(TabrixRects, UnionWithRectangleSwallowingAnEntryStopsThere) {
  TTabrixRects rects;
  AddAll(rects, {{2, 2, 4, 4}, {5, 5, 9, 9}});
  // The first entry lies inside the new rectangle and is replaced by it in place. The overlap with
  // {5,5,9,9} is left, so those cells are covered twice.
  rects.UnionWith({0, 0, 6, 6});
  EXPECT_EQ(EntriesOf(rects), (Entries{{0, 0, 6, 6}, {5, 5, 9, 9}}));
}

TEST(TabrixRects, UnionWithOfADisjointRectangleAppendsAndTidies) {
  TTabrixRects rects;
  rects.AssignRect({0, 0, 2, 5});
  // The new rectangle is appended, then the two neighbours, which share the full edge x=2, merge
  // into one entry.
  rects.UnionWith({2, 0, 4, 5});
  EXPECT_EQ(EntriesOf(rects), (Entries{{0, 0, 4, 5}}));
}

TEST(TabrixRects, ExcludeOfAnEqualEntryRemovesOnlyThatEntry) {
  TTabrixRects rects;
  AddAll(rects, {{0, 0, 4, 4}, {2, 2, 6, 6}});
  // Only the identical entry goes. Cells inside the excluded rectangle that {2,2,6,6} covers stay
  // covered.
  rects.Exclude({0, 0, 4, 4});
  EXPECT_EQ(EntriesOf(rects), (Entries{{2, 2, 6, 6}}));
}

TEST(TabrixRects, ExcludeCutsEveryOverlappedEntryWithoutTidying) {
  TTabrixRects rects;
  AddAll(rects, {{0, 0, 9, 9}, {20, 0, 22, 2}, {0, 10, 3, 12}});
  // {0,0,9,9} is removed and its remainder around the hole is appended at the end. The layout of
  // those pieces is not fixed, so only cells are compared for them.
  rects.Exclude({3, 3, 6, 6});
  // The untouched entries keep their order ahead of the four pieces around the hole.
  ASSERT_EQ(rects.Count(), 6);
  EXPECT_EQ(rects.Get(0), (TRect{20, 0, 22, 2}));
  EXPECT_EQ(rects.Get(1), (TRect{0, 10, 3, 12}));
  TCellSet expected = CellsOf(TRect{0, 0, 9, 9});
  for (const TCell& c : CellsOf(TRect{3, 3, 6, 6})) expected.erase(c);
  AddCells(expected, {20, 0, 22, 2});
  AddCells(expected, {0, 10, 3, 12});
  EXPECT_EQ(CellsOf(rects), expected);
}

TEST(TabrixRects, NormalizeMergesOnlyRectanglesSharingAFullEdge) {
  TTabrixRects rects;
  AddAll(rects, {{0, 0, 2, 5}, {2, 0, 4, 5}});
  rects.Normalize();
  EXPECT_EQ(EntriesOf(rects), (Entries{{0, 0, 4, 5}}));

  rects.Clear();
  AddAll(rects, {{0, 0, 3, 5}, {2, 0, 4, 5}});
  rects.Normalize();
  EXPECT_EQ(EntriesOf(rects), (Entries{{0, 0, 3, 5}, {2, 0, 4, 5}}));

  rects.Clear();
  // The empty entry is dropped, the duplicate collapses, and {0,0,3,1} then stacks with {0,1,3,2}
  // to form {0,0,3,2}.
  AddAll(rects, {{1, 1, 1, 4}, {0, 0, 3, 1}, {5, 5, 6, 6}, {0, 0, 3, 1}, {0, 1, 3, 2}});
  rects.Normalize();
  EXPECT_EQ(EntriesOf(rects), (Entries{{0, 0, 3, 2}, {5, 5, 6, 6}}));

  // A row of three collapses step by step.
  rects.Clear();
  // The outer two squares are not adjacent until the middle one joins one of them.
  AddAll(rects, {{0, 0, 1, 1}, {2, 0, 3, 1}, {1, 0, 2, 1}});
  rects.Normalize();
  EXPECT_EQ(EntriesOf(rects), (Entries{{0, 0, 3, 1}}));
}

TEST(TabrixRects, RestrictAndSetLeftRightClipThenTidy) {
  TTabrixRects rects;
  AddAll(rects, {{0, 0, 2, 1}, {5, 1, 7, 2}, {3, 4, 9, 5}});
  // The third entry lies wholly outside the clip, so it disappears instead of staying as an empty
  // entry.
  rects.Restrict({1, 0, 6, 2});
  EXPECT_EQ(EntriesOf(rects), (Entries{{1, 0, 2, 1}, {5, 1, 6, 2}}));
  // Both entries are widened to 0..9, which stacks them vertically, so they merge into one.
  rects.SetLeftRight(0, 9);
  EXPECT_EQ(EntriesOf(rects), (Entries{{0, 0, 9, 2}}));
  rects.Restrict({20, 20, 30, 30});
  EXPECT_EQ(rects.Count(), 0);
}

TEST(TabrixRects, SortByTopThenLeft) {
  TTabrixRects rects;
  AddAll(rects, {{0, 2, 9, 3}, {5, 1, 6, 2}, {0, 1, 2, 2}});
  rects.Sort();
  EXPECT_EQ(EntriesOf(rects), (Entries{{0, 1, 2, 2}, {5, 1, 6, 2}, {0, 2, 9, 3}}));
}

TEST(TabrixRects, AssignFromGDIUnpacksRegionInBands) {
  TTabrixRects rects;
  rects.AssignRect({1, 1, 2, 2});
  rects.AssignFromGDI(TSystemRegion());
  EXPECT_EQ(rects.Count(), 0);

  // AssignFromGDI discards earlier entries; an empty region leaves the list empty.
  rects.AssignFromGDI(TSystemRegion(TRect{3, 4, 5, 6}));
  EXPECT_EQ(EntriesOf(rects), (Entries{{3, 4, 5, 6}}));

  TSystemRegion plus(TRect{2, 0, 3, 5});
  plus.Combine(plus, TSystemRegion(TRect{0, 2, 5, 3}), TRegionCombineMode::Or);
  rects.AssignFromGDI(plus);
  // The plus shape comes back as three horizontal bands, top to bottom.
  EXPECT_EQ(EntriesOf(rects), (Entries{{2, 0, 3, 2}, {0, 2, 5, 3}, {2, 3, 3, 5}}));
}

TEST(TabrixRects, XorRectListsKeepsCellsInExactlyOneList) {
  TTabrixRects a, b, out;
  a.AssignRect({0, 0, 4, 4});
  b.AssignRect({2, 0, 6, 4});
  XorRectLists(a, b, out);
  EXPECT_EQ(CellsOf(out), Xor(CellsOf(a), CellsOf(b)));
  XorRectLists(a, a, out);
  EXPECT_EQ(out.Count(), 0);
  // The output may be one of the inputs.
  XorRectLists(a, b, a);
  EXPECT_EQ(CellsOf(a), Xor(CellsOf(TRect{0, 0, 4, 4}), CellsOf(b)));
}

TEST(TabrixRects, RandomEditsCoverTheSameCellsAsASetModel) {
  std::mt19937 random(11);
  for (int run = 0; run < 40; ++run) {
    TTabrixRects rects;
    TCellSet model;
    for (int step = 0; step < 60; ++step) {
      const TRect r = RandomRect(random, 10);
      // Union is chosen half the time, Exclude a quarter, and Restrict a quarter.
      switch (random() % 4) {
        case 0:
        case 1:
          rects.UnionWith(r);
          AddCells(model, r);
          break;
        case 2: {
          // An entry equal to R is removed alone, leaving what other entries cover.
          const Entries now = EntriesOf(rects);
          // Exclude with an equal entry removes only that entry (see the Exclude test). The set
          // model would then diverge, so the step is skipped, along with its check.
          if (std::find(now.begin(), now.end(), r) != now.end()) continue;
          rects.Exclude(r);
          for (const TCell& c : CellsOf(r)) model.erase(c);
          break;
        }
        default: {
          // The clip is r grown by 3 on every side.
          const TRect clip = TRect{r.Left - 3, r.Top - 3, r.Right + 3, r.Bottom + 3};
          rects.Restrict(clip);
          // The model uses PtInRect, not the edge-inclusive PointInRect tested above, to decide
          // which cells survive the clip.
          std::erase_if(model, [&](const TCell& C) { return !PtInRect(clip, Point(C.first, C.second)); });
        }
      }
      ASSERT_EQ(CellsOf(rects), model) << "run " << run << " step " << step;
    }
  }
}
