#pragma once
// A cell whose outer border is drawn once every cell of the page is painted, so that the border
// lies over the neighbouring cells.
#include "platform/classes/Persistent.h"
#include "platform/system/Geometry.h"

class TTabrixCell;

class TTabrixPrintOuterBorder : public TObject {
 public:
  TTabrixPrintOuterBorder(const TRect& ARect, TTabrixCell* ACell) : Rect(ARect), Cell(ACell) {}
  AnsiString ClassName() const override { return "TTabrixPrintOuterBorder"; }
  // The cell's rectangle on the page in printer pixels, less its own right and bottom grid lines.
  TRect Rect;
  TTabrixCell* Cell;
};
