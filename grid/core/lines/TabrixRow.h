#pragma once
// The settings object of one absolute row: height limits, grid lines, two behaviour flags and
// free data. Rows carry no cell defaults; cells inherit from their column.
#include "grid/core/store/TabrixCollection.h"
#include "grid/core/store/TabrixCollectionItem.h"
#include "platform/graphics/Colors.h"
#include "platform/system/Variant.h"

class TTabrix;

class TTabrixRow : public TTabrixCollectionItem {
 public:
  explicit TTabrixRow(TTabrixCollection* ACollection);
  AnsiString ClassName() const override { return "TTabrixRow"; }
  static TTabrixItemFactory Factory();
  void Assign(TPersistent* Source) override;

  TTabrix* GetGrid() const { return GetTabrixCollection()->GetGrid(); }
  int GetAbsoluteNumber() const { return GetID(); }
  int GetVisibleNumber() const { return GetVisibleIndex(); }
  int GetHiddenNumber() const { return GetHiddenIndex(); }
  bool GetVisible() const { return !GetHidden(); }
  void SetVisible(bool Value);
  bool GetFixed() const;

  int GetHeight() const;
  void SetHeight(int Value);
  int GetKeptHeight() const { return FKeptHeight; }
  void SetKeptHeight(int Value) { FKeptHeight = Value; }
  uint16_t GetMinHeight() const { return FMinHeight; }
  void SetMinHeight(uint16_t Value);
  uint16_t GetMaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(uint16_t Value);
  bool GetMovable() const { return FMovable; }
  void SetMovable(bool Value) { FMovable = Value; }
  bool GetResizable() const { return FResizable; }
  void SetResizable(bool Value) { FResizable = Value; }
  const Variant& GetCustomData() const { return FCustomData; }
  void SetCustomData(const Variant& Value) { FCustomData = Value; }

  // Effective values: the row's own, else the grid's.
  TColor GetGridLineColor() const;
  void SetGridLineColor(TColor Value);
  TColor GetFixedColumnsGridLineColor() const;
  void SetFixedColumnsGridLineColor(TColor Value);
  int GetGridLineWidth() const;
  void SetGridLineWidth(uint8_t Value);
  // The row's own values: clDefault and 255 mean "the grid's".
  uint8_t GetOwnGridLineWidth() const { return FGridLineWidth; }
  TColor GetOwnGridLineColor() const { return FGridLineColor; }
  void SetOwnGridLineWidth(uint8_t Value) { FGridLineWidth = Value; }
  void ResetOwnGridLineColors();

  // The row number in A1 names; empty for the heading row.
  AnsiString GetA1Name() const;
  void Invalidate();

 private:
  // The settings loader stores the row's fields directly.
  friend class TTabrixSettingsReader;
  int FKeptHeight = 0;
  TColor FGridLineColor = clDefault;
  TColor FFixedColumnsGridLineColor = clDefault;
  uint16_t FMaxHeight = 0;
  uint16_t FMinHeight = 0;
  uint8_t FGridLineWidth = 255;
  bool FMovable = true;
  bool FResizable = true;
  Variant FCustomData;
};
