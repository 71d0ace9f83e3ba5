#pragma once
// The text margins inside every cell of a grid. Changing one repaints the grid; the top and
// bottom margins also decide the default row height.
#include <cstdint>

#include "platform/classes/Persistent.h"

class TTabrix;

class TTabrixCellMargins : public TPersistent {
 public:
  explicit TTabrixCellMargins(TTabrix* AGrid) : FGrid(AGrid) {}
  AnsiString ClassName() const override { return "TTabrixCellMargins"; }
  void Assign(TPersistent* Source) override;

  uint8_t GetLeft() const { return FLeft; }
  uint8_t GetTop() const { return FTop; }
  uint8_t GetRight() const { return FRight; }
  uint8_t GetBottom() const { return FBottom; }
  void SetLeft(uint8_t Value);
  void SetTop(uint8_t Value);
  void SetRight(uint8_t Value);
  void SetBottom(uint8_t Value);

 private:
  friend class TTabrix;                // scaling rewrites the margins without repainting
  friend class TTabrixSettingsReader;  // so does loading settings text
  void Change(uint8_t& Field, uint8_t Value, bool AffectsRowHeight);
  TTabrix* FGrid;
  uint8_t FLeft = 2;
  uint8_t FTop = 0;
  uint8_t FRight = 4;
  uint8_t FBottom = 0;
};
