#pragma once
// The facts of one direction of the grid, its columns or its rows: the count and the fixed count,
// the sizes, the settings store with the hidden lines and the visible-to-absolute numbering, and
// what an inserted, deleted or moved line changes in the stores, the selection and the formulas.
// The grid holds one for its columns and one for its rows. The count, the base grid's fixed count
// and the sizes are the base grid's lines of the direction, which lays them out; the stores are
// asked along the direction, so that code over lines is written once. A line is a column or a row.
#include <memory>

#include "platform/classes/GridAxis.h"
#include "platform/graphics/Colors.h"
#include "platform/grids/CustomGrid.h"

class TTabrix;
class TTabrixCollection;
class TTabrixLine;

class TTabrixLines {
 public:
  TTabrixLines(TTabrix& Grid, TGridAxis Axis);
  ~TTabrixLines();
  TTabrixLines(TTabrixLines&&) = default;

  TGridAxis GetAxis() const;
  // The coordinate along the direction: X for columns, Y for rows.
  int& Along(TGridCoord& Coord) const;
  int Along(const TGridCoord& Coord) const;

  // ---- counts
  int GetCount() const;
  // The grid's fixed count. Every row may be fixed while the base grid keeps one row to scroll, so
  // the rows keep their own count; the columns' is the base grid's.
  int GetFixedCount() const;
  // The rows' own fixed count; the base grid's follows apart (the grid's SetBaseFixed).
  void SetFixedRowCount(int Value) { FFixedRows = Value; }
  int GetBaseFixedCount() const;
  // Every row may be fixed; a column always stays to scroll.
  int GetMostFixedCount() const;
  // The fixed lines counted with the hidden ones among them.
  int GetAbsoluteFixedCount() const { return FAbsoluteFixedCount; }
  void SetAbsoluteFixedCount(int Value) { FAbsoluteFixedCount = Value; }
  // The absolute fixed count for a band of the first Visible lines: through the last of them,
  // with the hidden lines among and before them (none for an empty band).
  void FixFirstLines(int Visible);
  // Raises EInvalidGridOperation for a visible number outside the grid.
  void CheckIndex(int Visible) const;

  // ---- the settings store: the hidden lines and the numbering
  TTabrixCollection* GetStore() const { return FStore.get(); }
  // A new empty store, or none.
  void MakeStore();
  void FreeStore();
  int GetHiddenCount() const;
  int GetAbsoluteCount() const { return GetCount() + GetHiddenCount(); }
  int AbsoluteNumber(int Visible) const;
  int VisibleNumber(int Absolute) const;
  TTabrixLine* GetHiddenLine(int Index) const;
  // The settings item of a line: null when it has none, or made when missing.
  TTabrixLine* ReadAbsoluteLine(int Absolute) const;
  TTabrixLine* ReadLine(int Visible) const;
  TTabrixLine* GetAbsoluteLine(int Absolute);
  TTabrixLine* GetLine(int Visible);

  // ---- sizes and grid lines
  int GetDefaultSize() const;
  // False while every line has the default size.
  bool HasOwnSizes() const;
  // The base grid's size of a visible line, without an index check; GetSize checks.
  int BaseSize(int Visible) const;
  void SetBaseSize(int Visible, int Size);
  int GetSize(int Visible) const;
  // Within the line's limits, reported as a change of its size.
  void SetSize(int Visible, int Size);
  int GetTotalSize() const;
  // The first scrolling line in the view.
  int GetFirstInView() const;
  // The left (top) edge in pixels; scrolled-away lines are negative.
  int Position(int Visible) const;
  // Ignored unless Value is a scrolling line.
  void ScrollTo(int Value);
  int GridLineWidthAt(int Visible) const;
  // The grid line at the right (bottom) of the cell, drawn by its column (row).
  TColor GridLineColorAt(TGridCoord Cell) const;
  bool IsEmpty(int Visible) const;

  // ---- hiding and showing: the grid's HideColumn and ShowHiddenColumn, or the rows'
  bool Hide(int Visible);
  int ShowHidden(int Index);

  // ---- the base grid's lines
  void SetBaseCount(int Value);
  void SetBaseFixedCount(int Value);
  // Moves the base grid's line From to To.
  void ShiftBaseLine(int From, int To);

  // ---- what follows a line inserted, deleted or moved
  // The multiple selection.
  void InsertInSelection(int Visible);
  void DeleteInSelection(int Visible);
  void MoveInSelection(int From, int To);
  // References to the lines after the absolute one follow them by Delta lines.
  void ShiftFormulas(int Delta, int Absolute);
  // The settings store and the cell store together: a gap opens, a line or every line from one
  // on goes, a line moves.
  void InsertStored(int Absolute);
  void DeleteStored(int Absolute);
  void DeleteStoredFrom(int Absolute);
  void MoveStored(int From, int To);
  // Cuts merged cells in the first Count lines back so that none reaches line Count.
  void CutMergesAt(int Count);

  // ---- the grid's events for a line of the direction
  void ReportSizeChanged(int Index, int OldSize, int NewSize);
  void ReportResized(int Index, int OldSize, int NewSize);
  void ReportMoved(int From, int To);
  void ReportHidden(TTabrixLine* Line);
  bool AskStartDrag(int Index);
  bool AskDragDrop(int From, int To);
  // The base grid's state while a line of the direction is dragged.
  TGridState GetMovingState() const;

 private:
  // The base grid's count, fixed count and sizes of the direction.
  const TGridLines& BaseLines() const;
  bool IsColumns() const;
  // Sum of the sizes of lines First..Last-1 (empty when Last <= First).
  int SumSizes(int First, int Last) const;

  TTabrix& FGrid;
  TGridAxis FAxis;
  std::unique_ptr<TTabrixCollection> FStore;
  int FAbsoluteFixedCount = 0;
  int FFixedRows = 0;
};
