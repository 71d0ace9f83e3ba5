#pragma once
// The settings object of one absolute column: width limits, behaviour flags, grid lines and the
// defaults its cells inherit, each twice: for the normal rows and for the fixed rows.
#include "grid/core/TabrixCollection.h"
#include "grid/core/TabrixCollectionItem.h"
#include "platform/graphics/Colors.h"
#include "platform/system/Variant.h"

class TTabrix;

class TTabrixColumn : public TTabrixCollectionItem {
 public:
  explicit TTabrixColumn(TTabrixCollection* ACollection);
  ~TTabrixColumn() override;
  AnsiString ClassName() const override { return "TTabrixColumn"; }
  static TTabrixItemFactory Factory();
  void Assign(TPersistent* Source) override;

  TTabrix* GetGrid() const { return GetTabrixCollection()->GetGrid(); }
  int GetAbsoluteNumber() const { return GetID(); }
  int GetVisibleNumber() const { return GetVisibleIndex(); }
  int GetHiddenNumber() const { return GetHiddenIndex(); }
  bool GetVisible() const { return !GetHidden(); }
  void SetVisible(bool Value);
  bool GetFixed() const;

  int GetWidth() const;
  void SetWidth(int Value);
  uint16_t GetKeptWidth() const { return FKeptWidth; }
  void SetKeptWidth(uint16_t Value) { FKeptWidth = Value; }
  uint16_t GetMinWidth() const { return FMinWidth; }
  void SetMinWidth(uint16_t Value);
  uint16_t GetMaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(uint16_t Value);
  bool GetMovable() const { return FMovable; }
  void SetMovable(bool Value) { FMovable = Value; }
  bool GetResizable() const { return FResizable; }
  void SetResizable(bool Value) { FResizable = Value; }
  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  bool GetSortable() const { return FSortable; }
  void SetSortable(bool Value);
  const Variant& GetCustomData() const { return FCustomData; }
  void SetCustomData(const Variant& Value) { FCustomData = Value; }

  // Effective values: the column's own, else the grid's.
  TColor GetGridLineColor() const;
  void SetGridLineColor(TColor Value);
  TColor GetFixedRowsGridLineColor() const;
  void SetFixedRowsGridLineColor(TColor Value);
  int GetGridLineWidth() const;
  void SetGridLineWidth(uint8_t Value);
  // The column's own values: clDefault and 255 mean "the grid's".
  uint8_t GetOwnGridLineWidth() const { return FGridLineWidth; }
  void SetOwnGridLineWidth(uint8_t Value) { FGridLineWidth = Value; }
  void ResetOwnGridLineColors();

  // The column letters in A1 names; empty for the heading column.
  AnsiString GetA1Name() const;
  // Repaints the column's cells below the heading row.
  void Invalidate();

 private:
  TColor FGridLineColor = clDefault;
  TColor FFixedRowsGridLineColor = clDefault;
  uint16_t FKeptWidth = 0;
  uint16_t FMinWidth = 0;
  uint16_t FMaxWidth = 0;
  uint8_t FGridLineWidth = 255;
  bool FMovable = true;
  bool FResizable = true;
  bool FTabStop = true;
  bool FSortable = true;
  Variant FCustomData;
};
