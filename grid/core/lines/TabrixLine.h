#pragma once
// What the settings objects of a column and of a row have alike: the size limits and the size
// kept while hidden, whether the user may move or resize the line, its own grid lines and free
// data. A line is a column or a row; TTabrixColumn and TTabrixRow name the size after their
// direction (width, height) and add what only their direction has.
#include <cstdint>

#include "grid/model/TabrixCollection.h"
#include "grid/model/TabrixCollectionItem.h"
#include "platform/classes/GridAxis.h"
#include "platform/graphics/Colors.h"
#include "platform/system/Variant.h"

class TTabrix;
class TTabrixLines;

// The widths and heights the grid stores fit in 16 bits.
constexpr int kLargestLineSize = 0xFFFF;
// The own grid line width of a column or row that stands for the grid's.
constexpr uint8_t kGridsGridLineWidth = 255;

class TTabrixLine : public TTabrixCollectionItem {
 public:
  explicit TTabrixLine(TTabrixCollection* ACollection) : TTabrixCollectionItem(ACollection) {}

  TTabrix* GetGrid() const;
  virtual TGridAxis GetAxis() const = 0;
  // The facts of the line's direction on its grid.
  TTabrixLines& GetLines() const;
  int GetAbsoluteNumber() const { return GetID(); }
  int GetVisibleNumber() const { return GetVisibleIndex(); }
  int GetHiddenNumber() const { return GetHiddenIndex(); }
  bool GetVisible() const { return !GetHidden(); }
  void SetVisible(bool Value);
  bool GetFixed() const;

  // The line's width or height: the grid's while shown, the kept one while hidden.
  int GetSize() const;
  void SetSize(int Value);
  // The size a hidden line shows with again.
  int GetKeptSize() const { return FKeptSize; }
  void SetKeptSize(int Value) { FKeptSize = Value; }
  // The smallest and largest size; the largest 0 sets no limit.
  uint16_t GetMinSize() const { return FMinSize; }
  void SetMinSize(uint16_t Value);
  uint16_t GetMaxSize() const { return FMaxSize; }
  void SetMaxSize(uint16_t Value);
  bool GetMovable() const { return FMovable; }
  void SetMovable(bool Value) { FMovable = Value; }
  bool GetResizable() const { return FResizable; }
  void SetResizable(bool Value) { FResizable = Value; }
  const Variant& GetCustomData() const { return FCustomData; }
  void SetCustomData(const Variant& Value) { FCustomData = Value; }

  // Effective values: the line's own, else the grid's. The fixed band is the fixed rows that a
  // column crosses, or the fixed columns that a row crosses.
  TColor GetGridLineColor() const;
  void SetGridLineColor(TColor Value);
  TColor GetFixedBandGridLineColor() const;
  void SetFixedBandGridLineColor(TColor Value);
  int GetGridLineWidth() const;
  void SetGridLineWidth(uint8_t Value);
  // The line's own values: clDefault and kGridsGridLineWidth mean "the grid's".
  uint8_t GetOwnGridLineWidth() const { return FGridLineWidth; }
  TColor GetOwnGridLineColor() const { return FGridLineColor; }
  void SetOwnGridLineWidth(uint8_t Value) { FGridLineWidth = Value; }
  void ResetOwnGridLineColors();

  // Repaints the line's cells.
  virtual void Invalidate() = 0;

 protected:
  // Copies what every line has (the store's Assign copies the key and the hidden state).
  void AssignLineSettings(const TTabrixLine& Other);

 private:
  // The settings loader stores the line's fields directly.
  friend class TTabrixSettingsReader;
  TColor FGridLineColor = clDefault;
  TColor FFixedBandGridLineColor = clDefault;
  int FKeptSize = 0;
  uint16_t FMinSize = 0;
  uint16_t FMaxSize = 0;
  uint8_t FGridLineWidth = kGridsGridLineWidth;
  bool FMovable = true;
  bool FResizable = true;
  Variant FCustomData;
};
