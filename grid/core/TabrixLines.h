#pragma once
// What a column and a row settings item both keep under names of their own (width or height),
// reached by direction, so that code over columns and rows alike needs no casts.
#include <cstdint>

#include "grid/core/TabrixAxis.h"
#include "platform/graphics/Colors.h"

class TTabrixCollectionItem;

// The widths and heights the grid stores fit in 16 bits.
constexpr int kLargestLineSize = 0xFFFF;
// The own grid line width of a column or row that stands for the grid's.
constexpr uint8_t kGridsGridLineWidth = 255;

// The line's smallest and largest size; Max 0 sets no limit.
struct TLineSizeLimits {
  int Min;
  int Max;
};
TLineSizeLimits LineSizeLimits(const TTabrixCollectionItem* Line, TTabrixAxis Axis);
// The size a hidden line shows with again.
int KeptLineSize(const TTabrixCollectionItem* Line, TTabrixAxis Axis);
void KeepLineSize(TTabrixCollectionItem* Line, TTabrixAxis Axis, int Size);
int LineGridLineWidth(const TTabrixCollectionItem* Line, TTabrixAxis Axis);
// The colour of the line's grid line, where it crosses the fixed band of the other direction or
// elsewhere.
TColor LineGridLineColor(const TTabrixCollectionItem* Line, TTabrixAxis Axis, bool InFixedBand);
