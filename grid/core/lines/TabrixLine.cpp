/*
 * Holds the settings that rows and columns share. A line reaches its grid through the collection's
 * model owner, and reaches its size through the grid's lines of the same axis. A visible line's
 * size lives in the lines object under its visible number; a hidden line's size lives in
 * FKeptSize, so the size calls branch on GetVisible. Grid-line colours and width fall back to the
 * grid's when unset, and setters repaint only outside loading.
 */
#include "grid/core/lines/TabrixLine.h"

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixLines.h"

TTabrix* TTabrixLine::GetGrid() const { return static_cast<TTabrix*>(GetTabrixCollection()->GetModelOwner()); }

TTabrixLines& TTabrixLine::GetLines() const { return GetGrid()->Lines(GetAxis()); }

void TTabrixLine::AssignLineSettings(const TTabrixLine& Other) {
  FGridLineColor = Other.FGridLineColor;
  FFixedBandGridLineColor = Other.FFixedBandGridLineColor;
  FKeptSize = Other.FKeptSize;
  FMinSize = Other.FMinSize;
  FMaxSize = Other.FMaxSize;
  FGridLineWidth = Other.FGridLineWidth;
  FMovable = Other.FMovable;
  FResizable = Other.FResizable;
  FCustomData = Other.FCustomData;
}

void TTabrixLine::SetVisible(bool Value) {
  if (Value == GetVisible()) return;
  if (Value) {
    // Each branch uses the numbering the line has in its current state: the hidden number to show
    // it, the visible number to hide it.
    GetLines().ShowHidden(GetHiddenNumber());
  } else {
    GetLines().Hide(GetVisibleNumber());
  }
}

// A line is fixed when its absolute ID is below the absolute fixed count. Example: with a count of
// 2, IDs 0 and 1 are fixed.
bool TTabrixLine::GetFixed() const { return GetID() < GetLines().GetAbsoluteFixedCount(); }

int TTabrixLine::GetSize() const { return GetVisible() ? GetLines().GetSize(GetVisibleNumber()) : FKeptSize; }

void TTabrixLine::SetSize(int Value) {
  if (GetVisible()) {
    GetLines().SetSize(GetVisibleNumber(), Value);
  } else {
    FKeptSize = Value;
  }
}

void TTabrixLine::SetMinSize(uint16_t Value) {
  // While loading, the minimum is stored without being checked against the maximum or the size.
  if (GetGrid()->IsLoading()) {
    FMinSize = Value;
    return;
  }
  // A minimum above a set maximum is ignored, where 0 means no maximum. Otherwise the size grows
  // to reach the minimum.
  if (FMaxSize != 0 && FMaxSize < Value) return;
  FMinSize = Value;
  if (GetSize() < Value) SetSize(Value);
}

void TTabrixLine::SetMaxSize(uint16_t Value) {
  // Example: with a minimum of 20, SetMaxSize(10) is ignored. SetMaxSize(0) removes the limit and
  // shrinks nothing.
  if (Value != 0 && Value < FMinSize) return;
  FMaxSize = Value;
  if (Value != 0 && GetSize() > Value) SetSize(Value);
}

TColor TTabrixLine::GetGridLineColor() const {
  if (FGridLineColor != clDefault) return FGridLineColor;
  return GetFixed() ? GetGrid()->GetFixedGridLineColor() : GetGrid()->GetGridLineColor();
}

void TTabrixLine::SetGridLineColor(TColor Value) {
  // A value equal to the effective colour is not stored, so a colour that matches the fallback
  // stays unset.
  if (Value == GetGridLineColor()) return;
  FGridLineColor = Value;
  if (!GetGrid()->IsLoading()) Invalidate();
}

TColor TTabrixLine::GetFixedBandGridLineColor() const {
  return FFixedBandGridLineColor != clDefault ? FFixedBandGridLineColor : GetGrid()->GetFixedGridLineColor();
}

void TTabrixLine::SetFixedBandGridLineColor(TColor Value) {
  if (Value == GetFixedBandGridLineColor()) return;
  FFixedBandGridLineColor = Value;
  if (!GetGrid()->IsLoading()) Invalidate();
}

int TTabrixLine::GetGridLineWidth() const {
  // Widths below kGridsGridLineWidth are the line's own; that value or more means the line follows
  // the grid's width.
  return FGridLineWidth < kGridsGridLineWidth ? FGridLineWidth : GetGrid()->GetGridLineWidth();
}

void TTabrixLine::SetGridLineWidth(uint8_t Value) {
  if (Value == GetGridLineWidth()) return;
  FGridLineWidth = Value;
  if (!GetGrid()->IsLoading()) Invalidate();
}

void TTabrixLine::ResetOwnGridLineColors() {
  FGridLineColor = clDefault;
  FFixedBandGridLineColor = clDefault;
}
