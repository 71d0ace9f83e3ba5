/*
 * The grid's in-place rich editor. The constructor binds it to the owning grid, and WndProc sends
 * four messages to handlers, each of which calls the TRichEdit handling itself or skips it on
 * purpose. KeyDown works out from the caret and the selection whether a key has reached the edge
 * of the text; if so, the key goes to the grid's KeyDown and is consumed. Keys that stay in the
 * editor first pass through the grid's OnKeyDown handler. RequestSize resizes the grid row and
 * records in FShowScrollBar whether a scroll bar is needed. WMNCCalcSize applies that choice and
 * resets it.
 */
#include "grid/core/input/TabrixInplaceEdit.h"

#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixEditingState.h"
#include "platform/controls/Form.h"
#include "platform/controls/KeyCodes.h"
#include "platform/system/Exceptions.h"

namespace {

// The low four bits of a system command's code are the system's own.
constexpr intptr_t kSystemCommandMask = 0xFFF0;

// Runs in the member initializer after the TRichEdit base is built, so a non-grid owner throws
// EInvalidCast before FGrid is ever set.
TTabrix* GridOwner(TComponent* AOwner) {
  auto* grid = dynamic_cast<TTabrix*>(AOwner);
  if (grid == nullptr) throw EInvalidCast("Invalid class typecast");
  return grid;
}

// Of Shift, Alt and Ctrl, exactly Flag is held; other flags are masked out by the intersection.
// For example, {ssCtrl, ssLeft} with ssCtrl gives true, while {ssCtrl, ssShift} gives false.
bool Only(TShiftState Shift, TShiftStateFlag Flag) {
  return Shift * TShiftState{ssShift, ssAlt, ssCtrl} == TShiftState{Flag};
}

// Only Shift, Alt and Ctrl count; any other flag in the set is ignored.
bool NoModifiers(TShiftState Shift) {
  return !Shift.Contains(ssShift) && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl);
}

}  // namespace

TTabrixInplaceEdit::TTabrixInplaceEdit(TComponent* AOwner) : TRichEdit(AOwner), FGrid(GridOwner(AOwner)) {
  SetVisible(false);
  SetTabStop(false);
  SetParentFont(false);
  SetParent(FGrid);
  // The row grows and shrinks with the text as it is typed.
  SetAutoRequestResize(true);
}

// WMSysCommand can return without the base handling; the other three handlers always call it.
void TTabrixInplaceEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE: WMNCCalcSize(Message); break;
    case WM_GETDLGCODE: WMGetDlgCode(Message); break;
    case WM_SYSCOMMAND: WMSysCommand(Message); break;
    case CM_CANCELMODE: CMCancelMode(Message); break;
    default: TRichEdit::WndProc(Message); break;
  }
}

void TTabrixInplaceEdit::FireGridKeyDown(uint16_t& Key, TShiftState Shift) { FGrid->FireKeyDown(Key, Shift); }

void TTabrixInplaceEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  const TTabrixOptions options = FGrid->GetOptions();
  const bool excelNavigation = FGrid->GetSpreadsheetOptions().Contains(soExcelStyleNavigation);
  const bool none = NoModifiers(Shift);
  const int length = GetTextLength();
  // Computed once before the switch; several cases test whether the caret is at the end or the
  // whole text is selected.
  const bool caretAtEnd = GetSelStart() == length;
  const bool allSelected = GetSelStart() == 0 && GetSelLength() == length;
  bool toGrid = false;
  switch (Key) {
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT: toGrid = true; break;
    case VK_TAB: toGrid = !Shift.Contains(ssAlt); break;
    // Up leaves the editor only from the first caret line and only without modifiers.
    case VK_UP: toGrid = none && GetCaretLine() == 0; break;
    case VK_DOWN: {
      const WideString text = GetText();
      // When the text's next-to-last character is a carriage return, as with a trailing CR LF,
      // being on the last caret line is not enough; only a caret at the very end sends Down to the
      // grid.
      const bool endsWithBreak = text.size() >= 2 && text[text.size() - 2] == u'\r';
      toGrid = none && (caretAtEnd || (GetCaretLine() == GetLineCount() - 1 && !endsWithBreak));
      break;
    }
    // Left leaves from position 0 with nothing selected, or with the whole text selected, which
    // also starts at 0.
    case VK_LEFT: toGrid = none && GetSelStart() == 0 && (GetSelLength() == 0 || allSelected); break;
    // Right also leaves when all text is selected, so a fully selected text can be left in both
    // directions.
    case VK_RIGHT: toGrid = none && (caretAtEnd || allSelected); break;
    case VK_HOME:
      toGrid =
          options.Contains(tbxoAlwaysShowEditor) && Only(Shift, ssCtrl) && GetCaretLine() == 0 && GetCaretColumn() == 0;
      break;
    case VK_END: toGrid = options.Contains(tbxoAlwaysShowEditor) && Only(Shift, ssCtrl) && caretAtEnd; break;
    // Plain Enter goes to the grid with Enter-through or Excel navigation, and Shift+Enter with
    // Excel navigation. Alt+Enter in a multi-line cell inserts CR LF only if the OnKeyDown handler
    // left Key unchanged, and bypasses the rich edit's own handling.
    case VK_RETURN:
      if ((none && (options.Contains(tbxoEnterThrough) || excelNavigation)) ||
          (Only(Shift, ssShift) && excelNavigation)) {
        toGrid = true;
      } else if (Only(Shift, ssAlt) && options.Contains(tbxoMultiLineCells)) {
        FireGridKeyDown(Key, Shift);
        if (Key == VK_RETURN) SetSelText(u"\r\n");
        return;
      }
      break;
    case 'V':
      // The handler can veto the paste by changing Key. Key is zeroed either way, so the rich edit
      // never pastes on its own.
      if (Only(Shift, ssCtrl)) {
        FireGridKeyDown(Key, Shift);
        if (Key == 'V' && Only(Shift, ssCtrl) && FGrid->GetEditorOptions().Contains(eoAllowPaste)) PasteFromClipboard();
        Key = 0;
      }
      break;
    case VK_INSERT:
      if (Only(Shift, ssShift)) {
        FireGridKeyDown(Key, Shift);
        if (Key == VK_INSERT && FGrid->GetEditorOptions().Contains(eoAllowPaste)) PasteFromClipboard();
        Key = 0;
      }
      break;
    default: break;
  }
  // TTabrix::KeyDown fires OnKeyDown itself; zeroing Key here keeps the handler from running twice
  // and the caret from moving.
  if (toGrid) {
    FGrid->KeyDown(Key, Shift);
    Key = 0;
  }
  if (Key == 0) return;
  FireGridKeyDown(Key, Shift);
  TRichEdit::KeyDown(Key, Shift);
}

// The grid's KeyPress runs first. Tab and Esc are always dropped. LF is kept only in multi-line
// cells. CR is kept only in multi-line cells without Enter-through or Excel navigation, which is
// exactly the case where KeyDown left plain Enter in the editor.
void TTabrixInplaceEdit::KeyPress(char16_t& Key) {
  FGrid->ClampInView();
  FGrid->KeyPress(Key);
  const TTabrixOptions options = FGrid->GetOptions();
  const bool multiLine = options.Contains(tbxoMultiLineCells);
  if (Key == u'\t' || Key == u'\x1b') Key = 0;
  if (Key == u'\n' && !multiLine) Key = 0;
  if (Key == u'\r' && !(multiLine && !options.Contains(tbxoEnterThrough) &&
                        !FGrid->GetSpreadsheetOptions().Contains(soExcelStyleNavigation))) {
    Key = 0;
  }
  if (Key != 0) TRichEdit::KeyPress(Key);
}

void TTabrixInplaceEdit::KeyUp(uint16_t& Key, TShiftState Shift) { FGrid->KeyUp(Key, Shift); }

void TTabrixInplaceEdit::PasteFromClipboard() {
  if (FGrid->GetRTFMode()) {
    TRichEdit::PasteFromClipboard();
  } else {
    PastePlainText();
  }
}

