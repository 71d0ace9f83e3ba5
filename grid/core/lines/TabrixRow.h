#pragma once
// The settings object of one absolute row: what every line has, under the names of heights.
// Rows carry no cell defaults; cells inherit from their column.
#include "grid/core/lines/TabrixLine.h"

class TTabrixRow : public TTabrixLine {
 public:
  explicit TTabrixRow(TTabrixCollection* ACollection);
  AnsiString ClassName() const override { return "TTabrixRow"; }
  static TTabrixItemFactory Factory();
  void Assign(TPersistent* Source) override;

  TGridAxis GetAxis() const override { return TGridAxis::Row; }
  int GetHeight() const { return GetSize(); }
  void SetHeight(int Value) { SetSize(Value); }
  int GetKeptHeight() const { return GetKeptSize(); }
  void SetKeptHeight(int Value) { SetKeptSize(Value); }
  uint16_t GetMinHeight() const { return GetMinSize(); }
  void SetMinHeight(uint16_t Value) { SetMinSize(Value); }
  uint16_t GetMaxHeight() const { return GetMaxSize(); }
  void SetMaxHeight(uint16_t Value) { SetMaxSize(Value); }
  TColor GetFixedColumnsGridLineColor() const { return GetFixedBandGridLineColor(); }
  void SetFixedColumnsGridLineColor(TColor Value) { SetFixedBandGridLineColor(Value); }

  // The row number in A1 names; empty for the heading row.
  AnsiString GetA1Name() const;
  void Invalidate() override;
};
