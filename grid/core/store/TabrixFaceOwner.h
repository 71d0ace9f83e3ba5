#pragma once
// What the grid's faces, its cells (store/) and its lines (lines/), ask of the grid above them:
// the editor over the current cell, the current cell and the selection, repainting and refitting,
// measuring, formulas, the headings and the events a change raises. A cell or a line changes the
// model and shows what the change means; these are the side effects that belong to the layers
// above, which the faces may not call otherwise (scripts/check-layers.sh keeps to this list). The
// grid implements it, as it implements TTabrixModelOwner for the sheet model.
#include "platform/classes/GridAxis.h"
#include "platform/system/SysTypes.h"

class TFont;
class TRichEdit;
class TTabrix;
class TTabrixCell;
class TTabrixColumn;
class TTabrixRow;
struct TGridRect;
struct TRect;

class TTabrixFaceOwner {
 public:
  // ---- the editor over the current cell
  // Open when true.
  virtual bool GetEditorMode() const = 0;
  // Opens or closes the editor.
  virtual void SetEditorMode(bool Value) = 0;
  // Closes the editor; true when it stays open (its contents were refused).
  virtual bool CheckEditorMode() = 0;
  // Reopens the editor when the grid always shows it.
  virtual void CheckAlwaysShowEditor() = 0;
  // The text the open editor shows; false without an editor.
  virtual bool ReadOpenEditorText(WideString& Text, AnsiString& RichText) const = 0;
  // The open editor of the current cell shows its new value.
  virtual void ShowInOpenEditor(const TTabrixCell& Cell) = 0;

  // ---- the current cell and the selection
  virtual bool IsCurrentCell(const TTabrixCell* Cell) const = 0;
  // False when the cell cannot be focused or the editor stays open.
  virtual bool FocusCell(int ACol, int ARow) = 0;
  // The current cell is being disabled: the focus moves to the next cell that takes it.
  virtual void FocusPastCell(TTabrixCell* Cell) = 0;
  // Puts the current cell and the anchor on the first selectable cell.
  virtual void Initialize() = 0;
  // Clips the current cell, anchor and selection to the grid after counts changed.
  virtual void CheckSelection() = 0;
  // Brings the current cell into view; false in the fixed area or with whole-row selection.
  virtual bool DoClampInView() = 0;
  // The multiple selection follows a line inserted, deleted or moved (visible numbers).
  virtual void LineInsertedInSelection(TGridAxis Axis, int Visible) = 0;
  virtual void LineDeletedInSelection(TGridAxis Axis, int Visible) = 0;
  virtual void LineMovedInSelection(TGridAxis Axis, int From, int To) = 0;

  // ---- repainting and refitting
  virtual void Invalidate() = 0;
  virtual void InvalidateCell(int ACol, int ARow) = 0;
  virtual void InvalidateGridCell(int ACol, int ARow) = 0;
  virtual void InvalidateGridRect(const TGridRect& Rect) = 0;
  virtual void RepaintSortHeading(int Column) = 0;
  // Refits the rows now, or at the end of the outermost drawing hold.
  virtual void RefitRows() = 0;
  // True when no cell of the row holds anything.
  virtual bool RowIsEmpty(int Visible) const = 0;

  // ---- measuring
  // The pixel height of "A" in the grid's font.
  virtual int TextHeightOfA() = 0;
  // Text margins inside a cell.
  virtual int DisplayShiftLeft() const = 0;
  virtual int DisplayShiftRight() const = 0;
  virtual int DisplayShiftTop() const = 0;
  virtual int DisplayShiftBottom() const = 0;
  // The hidden rich edit that measures rich-text cells; null at design time.
  virtual TRichEdit* GetRichEdit() = 0;
  virtual int MeasureRichTextHeight(TRichEdit* RichEdit, const AnsiString& RichText, TFont* Font,
                                    const TRect& Rect) = 0;
  virtual int MeasureRichTextWidth(TRichEdit* RichEdit, const AnsiString& RichText, TFont* Font) = 0;
  virtual WideString RichTextToPlainText(const AnsiString& RichText) = 0;

  // ---- formulas
  virtual bool Recalculate(TTabrix* Asking) = 0;
  virtual bool AnalyzeExpression(TTabrixCell* Cell, TTabrixCell* OnBehalfOf) = 0;
  virtual void ShiftFormulas(int ColDelta, int RowDelta, int FirstRow, int FirstCol, bool KeepAbsolute) = 0;

  // ---- the headings and the sort column
  virtual void SetSpreadsheetHeaders(bool Value) = 0;
  // Clears the headings flag without the setter's work.
  virtual void ClearSpreadsheetHeadersFlag() = 0;
  virtual void SetSortColumn(int Value) = 0;

  // ---- the events a change of a cell or a line raises
  virtual void CellValueSet(TTabrixCell* Cell) = 0;
  virtual void CellFormulaSet(TTabrixCell* Cell) = 0;
  virtual void CheckBoxChanged(int ACol, int ARow, bool Checked) = 0;
  virtual void ColumnHidden(TTabrixColumn* AColumn) = 0;
  virtual void RowHidden(TTabrixRow* ARow) = 0;
  virtual void ColumnMoved(int FromIndex, int ToIndex) = 0;
  virtual void RowMoved(int FromIndex, int ToIndex) = 0;
  virtual void ColumnResized(int Index, int OldSize, int NewSize) = 0;
  virtual void RowResized(int Index, int OldSize, int NewSize) = 0;
  virtual void ColumnWidthChanged(int Index, int OldSize, int NewSize) = 0;
  virtual void RowHeightChanged(int Index, int OldSize, int NewSize) = 0;
  virtual bool ColumnStartDrag(int Index) = 0;
  virtual bool RowStartDrag(int Index) = 0;
  virtual bool ColumnDragDrop(int FromIndex, int ToIndex) = 0;
  virtual bool RowDragDrop(int FromIndex, int ToIndex) = 0;
  virtual void ResizeRow(int ARow, int& NewHeight, bool& CanResize) = 0;

 protected:
  ~TTabrixFaceOwner() = default;
  // The base grid's notification, which the grid's own members in lines/ raise when the default
  // row height changes.
  virtual void RowHeightsChanged() = 0;
};
