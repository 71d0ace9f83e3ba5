#pragma once
// A window-system region: a set of pixels or cells held as rectangles, with the system's
// combine, offset and query operations. Rectangles are half-open (Right and Bottom lie outside).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/system/Geometry.h"

// What a box query finds: no rectangle, one rectangle, or several.
enum class TRegionKind { Empty, Simple, Complex };

enum class TRegionCombineMode { And, Or, Xor, Diff };

class TSystemRegion {
 public:
  TSystemRegion();
  explicit TSystemRegion(const TRect& R);
  TSystemRegion(const TSystemRegion& Other);
  TSystemRegion& operator=(const TSystemRegion& Other);
  ~TSystemRegion();

  // An empty rectangle makes an empty region.
  void SetRect(const TRect& R);
  // This region := A <Mode> B; A or B may be this region itself.
  TRegionKind Combine(const TSystemRegion& A, const TSystemRegion& B, TRegionCombineMode Mode);
  // Parts that would leave the 32-bit coordinate range are dropped.
  void Offset(int32_t DX, int32_t DY);
  // The bounding box; all zero for an empty region.
  TRegionKind GetBox(TRect& Box) const;
  // The rectangles in bands from top to bottom, left to right within a band.
  std::vector<TRect> GetRects() const;
  bool PtInRegion(int32_t X, int32_t Y) const;
  // True when any part of R lies in the region.
  bool RectInRegion(const TRect& R) const;
  friend bool operator==(const TSystemRegion& A, const TSystemRegion& B);

 private:
  struct TData;
  std::unique_ptr<TData> FData;
};
