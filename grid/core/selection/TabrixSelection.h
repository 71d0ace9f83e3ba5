#pragma once
// The grid's selection: any set of cells, in visible numbers, held as a region of half-open
// rectangles. It repaints exactly the cells whose state changed, enumerates its cells for bulk
// operations (row by row within each of the region's rectangles, the rectangles top to bottom,
// left to right) and follows the grid's row and column inserts, deletes, moves and sorts.
#include <cstdint>
#include <memory>
#include <vector>

#include "grid/model/TabrixCellProperties.h"
#include "grid/model/TabrixRegion.h"
#include "platform/classes/Alignment.h"
#include "platform/classes/GridAxis.h"
#include "platform/grids/CustomGrid.h"
#include "platform/system/PlatformVersion.h"

class TTabrix;
class TTabrixCell;
class TThreadList;
class TFont;

class TTabrixSelection : public TObject {
 public:
  // UnlimitedRegions is the platform's answer whether system regions hold any coordinate.
  TTabrixSelection(TTabrix* AGrid, const TGridRect& Rect, bool UnlimitedRegions = IsWindowsNT());
  ~TTabrixSelection() override;
  AnsiString ClassName() const override { return "TTabrixSelection"; }

  // ---- shape and tests
  bool IsSimple() const;
  bool IsMultiple() const;
  // True when the selection is one cell, or one rectangle covered by a single merged cell; Cell
  // is then that cell (created when absent). Empty tells whether nothing is selected.
  bool IsSingleCell(TTabrixCell*& Cell, bool& Empty);
  bool IsCoordSelected(int ACol, int ARow) const;
  // A merged cell counts when any part of it is selected, any other cell when its place is.
  bool Contains(const TTabrixCell* Cell) const;
  bool IsColSelected(int ACol) const;
  bool IsRowSelected(int ARow) const;
  bool IsEntireColSelected(int ACol) const;
  bool IsEntireRowSelected(int ARow) const;
  bool WasColSelected(int ACol) const;
  bool WasRowSelected(int ARow) const;
  bool WasEntireColSelected(int ACol) const;
  bool WasEntireRowSelected(int ARow) const;
  bool IsEverythingSelected() const;
  // Selected positions; a merged cell counts once per position it covers.
  int64_t GetCount() const;
  // Selected cells; a merged cell counts once.
  int64_t GetUniqueCount() const;
  // The bounding box, inclusive; all -1 when nothing is selected.
  TGridRect GetRect() const;
  int GetLeft() const { return GetRect().Left; }
  int GetTop() const { return GetRect().Top; }
  int GetRight() const { return GetRect().Right; }
  int GetBottom() const { return GetRect().Bottom; }
  // The cell at the Index-th selected position, created when absent. Raises
  // EInvalidGridOperation for an index outside 0..GetCount()-1.
  TTabrixCell* GetCells(int64_t Index);
  // Adds the cell of every selected position (created when absent) to List, each cell once.
  void CollectCells(TThreadList& List);

  // ---- editing
  // A rectangle whose Left is -1 clears the selection; no repaint.
  void Assign(const TGridRect& Rect);
  void AddGridRect(const TGridRect& Rect, bool Replace, bool Invalidate);
  void ReplaceGridRect(const TGridRect& OldRect, const TGridRect& NewRect, bool Invalidate);
  // Adds a cell with its merged area, or its whole row under row select.
  void AddCoord(int ACol, int ARow, bool Invalidate, bool Replace);
  // Removes the area AddCoord would add; with Fire, OnCellDeselected hears of each position of
  // it, of a merged cell only once.
  void RemoveCoord(int ACol, int ARow, bool Fire, bool Invalidate);
  // Selects exactly the selectable cells that were not selected, and repaints the grid.
  bool Invert();
  // Clips the selection to the cells that can be selected.
  void Check();
  // Rows holding a selected cell between Left and Right-1 get all of those columns; an empty
  // selection becomes that part of the current row.
  void RowSelect(int Left, int Right);

  // ---- clearing
  // Empties every selected cell that is not read-only (any cell with IgnoreReadOnly) and
  // unticks check boxes, asking OnClearCell for each; recalculates when a value went.
  void DoClear(bool IgnoreReadOnly);
  // What the Delete key does: read-only cells stay.
  void ClearOnDel();
  // DoClear once the editor is closed, nothing while it stays open; the result is false either
  // way (callers learn what went from OnCellCleared).
  bool Clear(bool IgnoreReadOnly);
  // Empties one cell (a check box is unticked); true when a value was removed.
  bool ClearCellContents(TTabrixCell* Cell);

