#pragma once
// A list of cell rectangles with a small region algebra. It stands in for a system region where
// one cannot hold the coordinates, and it is the form in which a region's rectangles are walked.
// Rectangles are half-open: columns Left..Right-1, rows Top..Bottom-1.
#include <array>
#include <span>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/system/Geometry.h"

class TSystemRegion;

// The up to four bands SplitRectUnion makes; a band that is not needed stays all zero.
using TXorRects = std::array<TRect, 4>;

// Closed test: all four edges count as inside.
bool PointInRect(int32_t X, int32_t Y, const TRect& R);
// The cells in exactly one of A and B as left, top, right and bottom bands; rectangles that do
// not overlap come back unchanged as pieces 0 and 1. When B lies inside A the pieces are A minus B.
void SplitRectUnion(const TRect& A, const TRect& B, TXorRects& Pieces);

class TTabrixRects : public TObject {
 public:
  AnsiString ClassName() const override { return "TTabrixRects"; }

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError for an index outside 0..Count()-1.
  TRect& Get(int Index);
  const TRect& Get(int Index) const;
  void Add(const TRect& R);
  void Delete(int Index);
  void Clear();
  void Assign(const TTabrixRects& Source);
  void AssignRect(const TRect& R);
  // Appends the non-empty pieces; the list is not cleared first.
  void AssignXorRects(const TXorRects& Pieces);
  void IntersectWith(const TRect& R);
  void IntersectWithXorRects(const TXorRects& Pieces);
  void AssignFromGDI(const TSystemRegion& Region);
  void Restrict(const TRect& R);
  void SetLeftRight(int32_t Left, int32_t Right);
  // Adds R's cells; the result may hold overlapping entries.
  void UnionWith(const TRect& R);
  // Removes R's cells; an entry equal to R is the only one removed.
  void Exclude(const TRect& R);
  // Drops empty and duplicate entries and merges neighbours sharing a full edge.
  void Normalize();
  // By top row, then by left column.
  void Sort();

 private:
  void CheckIndex(int Index) const;
  // Replaces every entry by its non-empty intersections with each of Clips, in entry order.
  void IntersectEntriesWith(std::span<const TRect> Clips);
  bool NormalizeStep();

  std::vector<TRect> FItems;
};

// Out := the cells in exactly one of A and B, normalised.
void XorRectLists(const TTabrixRects& A, const TTabrixRects& B, TTabrixRects& Out);