void TTabrixInplaceEdit::WMGetDlgCode(TMessage& Message) {
  // The base code is computed first; DLGC_WANTTAB is added so that Tab reaches KeyDown and is
  // handed to the grid.
  TRichEdit::WndProc(Message);
  if (FGrid->GetOptions().Contains(tbxoTabs)) Message.Result |= DLGC_WANTTAB;
}

void TTabrixInplaceEdit::WMSysCommand(TMessage& Message) {
  // Alt+Enter inserts a line break in a multi-line cell: it must neither open a menu nor beep.
  if ((Message.WParam & kSystemCommandMask) == SC_KEYMENU && Message.LParam == VK_RETURN) return;
  TRichEdit::WndProc(Message);
}

void TTabrixInplaceEdit::CMCancelMode(TMessage& Message) {
  TRichEdit::WndProc(Message);
  // When the cancel-mode message names the grid's form, the grid puts its close-query hook in
  // front of the form's OnCloseQuery.
  if (Message.LParam != 0 && reinterpret_cast<TControl*>(Message.LParam) == GetParentForm(FGrid)) FGrid->DoCancelMode();
}

// OnEditorSelectionChanged fires only when the selected text differs from the one stored last. The
// stored text is updated even without a handler.
void TTabrixInplaceEdit::SelectionChange() {
  const WideString selected = GetSelText();
  if (FGrid->OnEditorSelectionChanged && selected != FGrid->FEditing->LastSelText) {
    FGrid->OnEditorSelectionChanged(FGrid, selected);
  }
  FGrid->FEditing->LastSelText = selected;
}

// Example: the editor is 20 high, 34 is wanted, and growing is allowed. The row is resized and the
// editor repositioned. If the editor is still shorter than 34, the scroll bar is requested.
// Shrinking is judged against the last requested height, and the caret is then scrolled back into
// view.
void TTabrixInplaceEdit::RequestSize(const TRect& Rect) {
  if (!FGrid->GetEditorMode()) return;
  const int wanted = Rect.Bottom - Rect.Top;
  const int current = GetHeight();
  const TTabrixEditorOptions editorOptions = FGrid->GetEditorOptions();
  const bool grow = editorOptions.Contains(eoAutoIncreaseRowHeight);
  const bool shrink = editorOptions.Contains(eoAutoDecreaseRowHeight);
  if (wanted != current && ((wanted > current && grow) || (wanted < current && shrink))) {
    const bool shrinking = wanted < FLastRequestedHeight;
    FLastRequestedHeight = wanted;
    FGrid->DoResizeRow(FGrid->GetRow(), grow, shrink);
    FGrid->PositionInplaceEditor();
    FShowScrollBar = FGrid->GetInplaceScrollBar() && wanted > GetHeight();
    RecalcFrame();
    if (shrinking) ScrollCaret();
  } else {
    FShowScrollBar = FGrid->GetInplaceScrollBar() && wanted > current;
    RecalcFrame();
  }
}

void TTabrixInplaceEdit::WMNCCalcSize(TMessage& Message) {
  // The scroll bar shows only while the contents are taller than the editor can grow.
  if (!FShowScrollBar && GetScrollBars() != ssNone) SetScrollBars(ssNone);
  if (FShowScrollBar && GetScrollBars() == ssNone) SetScrollBars(ssVertical);
  // Reset after use, so a later frame recalculation without a fresh RequestSize hides the bar
  // again.
  FShowScrollBar = false;
  TRichEdit::WndProc(Message);
  // LParam carries the client rectangle the base just computed; without one there is nothing to
  // inset.
  auto* client = reinterpret_cast<TRect*>(Message.LParam);
  if (client == nullptr) return;
  client->Left += FGrid->EditorShiftLeft();
  client->Right -= FGrid->EditorShiftRight();
  client->Top += FGrid->EditorShiftTop();
  client->Bottom -= FGrid->EditorShiftBottom();
}
