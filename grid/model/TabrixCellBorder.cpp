// Cell borders: storing widths and colours, which changes the cell hears of, and the colours painted.
#include "grid/model/TabrixCellBorder.h"

#include <algorithm>

#include "grid/model/TabrixStoredCell.h"
#include "platform/system/MulDiv.h"

TTabrixCellInnerBorder::TTabrixCellInnerBorder(TTabrixStoredCell* Cell) : FCell(Cell) {}

TColor TTabrixCellInnerBorder::GetColor() const {
  const TColor c = FColorLeft;
  for (TColor other :
       {FColorTop, FColorRight, FColorBottom, FColorTopLeft, FColorTopRight, FColorBottomLeft, FColorBottomRight}) {
    if (other != c) return kBorderColorNotSet;
  }
  return c;
}

uint8_t TTabrixCellInnerBorder::GetWidth() const {
  if (FWidthTop != FWidthLeft || FWidthRight != FWidthLeft || FWidthBottom != FWidthLeft) return 0;
  return static_cast<uint8_t>(FWidthLeft);
}

bool TTabrixCellInnerBorder::StoreColor(TColor& Field, TColor Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

bool TTabrixCellInnerBorder::StoreWidth(int32_t& Field, uint8_t Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

bool TTabrixCellInnerBorder::StoreAllColors(TColor Value) {
  bool changed = false;
  for (TColor* field : {&FColorLeft, &FColorTop, &FColorRight, &FColorBottom, &FColorTopLeft, &FColorTopRight,
                        &FColorBottomLeft, &FColorBottomRight}) {
    changed = StoreColor(*field, Value) || changed;
  }
  return changed;
}

void TTabrixCellInnerBorder::AssignRaw(const TTabrixCellInnerBorder& Source) {
  FWidthLeft = Source.FWidthLeft;
  FWidthTop = Source.FWidthTop;
  FWidthRight = Source.FWidthRight;
  FWidthBottom = Source.FWidthBottom;
  FColorLeft = Source.FColorLeft;
  FColorTop = Source.FColorTop;
  FColorRight = Source.FColorRight;
  FColorBottom = Source.FColorBottom;
  FColorTopLeft = Source.FColorTopLeft;
  FColorTopRight = Source.FColorTopRight;
  FColorBottomLeft = Source.FColorBottomLeft;
  FColorBottomRight = Source.FColorBottomRight;
}

void TTabrixCellInnerBorder::ScaleWidths(int M, int D) {
  for (int32_t* field : {&FWidthLeft, &FWidthTop, &FWidthRight, &FWidthBottom}) {
    *field = std::clamp(MulDiv(*field, M, D), 0, 255);
  }
}

// ---------------------------------------------------------------- colours

void TTabrixCellInnerBorder::SetColor(TColor Value) {
  const bool anyWidth = FWidthLeft != 0 || FWidthTop != 0 || FWidthRight != 0 || FWidthBottom != 0;
  if (StoreAllColors(Value) && anyWidth) Repaint(true);
}

// A side's colour shows only where the side has a width; a corner's only where both of its sides do.
void TTabrixCellInnerBorder::SetColorLeft(TColor Value) {
  if (StoreColor(FColorLeft, Value) && FWidthLeft > 0) Repaint(false);
}
void TTabrixCellInnerBorder::SetColorTop(TColor Value) {
  if (StoreColor(FColorTop, Value) && FWidthTop > 0) Repaint(false);
}
void TTabrixCellInnerBorder::SetColorRight(TColor Value) {
  if (StoreColor(FColorRight, Value) && FWidthRight > 0) Repaint(true);
}
void TTabrixCellInnerBorder::SetColorBottom(TColor Value) {
  if (StoreColor(FColorBottom, Value) && FWidthBottom > 0) Repaint(true);
}
void TTabrixCellInnerBorder::SetColorTopLeft(TColor Value) {
  if (StoreColor(FColorTopLeft, Value) && FWidthLeft > 0 && FWidthTop > 0) Repaint(false);
}
void TTabrixCellInnerBorder::SetColorTopRight(TColor Value) {
  if (StoreColor(FColorTopRight, Value) && FWidthRight > 0 && FWidthTop > 0) Repaint(false);
}
void TTabrixCellInnerBorder::SetColorBottomLeft(TColor Value) {
  if (StoreColor(FColorBottomLeft, Value) && FWidthLeft > 0 && FWidthBottom > 0) Repaint(false);
}
void TTabrixCellInnerBorder::SetColorBottomRight(TColor Value) {
  if (StoreColor(FColorBottomRight, Value) && FWidthRight > 0 && FWidthBottom > 0) Repaint(true);
}

// ---------------------------------------------------------------- widths

void TTabrixCellInnerBorder::SetWidth(uint8_t Value) {
  bool changed = false;
  for (int32_t* field : {&FWidthLeft, &FWidthTop, &FWidthRight, &FWidthBottom}) {
    changed = StoreWidth(*field, Value) || changed;
  }
  if (changed) WidthChanged(true);
}
void TTabrixCellInnerBorder::SetWidthLeft(uint8_t Value) {
  if (StoreWidth(FWidthLeft, Value)) WidthChanged(false);
}
void TTabrixCellInnerBorder::SetWidthTop(uint8_t Value) {
  if (StoreWidth(FWidthTop, Value)) WidthChanged(false);
}
void TTabrixCellInnerBorder::SetWidthRight(uint8_t Value) {
  if (StoreWidth(FWidthRight, Value)) WidthChanged(true);
}
void TTabrixCellInnerBorder::SetWidthBottom(uint8_t Value) {
  if (StoreWidth(FWidthBottom, Value)) WidthChanged(true);
}

// ---------------------------------------------------------------- repainting

void TTabrixCellInnerBorder::Repaint(bool Trailing) { FCell->BorderChanged(*this, Trailing, false); }

void TTabrixCellInnerBorder::WidthChanged(bool Trailing) { FCell->BorderChanged(*this, Trailing, true); }

// ---------------------------------------------------------------- effective colours

TColor TTabrixCellInnerBorder::OwnOrGridLine(TColor Own, TCellSide Side) const {
  return Own != kBorderColorNotSet ? Own : FCell->GridLineColor(Side);
}

// A corner takes the grid line of its column's side.
TColor TTabrixCellInnerBorder::EffectiveColorLeft() const { return OwnOrGridLine(FColorLeft, TCellSide::Left); }
TColor TTabrixCellInnerBorder::EffectiveColorTop() const { return OwnOrGridLine(FColorTop, TCellSide::Top); }
TColor TTabrixCellInnerBorder::EffectiveColorRight() const { return OwnOrGridLine(FColorRight, TCellSide::Right); }
TColor TTabrixCellInnerBorder::EffectiveColorBottom() const { return OwnOrGridLine(FColorBottom, TCellSide::Bottom); }
TColor TTabrixCellInnerBorder::EffectiveColorTopLeft() const { return OwnOrGridLine(FColorTopLeft, TCellSide::Left); }
TColor TTabrixCellInnerBorder::EffectiveColorTopRight() const {
  return OwnOrGridLine(FColorTopRight, TCellSide::Right);
}
TColor TTabrixCellInnerBorder::EffectiveColorBottomLeft() const {
  return OwnOrGridLine(FColorBottomLeft, TCellSide::Left);
}
TColor TTabrixCellInnerBorder::EffectiveColorBottomRight() const {
  return OwnOrGridLine(FColorBottomRight, TCellSide::Right);
}
