// The grid's event dispatchers. Each calls its handler when one is assigned, with the grid as
// sender; whatever the handler raises is dropped so that the grid goes on as if it had returned.
// Permission dispatchers return the permission: its starting value without a handler, else what
// the handler left, even when it raised afterwards. The inherited key, mouse and wheel events
// are the class library's: what their handlers raise is shown by the application object.
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "platform/controls/Application.h"

namespace {

// An empty handler returns at once. catch (...) drops any exception, so reference arguments keep
// whatever the handler assigned before it threw.
template <class Handler, class... Args>
void Fire(const Handler& AHandler, Args&&... AArgs) {
  if (!AHandler) return;
  try {
    AHandler(std::forward<Args>(AArgs)...);
  } catch (...) {}
}

template <class Handler, class... Args>
void FireShown(const Handler& AHandler, Args&&... AArgs) {
  // RunGuarded runs the call; the lambda captures by reference, so reference arguments still reach
  // the caller.
  if (AHandler) RunGuarded([&] { AHandler(std::forward<Args>(AArgs)...); });
}

}  // namespace

// Key is passed by reference, so the handler can change it for the caller.
void TTabrix::FireKeyDown(uint16_t& Key, TShiftState Shift) { FireShown(OnKeyDown, this, Key, Shift); }

void TTabrix::FireMouseButton(const TMouseEvent& Handler, TMouseButton Button, TShiftState Shift, int X, int Y) {
  FireShown(Handler, this, Button, Shift, X, Y);
}

bool TTabrix::FireMouseWheel(const TMouseWheelUpDownEvent& Handler, TShiftState Shift, TPoint MousePos) {
  // handled starts false, so without a handler the wheel event counts as not handled.
  bool handled = false;
  FireShown(Handler, this, Shift, MousePos, handled);
  return handled;
}

void TTabrix::ButtonClicked(int ACol, int ARow) { Fire(OnButtonClicked, this, ACol, ARow); }

// NewText and AllowExit are the caller's variables; the handler may change them and the caller
// reads the result.
void TTabrix::CellChanged(int ACol, int ARow, const WideString& OldText, WideString& NewText, bool& AllowExit) {
  Fire(OnCellChanged, this, ACol, ARow, OldText, NewText, AllowExit);
}

void TTabrix::CellChangedEx(int ACol, int ARow, const Variant& OldValue, Variant& NewValue) {
  Fire(OnCellChangedEx, this, ACol, ARow, OldValue, NewValue);
}

void TTabrix::CellExit(int ACol, int ARow) { Fire(OnCellExit, this, ACol, ARow); }
void TTabrix::CellFormulaSet(TTabrixCell* Cell) { Fire(OnCellFormulaSet, this, Cell); }
void TTabrix::CellValueSet(TTabrixCell* Cell) { Fire(OnCellValueSet, this, Cell); }

void TTabrix::CheckBoxChanged(int ACol, int ARow, bool Checked) { Fire(OnCheckBoxChanged, this, ACol, ARow, Checked); }

bool TTabrix::ColumnDragDrop(int FromIndex, int ToIndex) {
  // Dropping is allowed unless the handler clears canDrop.
  bool canDrop = true;
  Fire(OnColumnDragDrop, this, FromIndex, ToIndex, canDrop);
  return canDrop;
}

void TTabrix::ColumnHidden(TTabrixColumn* AColumn) { Fire(OnColumnHidden, this, AColumn); }

void TTabrix::ColumnMoved(int FromIndex, int ToIndex) { Fire(OnColumnMoved, this, FromIndex, ToIndex); }

// In the auto-size code, fits made with UserAction raise this event, while batch column fits raise
// ColumnWidthChanged.
void TTabrix::ColumnResized(int Index, int OldSize, int NewSize) {
  Fire(OnColumnResized, this, Index, OldSize, NewSize);
}

bool TTabrix::ColumnStartDrag(int Index) {
  TTabrixColumn* column = ReadColumn(Index);
  // The default comes from the column's Movable setting; a column without a settings object may be
  // dragged.
  bool canDrag = column == nullptr || column->GetMovable();
  Fire(OnColumnStartDrag, this, Index, canDrag);
  return canDrag;
}

void TTabrix::ColumnWidthChanged(int Index, int OldSize, int NewSize) {
  Fire(OnColumnWidthChanged, this, Index, OldSize, NewSize);
}

bool TTabrix::CompareCells(TTabrixCell* Cell1, TTabrixCell* Cell2, int& Result) {
  // Returns true whenever a handler is assigned, even if it threw; Result then holds whatever the
  // handler set, else the caller's value.
  if (!OnCompareCells) return false;
  Fire(OnCompareCells, this, Cell1, Cell2, Result);
  return true;
}

void TTabrix::DoHide() { Fire(OnHide, this); }
void TTabrix::DoShow() { Fire(OnShow, this); }

void TTabrix::DoShowHint(int ACol, int ARow, AnsiString& HintStr, bool& CanShow, THintInfo& HintInfo) {
  Fire(OnShowHint, this, ACol, ARow, HintStr, CanShow, HintInfo);
}

