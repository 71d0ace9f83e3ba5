#pragma once
// The part of a grid in view and its current cell, put back when this object goes, however the
// work it guards ends: the report sorts the entry grid and back, and the organiser finds the rows
// where they left them.
#include "grid/core/Tabrix.h"

class TKeptGridView {
 public:
  explicit TKeptGridView(TTabrix& Grid)
      : FGrid(Grid), FCol(Grid.GetCol()), FRow(Grid.GetRow()), FLeftCol(Grid.GetLeftCol()), FTopRow(Grid.GetTopRow()) {}
  ~TKeptGridView() {
    // The work keeps the grid's shape; a grid that lost the rows or columns is left as it is.
    if (FRow >= FGrid.GetRowCount() || FCol >= FGrid.GetColCount() || FTopRow >= FGrid.GetRowCount() ||
        FLeftCol >= FGrid.GetColCount()) {
      return;
    }
    FGrid.FocusCell(FCol, FRow);
    FGrid.SetTopRow(FTopRow);
    FGrid.SetLeftCol(FLeftCol);
  }
  TKeptGridView(const TKeptGridView&) = delete;
  TKeptGridView& operator=(const TKeptGridView&) = delete;

 private:
  TTabrix& FGrid;
  int FCol;
  int FRow;
  int FLeftCol;
  int FTopRow;
};