  // ---- setting an attribute of every selected cell (cells are made where needed; each
  // repaints through its own setter)
  void SetColor(TColor Value);
  void SetSelectedColor(TColor Value);
  void SetSelectedFontColor(TColor Value);
  void SetFont(TFont* Value);
  void SetReadOnly(bool Value);
  void SetWordWrap(bool Value);
  void SetButton(bool Value);
  void SetCheckBox(bool Value);
  void SetCheckBoxChecked(bool Value);
  void SetEnabled(bool Value);
  void SetTextAlignment(TAlignment Value);
  void SetGraphicAlignment(TAlignment Value);
  void SetCheckBoxAlignment(TAlignment Value);
  void SetHorizontalAlignment(TTabrixHorizontalAlignment Value);
  void SetTextLayout(TTextLayout Value);
  void SetGraphicLayout(TTextLayout Value);
  void SetFormat(const WideString& Value);
  void SetFormula(const WideString& Value);
  void SetMaxLength(uint16_t Value);
  void SetValue(const Variant& Value);

  // ---- following structure changes
  // A line of the direction inserted or deleted at Visible.
  void InsertLine(TGridAxis Axis, int Visible);
  void DeleteLine(TGridAxis Axis, int Visible);
  void DeleteRow(int ARow) { DeleteLine(TGridAxis::Row, ARow); }
  // The selected part of line From travels with it to To; the lines between close up.
  void MoveLine(TGridAxis Axis, int From, int To);
  void MoveRow(int From, int To) { MoveLine(TGridAxis::Row, From, To); }
  void MoveColumn(int From, int To) { MoveLine(TGridAxis::Col, From, To); }
  // Every selected row R goes to row NewRowOf[R]; rows beyond the map stay where they are.
  void PermuteRows(const std::vector<int>& NewRowOf);

  // ---- repainting
  // Repaints every selected cell.
  void InvalidateCells();

  // ---- clipboard exchange
  // A single cell (merged cells included) goes through the cell's own operation. Otherwise the
  // selected cells go as the grid's cell component and as tab-and-line text of the bounding
  // rectangle; false for an empty selection, an editor that stays open or a failing clipboard.
  bool CopyToClipboard();
  // Copies the cells that the OnCutCell handler lets go (read-only ones are offered refused),
  // then empties and frees them.
  bool CutToClipboard();
  // A copied single cell is pasted into every selected cell; a text that is no block goes into
  // every selected cell. True when any cell took it.
  bool PasteFromClipboard();

  TTabrixRegion* GetRegion() const { return FRegion.get(); }
  // The cells that may be selected under the grid's options, half-open.
  TRect SelectableArea() const;

 private:
  int FirstSelectableColumn() const;
  // The cells AddCoord and RemoveCoord work on, half-open.
  TRect CoordArea(int ACol, int ARow) const;
  void RecordState();
  void InvalidateChanges();
  void FireDeselected(const TRect& Area);
  // The whole line Index of the direction.
  TRect Strip(TGridAxis Axis, int Index) const;
  // Moves what is selected from line First on one line further along the direction (Open) or
  // one line back (Close).
  void OpenAt(TGridAxis Axis, int First);
  void CloseAt(TGridAxis Axis, int First);
  // Calls the cell setter with Value on the cell of every selected position.
  template <class TSetter, class TValue>
  void SetAll(TSetter Setter, const TValue& Value);
  // Calls Visit(col, row) for every selected position in enumeration order.
  template <class TVisit>
  void ForEachPosition(TVisit&& Visit) const {
    TTabrixRects rects;
    FRegion->GetRects(rects);
    for (int i = 0; i < rects.Count(); ++i) {
      const TRect r = rects.Get(i);
      for (int32_t row = r.Top; row < r.Bottom; ++row)
        for (int32_t col = r.Left; col < r.Right; ++col) Visit(col, row);
    }
  }

  TTabrix* FGrid;
  std::unique_ptr<TTabrixRegion> FRegion;
  bool FWasMultiple = false;
  bool FWasEverythingSelected = false;
};
