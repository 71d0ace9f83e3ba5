#pragma once
// The two border objects a cell can carry. An inner border is drawn inside the cell's rectangle;
// an outer border around it, over the grid lines and into the neighbouring cells. Each side has
// a width and a colour, each corner a colour. A colour of kBorderColorNotSet shows the grid-line
// colour at that place. A change that shows is told to the cell, which repaints what it covers
// (for an outer border, the neighbouring positions too).
#include <cstdint>

#include "grid/model/TabrixModelOwner.h"
#include "platform/classes/Persistent.h"
#include "platform/graphics/Colors.h"

class TTabrixStoredCell;

// The colour of a side or corner that has none of its own: no colour, so the grid line's shows.
constexpr TColor kBorderColorNotSet = clNone;

class TTabrixCellInnerBorder : public TPersistent {
 public:
  explicit TTabrixCellInnerBorder(TTabrixStoredCell* Cell);
  AnsiString ClassName() const override { return "TTabrixCellInnerBorder"; }
  TTabrixStoredCell* GetCell() const { return FCell; }
  // The outer border reaches into the neighbouring cells, so its changes repaint them too.
  virtual bool IsOuter() const { return false; }

  // The common colour when every side and corner has it, else kBorderColorNotSet.
  TColor GetColor() const;
  // The common width when all four sides have it, else 0.
  uint8_t GetWidth() const;
  TColor GetColorLeft() const { return FColorLeft; }
  TColor GetColorTop() const { return FColorTop; }
  TColor GetColorRight() const { return FColorRight; }
  TColor GetColorBottom() const { return FColorBottom; }
  TColor GetColorTopLeft() const { return FColorTopLeft; }
  TColor GetColorTopRight() const { return FColorTopRight; }
  TColor GetColorBottomLeft() const { return FColorBottomLeft; }
  TColor GetColorBottomRight() const { return FColorBottomRight; }
  uint8_t GetWidthLeft() const { return static_cast<uint8_t>(FWidthLeft); }
  uint8_t GetWidthTop() const { return static_cast<uint8_t>(FWidthTop); }
  uint8_t GetWidthRight() const { return static_cast<uint8_t>(FWidthRight); }
  uint8_t GetWidthBottom() const { return static_cast<uint8_t>(FWidthBottom); }

  virtual void SetColor(TColor Value);
  virtual void SetColorLeft(TColor Value);
  virtual void SetColorTop(TColor Value);
  virtual void SetColorRight(TColor Value);
  virtual void SetColorBottom(TColor Value);
  virtual void SetColorTopLeft(TColor Value);
  virtual void SetColorTopRight(TColor Value);
  virtual void SetColorBottomLeft(TColor Value);
  virtual void SetColorBottomRight(TColor Value);
  virtual void SetWidth(uint8_t Value);
  virtual void SetWidthLeft(uint8_t Value);
  virtual void SetWidthTop(uint8_t Value);
  virtual void SetWidthRight(uint8_t Value);
  virtual void SetWidthBottom(uint8_t Value);

  // A side or corner is written to a stream only when it differs from the common value.
  bool IsColorLeftStored() const { return FColorLeft != GetColor(); }
  bool IsColorTopStored() const { return FColorTop != GetColor(); }
  bool IsColorRightStored() const { return FColorRight != GetColor(); }
  bool IsColorBottomStored() const { return FColorBottom != GetColor(); }
  bool IsColorTopLeftStored() const { return FColorTopLeft != GetColor(); }
  bool IsColorTopRightStored() const { return FColorTopRight != GetColor(); }
  bool IsColorBottomLeftStored() const { return FColorBottomLeft != GetColor(); }
  bool IsColorBottomRightStored() const { return FColorBottomRight != GetColor(); }
  bool IsWidthLeftStored() const { return GetWidthLeft() != GetWidth(); }
  bool IsWidthTopStored() const { return GetWidthTop() != GetWidth(); }
  bool IsWidthRightStored() const { return GetWidthRight() != GetWidth(); }
  bool IsWidthBottomStored() const { return GetWidthBottom() != GetWidth(); }

  // The colour painted: the own one, else the cell's grid-line colour at that place.
  TColor EffectiveColorLeft() const;
  TColor EffectiveColorTop() const;
  TColor EffectiveColorRight() const;
  TColor EffectiveColorBottom() const;
  TColor EffectiveColorTopLeft() const;
  TColor EffectiveColorTopRight() const;
  TColor EffectiveColorBottomLeft() const;
  TColor EffectiveColorBottomRight() const;

  // Copies widths and colours as they are stored (copying a cell).
  void AssignRaw(const TTabrixCellInnerBorder& Source);
  // Scales every width by M / D, at most 255, without repainting (the grid rescales itself).
  void ScaleWidths(int M, int D);

 protected:
  // Tells the cell of a change that shows. Trailing is true for changes at the right or bottom
  // (and for all sides at once): an outer border paints those from the cell itself. A width
  // change may make the cell fit its picture again.
  void Repaint(bool Trailing);
  void WidthChanged(bool Trailing);
  // Stores a colour; true when it changed.
  bool StoreColor(TColor& Field, TColor Value);
  bool StoreWidth(int32_t& Field, uint8_t Value);
  // Sets all eight colours; true when any changed.
  bool StoreAllColors(TColor Value);
  // Own, unless it is not set: then the cell's grid-line colour along Side.
  TColor OwnOrGridLine(TColor Own, TCellSide Side) const;

  TTabrixStoredCell* FCell;
  // Each width is held in its own 32-bit slot.
  int32_t FWidthLeft = 0;
  int32_t FWidthTop = 0;
  int32_t FWidthRight = 0;
  int32_t FWidthBottom = 0;
  TColor FColorLeft = kBorderColorNotSet;
  TColor FColorTop = kBorderColorNotSet;
  TColor FColorRight = kBorderColorNotSet;
  TColor FColorBottom = kBorderColorNotSet;
  TColor FColorTopLeft = kBorderColorNotSet;
  TColor FColorTopRight = kBorderColorNotSet;
  TColor FColorBottomLeft = kBorderColorNotSet;
  TColor FColorBottomRight = kBorderColorNotSet;
};

class TTabrixCellOuterBorder : public TTabrixCellInnerBorder {
 public:
  using TTabrixCellInnerBorder::TTabrixCellInnerBorder;
  AnsiString ClassName() const override { return "TTabrixCellOuterBorder"; }
  bool IsOuter() const override { return true; }
};
