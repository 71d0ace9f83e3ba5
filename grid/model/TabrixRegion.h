#pragma once
// A set of cells (column, row) held as half-open rectangles, with a copy taken before each change
// so that exactly the cells whose state changed can be repainted.
//
// The cells normally live in a system region. Where the platform limits region coordinates to
// 32767, a region whose cells reach beyond that lives in a rectangle list instead and goes back
// to the system region once it fits again. The two forms answer a few questions differently;
// those differences are noted below.
#include <cstdint>

#include "grid/model/TabrixRects.h"
#include "platform/graphics/Region.h"
#include "platform/system/PlatformVersion.h"

class TTabrixRegion : public TObject {
 public:
  // UnlimitedRegions is the platform's answer whether system regions hold any coordinate.
  TTabrixRegion(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, bool UnlimitedRegions = IsWindowsNT());
  AnsiString ClassName() const override { return "TTabrixRegion"; }

  bool IsEmpty() const;
  bool IsSimple() const;
  bool PointInRegion(int32_t Col, int32_t Row) const;
  // In list form only a list entry exactly equal to R counts.
  bool IsEntireRectInRegion(const TRect& R) const;
  bool WasEntireRectInRegion(const TRect& R) const;
  bool IsPartOfRectInRegion(const TRect& R) const;
  bool WasPartOfRectInRegion(const TRect& R) const;

  void Backup();
  void Clear();
  void SetRectRegion(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  void AddRectRgn(const TRect& R);
  void ReplaceRect(const TRect& OldRect, const TRect& NewRect);
  void RemoveRect(const TRect& R);
  // Out := the cells in exactly one of the backup and the current contents.
  void CollectChanges(TTabrixRects& Out);
  // Number of cells; in list form overlapping entries count twice.
  int64_t GetCount() const;
  // The bounding box; in list form an empty region gives (2147483647, 2147483647, 0, 0).
  TRect GetRect() const;
  // Becomes R minus the region. In list form this holds only while every entry lies inside R.
  void Invert(const TRect& R);
  // Goes back to the system region when every list entry fits it.
  void TryConvertToGDI();
  void Restrict(const TRect& R);
  // Every row holding a cell in Left..Right-1 gains all of that span. In list form each entry's
  // columns are replaced by the span instead, so cells outside it are dropped.
  void ExpandLeftRight(int32_t Left, int32_t Right);
  // The box of the system region (meaningful in region form only).
  int32_t Bottom() const;
  int32_t Right() const;
  // Row N (column N) is left empty; what was there and below (right of it) shifts one on.
  void MoveDown(int32_t N);
  void MoveRight(int32_t N);
  // Row N-1 (column N-1) is expected to be empty: what lies from N on shifts back over it.
  void MoveUp(int32_t N);
  void MoveLeft(int32_t N);

  // True while the cells are held in the system region, false while in the rectangle list.
  bool InRegionMode() const { return FInRegionMode; }
  // The rectangles in enumeration order: the region's bands, or the list sorted by top, left.
  void GetRects(TTabrixRects& Rects) const;

 private:
  bool FitsRegion(int32_t Right, int32_t Bottom) const;
  void ConvertToList();
  static bool IsEntireRectIn(const TSystemRegion& Region, const TTabrixRects& Rects, bool InRegion, const TRect& R);
  static bool IsPartOfRectIn(const TSystemRegion& Region, const TTabrixRects& Rects, bool InRegion, const TRect& R);
  void MoveRegionPart(const TRect& Part, int32_t DX, int32_t DY);

  TSystemRegion FRegion;
  TSystemRegion FBackupRegion;
  TTabrixRects FRects;
  TTabrixRects FBackupRects;
  bool FInRegionMode = true;
  bool FBackupInRegionMode = true;
  bool FUnlimitedRegions;
};