void TTabrix::GetDrawState(int ACol, int ARow, TGridDrawState& AState, TColor& AColor) {
  Fire(OnGetDrawState, this, ACol, ARow, AState, AColor);
}

void TTabrix::GetEditText(int ACol, int ARow, WideString& Value) { Fire(OnGetEditText, this, ACol, ARow, Value); }

void TTabrix::GetEditControl(int ACol, int ARow, TWinControl*& AControl) {
  Fire(OnGetEditControl, this, ACol, ARow, AControl);
}

void TTabrix::GetEditControlResult(int ACol, int ARow, TWinControl* AControl, WideString& AText) {
  Fire(OnGetEditControlResult, this, ACol, ARow, AControl, AText);
}

void TTabrix::GetEditControlText(int ACol, int ARow, TWinControl* AControl, WideString& AText, bool& DoSetText) {
  Fire(OnGetEditControlText, this, ACol, ARow, AControl, AText, DoSetText);
}

void TTabrix::PrintPageBegin(int APage) { Fire(OnPrintPageBegin, this, APage); }
void TTabrix::PrintPageContinued(int APage) { Fire(OnPrintPageContinued, this, APage); }
void TTabrix::Recalculated() { Fire(OnRecalculated, this); }

// NewHeight and CanResize start from the caller's values; there is no default here.
void TTabrix::ResizeRow(int ARow, int& NewHeight, bool& CanResize) {
  Fire(OnResizeRow, this, ARow, NewHeight, CanResize);
}

bool TTabrix::RowDragDrop(int FromIndex, int ToIndex) {
  bool canDrop = true;
  Fire(OnRowDragDrop, this, FromIndex, ToIndex, canDrop);
  return canDrop;
}

void TTabrix::RowHeightChanged(int Index, int OldSize, int NewSize) {
  Fire(OnRowHeightChanged, this, Index, OldSize, NewSize);
}

void TTabrix::RowHidden(TTabrixRow* ARow) { Fire(OnRowHidden, this, ARow); }

void TTabrix::RowMoved(int FromIndex, int ToIndex) { Fire(OnRowMoved, this, FromIndex, ToIndex); }

void TTabrix::RowResized(int Index, int OldSize, int NewSize) { Fire(OnRowResized, this, Index, OldSize, NewSize); }

bool TTabrix::RowStartDrag(int Index) {
  TTabrixRow* row = ReadRow(Index);
  // As for columns: a row without a settings object may be dragged, otherwise its Movable setting
  // decides.
  bool canDrag = row == nullptr || row->GetMovable();
  Fire(OnRowStartDrag, this, Index, canDrag);
  return canDrag;
}

bool TTabrix::SelectRange(int ACol, int ARow) {
  bool canSelect = true;
  // Selecting is allowed unless the handler clears canSelect.
  Fire(OnSelectRange, this, ACol, ARow, canSelect);
  return canSelect;
}

void TTabrix::SetEditText(int ACol, int ARow, const WideString& Value) { Fire(OnSetEditText, this, ACol, ARow, Value); }

bool TTabrix::StartSort() {
  // Sorting is allowed unless the handler clears allow.
  bool allow = true;
  Fire(OnStartSort, this, allow);
  return allow;
}

void TTabrix::EndSort() { Fire(OnEndSort, this); }
void TTabrix::StartCut() { Fire(OnStartCut, this); }
void TTabrix::EndCut() { Fire(OnEndCut, this); }
void TTabrix::StartCopy() { Fire(OnStartCopy, this); }
void TTabrix::EndCopy() { Fire(OnEndCopy, this); }
void TTabrix::StartPaste() { Fire(OnStartPaste, this); }
void TTabrix::EndPaste() { Fire(OnEndPaste, this); }
void TTabrix::CutCell(TTabrixCell* Cell, bool& Allow) { Fire(OnCutCell, this, Cell, Allow); }
void TTabrix::CellCut(TTabrixCell* Cell) { Fire(OnCellCut, this, Cell); }

// CanPaste comes from the caller unchanged when no handler is assigned.
void TTabrix::Paste(int ACol, int ARow, TTabrixClipboardCell* ACell, bool& CanPaste) {
  Fire(OnPaste, this, ACol, ARow, ACell, CanPaste);
}

void TTabrix::PastePlainText(int ACol, int ARow, WideString& AText, bool& CanPaste) {
  Fire(OnPastePlainText, this, ACol, ARow, AText, CanPaste);
}

void TTabrix::PasteGraphics(int ACol, int ARow, TGraphic* AGraphic, bool& CanPaste) {
  Fire(OnPasteGraphics, this, ACol, ARow, AGraphic, CanPaste);
}

// Stop belongs to the caller; a handler sets it to end the export.
void TTabrix::ExportProgress(int FinishedSteps, int TotalSteps, bool& Stop) {
  Fire(OnExportProgress, this, FinishedSteps, TotalSteps, Stop);
}

void TTabrix::ImportProgress(int FinishedSteps, int TotalSteps, bool& Stop) {
  Fire(OnImportProgress, this, FinishedSteps, TotalSteps, Stop);
}
