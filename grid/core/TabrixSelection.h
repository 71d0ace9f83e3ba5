#pragma once
// The grid's selection: any set of cells, in visible numbers, held as a region of half-open
// rectangles. It repaints exactly the cells whose state changed and follows the grid's row and
// column inserts and deletes.
#include <memory>

#include "grid/core/TabrixRegion.h"
#include "platform/grids/CustomGrid.h"

class TTabrix;

class TTabrixSelection : public TObject {
 public:
  TTabrixSelection(TTabrix* AGrid, const TGridRect& Rect);
  ~TTabrixSelection() override;
  AnsiString ClassName() const override { return "TTabrixSelection"; }

  bool IsSimple() const;
  bool IsMultiple() const;
  bool IsCoordSelected(int ACol, int ARow) const;
  bool IsColSelected(int ACol) const;
  bool IsRowSelected(int ARow) const;
  bool IsEntireColSelected(int ACol) const;
  bool IsEntireRowSelected(int ARow) const;
  bool WasColSelected(int ACol) const;
  bool WasRowSelected(int ARow) const;
  bool WasEntireColSelected(int ACol) const;
  bool WasEntireRowSelected(int ARow) const;
  bool IsEverythingSelected() const;
  int64_t GetCount() const;
  // The bounding box, inclusive; all -1 when nothing is selected.
  TGridRect GetRect() const;

  // A rectangle whose Left is -1 clears the selection; no repaint.
  void Assign(const TGridRect& Rect);
  void AddGridRect(const TGridRect& Rect, bool Replace, bool Invalidate);
  void ReplaceGridRect(const TGridRect& OldRect, const TGridRect& NewRect, bool Invalidate);
  // Adds a cell with its merged area, or its whole row under row select.
  void AddCoord(int ACol, int ARow, bool Invalidate, bool Replace);
  // Clips the selection to the cells that can be selected.
  void Check();
  // Rows holding a selected cell between Left and Right-1 get all of those columns; an empty
  // selection becomes that part of the current row.
  void RowSelect(int Left, int Right);

  void InsertRow(int ARow);
  void InsertColumn(int ACol);
  void DeleteRow(int ARow);
  void DeleteColumn(int ACol);

  TTabrixRegion* GetRegion() const { return FRegion.get(); }

 private:
  TRect SelectableArea() const;
  int FirstSelectableColumn() const;
  void RecordState();
  void InvalidateChanges();
  TTabrix* FGrid;
  std::unique_ptr<TTabrixRegion> FRegion;
  bool FWasMultiple = false;
  bool FWasEverythingSelected = false;
};
