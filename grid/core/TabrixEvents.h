/*
 * Declares the callback types through which the grid reports cell, column and row events and asks
 * its handlers for decisions and values. Each is a std::function, so a handler may be any
 * callable, and an empty one can be tested before it is called. Most of them take the cell's
 * column and row, or a cell, column or row object. The permission events hand the handler a bool
 * to clear. The value events let it rewrite the text, value, control or size that the grid goes on
 * with. The classes named below are only declared, because the types hold just pointers and
 * references to them.
 */
#pragma once
// The event types of the grid. Sender is always the grid; "&" parameters may be changed by the
// handler and are read back by the code that raised the event.
#include <functional>

#include "platform/controls/HintInfo.h"
#include "platform/graphics/Colors.h"
#include "platform/grids/CustomGrid.h"
#include "platform/system/SysTypes.h"
#include "platform/system/Variant.h"

// Named only by the Sender parameter, which every event type here takes.
class TObject;
// The edit-control event takes it as TWinControl*&, so a handler can supply the control that edits
// a cell.
class TWinControl;
// The picture a graphics paste offers, which the handler may refuse through CanPaste.
class TGraphic;
// Passed to the cell, compare, permission and display-text events; the compare event returns its
// ordering through an int reference.
class TTabrixCell;
// Passed to the column notify event.
class TTabrixColumn;
// Passed to the row notify event.
class TTabrixRow;
// The cell a paste offers, which the handler may refuse through CanPaste.
class TTabrixClipboardCell;

using TTabrixNotifyEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TTabrixCellChangedEvent = std::function<void(TObject* Sender, int ACol, int ARow, const WideString& OldText,
                                                   WideString& NewText, bool& AllowExit)>;
using TTabrixCellChangedExEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const Variant& OldValue, Variant& NewValue)>;
using TTabrixCellNotifyEvent = std::function<void(TObject* Sender, TTabrixCell* Cell)>;
using TTabrixCheckBoxChangedEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool Checked)>;
using TTabrixClearCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanClear)>;
using TTabrixColRowDragDropEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex, bool& CanDrop)>;
using TTabrixColumnNotifyEvent = std::function<void(TObject* Sender, TTabrixColumn* AColumn)>;
using TTabrixColRowResizedEvent = std::function<void(TObject* Sender, int Index, int OldSize, int NewSize)>;
using TTabrixColRowStartDragEvent = std::function<void(TObject* Sender, int Index, bool& CanDrag)>;
using TTabrixCompareCellsEvent =
    std::function<void(TObject* Sender, TTabrixCell* Cell1, TTabrixCell* Cell2, int& Result)>;
using TTabrixCellPermissionEvent = std::function<void(TObject* Sender, TTabrixCell* Cell, bool& Allow)>;
using TTabrixDisplayTextEvent = std::function<void(TObject* Sender, TTabrixCell* Cell, const WideString& DisplayText)>;
using TTabrixEditControlValidateErrorEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const AnsiString& ErrorMessage)>;
using TTabrixEditorSelectionChangedEvent = std::function<void(TObject* Sender, const WideString& SelText)>;
using TTabrixExportImportProgressEvent =
    std::function<void(TObject* Sender, int FinishedSteps, int TotalSteps, bool& Stop)>;
using TTabrixGetDrawStateEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TGridDrawState& AState, TColor& AColor)>;
using TTabrixGetEditControlEvent = std::function<void(TObject* Sender, int ACol, int ARow, TWinControl*& AControl)>;
using TTabrixGetEditControlResultEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TWinControl* AControl, WideString& AText)>;
using TTabrixGetEditControlTextEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TWinControl* AControl, WideString& AText, bool& DoSetText)>;
using TTabrixKeyPressExEvent =
    std::function<void(TObject* Sender, char16_t& Key, int ACol, int ARow, WideString& EditText, int& Position)>;
using TTabrixPasteEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TTabrixClipboardCell* ACell, bool& CanPaste)>;
using TTabrixPasteGraphicsEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TGraphic* AGraphic, bool& CanPaste)>;
using TTabrixPastePlainTextEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, WideString& AText, bool& CanPaste)>;
using TTabrixPrintEvent = std::function<void(TObject* Sender, int APage)>;
using TTabrixRecalculateCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, bool& DoCalculate, Variant& CellValue)>;
using TTabrixResizeRowEvent = std::function<void(TObject* Sender, int ARow, int& NewHeight, bool& CanResize)>;
using TTabrixRowNotifyEvent = std::function<void(TObject* Sender, TTabrixRow* ARow)>;
using TTabrixShowHintEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, AnsiString& HintStr, bool& CanShow, THintInfo& HintInfo)>;
using TTabrixShowScrollBarsEvent = std::function<void(TObject* Sender, bool& HScrollBar, bool& VScrollBar)>;
using TTabrixPermissionEvent = std::function<void(TObject* Sender, bool& Allow)>;
using TTabrixGetEditTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, WideString& Value)>;
using TTabrixSetEditTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, const WideString& Value)>;
