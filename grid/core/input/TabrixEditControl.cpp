// Editing in a custom control the application hands over through OnGetEditControl: loading the
// cell's text into it, laying it over the cell, routing its keys, and reading its text back.
#include "grid/core/Tabrix.h"
#include "grid/core/input/EditControlKinds.h"
#include "grid/core/input/TabrixEditingState.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/PostMessage.h"
#include "platform/graphics/Font.h"
#include "platform/system/Exceptions.h"
#include "platform/system/ScopeGuards.h"
#include "platform/system/TextEncoding.h"

namespace {

// The control's own handler: the one saved when the grid stepped in front, else its WndProc.
void PassToControl(TWinControl* Control, const TControl::TWndMethod& Saved, TMessage& Message) {
  // Saved is empty when no handler was stored, as before OpenEditControl saves one or after a
  // close clears it.
  if (Saved) {
    Saved(Message);
  } else {
    Control->WndProc(Message);
  }
}

}  // namespace

WideString TTabrix::ReadFEditControlText() const {
  // With no custom control open the text is empty.
  if (FEditing->CustomEditControl == nullptr) return WideString();
  return AnsiToWide(EditControlWindowText(FEditing->CustomEditControl));
}

void TTabrix::WriteFEditControlText(const WideString& Value) {
  if (FEditing->CustomEditControl != nullptr) SetEditControlWindowText(FEditing->CustomEditControl, WideToAnsi(Value));
}

void TTabrix::OpenEditControl(TTabrixCell* Cell, const WideString& Text) {
  TWinControl* control = FEditing->CustomEditControl;
  // The control is a child of the grid's parent, not of the grid, so PositionEditControl adds the
  // grid's Left and Top to the cell rectangle.
  control->SetParent(GetParent());
  control->GetHandle();
  control->SetTabStop(false);
  if (FEditControlOptions.Contains(ecoUseEditColor)) control->SetColor(FEditColor);
  if (FEditControlOptions.Contains(ecoMakeFlat)) control->SetCtl3D(false);
  if (FEditControlOptions.Contains(ecoUseCellFont)) control->GetFont()->Assign(Cell->CalcFont());
  if (FEditControlOptions.Contains(ecoUseEditFontColor)) control->GetFont()->SetColor(FEditFontColor);
  control->SetAlign(alNone);
  LoadEditControl(Text);
  PositionEditControl();
  control->Show();
  FocusEditControl();
  // The saved handler is read only after the control is loaded, shown and focused, so those
  // messages reach the control's own handler; from here on EditControlWndProc stands in front of
  // it.
  FEditing->SavedEditControlWndProc = control->GetWindowProc();
  control->SetWindowProc([this](TMessage& Message) { EditControlWndProc(Message); });
  // Open is set last, so EditControlWndProc treats a CM_ENTER from the focusing above as the
  // control's own.
  FEditing->Open = true;
}

void TTabrix::LoadEditControl(const WideString& Text) {
  WideString text = Text;
  bool doSetText = !EditControlShowsNoText(FEditing->CustomEditControl);
  // The text and doSetText are handed to the application's handler, and their values afterwards
  // decide whether and what is loaded.
  GetEditControlText(GetCol(), GetRow(), FEditing->CustomEditControl, text, doSetText);
  if (doSetText) LoadEditControlByKind(FEditing->CustomEditControl, text);
}

void TTabrix::FireEditControlValidateError(const AnsiString& Message) {
  if (!OnEditControlValidateError) return;
  try {
    OnEditControlValidateError(this, GetCol(), GetRow(), Message);
  } catch (...) {
    // The report of a refused value must not itself stop the grid.
  }
}

bool TTabrix::ValidateEditControlExit() {
  TWinControl* control = FEditing->CustomEditControl;
  // The control's own handler is put back first, so the CM_EXIT below reaches its validation
  // directly rather than EditControlWndProc, which would also pass it on to the grid.
  control->SetWindowProc(FEditing->SavedEditControlWndProc);
  const TNotifyEvent onExit = control->OnExit;
  // OnExit is cleared so the application's exit handler does not run for this check; it is put
  // back on both paths.
  control->OnExit = nullptr;
  try {
    control->Perform(CM_EXIT, 0, 0);
  } catch (const std::exception& e) {
    control->OnExit = onExit;
    // On failure the grid's handler stands in front again and false keeps the editor open.
    control->SetWindowProc([this](TMessage& Message) { EditControlWndProc(Message); });
    FireEditControlValidateError(e.what());
    return false;
  }
  control->OnExit = onExit;
  return true;
}

void TTabrix::CloseEditControl() {
  TWinControl* control = FEditing->CustomEditControl;
  WideString text;
  // A cancelled edit skips validation and the result, so text stays empty and nothing is stored.
  if (!FEditing->Cancelled) {
    if (!ValidateEditControlExit()) return;
    text = EditControlResultByKind(control);
    GetEditControlResult(GetCol(), GetRow(), control, text);
    if (text != FEditing->StartText) {
      bool allowExit = true;
      WideString newText = text;
      // A handler may rewrite newText, which is then loaded back into the control, or clear
      // allowExit to keep the editor open.
      CellChanged(GetCol(), GetRow(), FEditing->StartText, newText, allowExit);
      if (newText != text) {
        LoadEditControl(newText);
        text = newText;
      }
      if (!allowExit) {
        // ValidateEditControlExit left the control's own handler in place, so the grid's is put
        // back while the editor stays open with Open still true.
        control->SetWindowProc([this](TMessage& Message) { EditControlWndProc(Message); });
        return;
      }
    }
  }
  FEditing->Open = false;
  // Switching stays true through the focus handover and the hide; Restore ends it before the cell
  // is stored and resized.
  TScopedValue<bool> switching(FEditing->Switching, true);
  // The grid takes the focus before the control hides, so that the focus does not pass on to the
  // next control meanwhile.
  if (control->Focused() && (CanFocus() || GetParentForm(this) == nullptr)) DoSetFocus();
  control->Hide();
  // A validated close already put the control's handler back; a cancelled one skipped validation,
  // so it is done here.
  if (FEditing->Cancelled) control->SetWindowProc(FEditing->SavedEditControlWndProc);
  FEditing->SavedEditControlWndProc = nullptr;
  FEditing->CustomEditControl = nullptr;
  switching.Restore();
  if (FEditing->Cancelled) {
    SetRowHeights(GetRow(), FEditing->StartRowHeight);
  } else {
    // The custom control gives no rich text, so an empty one is stored with a changed text.
    if (text != FEditing->StartText) StoreEditedText(text, AnsiString());
    CheckedResizeRow(GetRow());
  }
  InvalidateGridCell(GetCol(), GetRow());
  CellExit(GetCol(), GetRow());
}

void TTabrix::PositionEditControl() {
  TWinControl* control = FEditing->CustomEditControl;
  if (control == nullptr) return;
  const TRect r = CellRect(GetCol(), GetRow());
  const TPoint inset = ClientAreaOffset();
  // Coordinates are in the parent's space: a grid at Left 10 with an inset of 2 puts a cell at
  // Left 50 at 62.
  control->SetBounds(GetLeft() + inset.X + r.Left, GetTop() + inset.Y + r.Top, r.Width(), r.Height());
  if (control->GetHeight() > r.Height() && FEditControlOptions.Contains(ecoAutoIncreaseRowHeight)) {
    // A control 24 high over a row whose grid line is 1 wide asks for a row of 25.
    const int wanted = control->GetHeight() + RowGridLineWidth(GetRow());
    if (GetRowHeights(GetRow()) != wanted) {
      SetRowHeights(GetRow(), wanted);
      // The row may refuse the height; only a row that took it is clamped into view and laid out
      // again, and that call stops because the row then equals wanted. Either way the width is
      // checked only in that call.
      if (GetRowHeights(GetRow()) == wanted) {
        DoClampInView();
        PositionEditControl();
      }
      return;
    }
  }
  if (control->GetWidth() > r.Width() && FEditControlOptions.Contains(ecoAutoIncreaseColumnWidth)) {
    const int wanted = control->GetWidth() + ColumnGridLineWidth(GetCol());
    if (GetColWidths(GetCol()) != wanted) {
      // The width is cast to uint16_t and compared in the same type after the set.
      SetColWidths(GetCol(), static_cast<uint16_t>(wanted));
      if (GetColWidths(GetCol()) == static_cast<uint16_t>(wanted)) {
        DoClampInView();
        PositionEditControl();
      }
    }
  }
}

void TTabrix::FocusEditControl() {
  if (FEditing->CustomEditControl != nullptr) FEditing->CustomEditControl->SetFocus();
}

void TTabrix::ResolveEditControl() {
  TWinControl* control = FEditing->CustomEditControl;
  if (control == nullptr) return;
  // Out of view the control keeps the focus, so that what is typed goes on into it.
  if (IsRectEmpty(CellRect(GetCol(), GetRow()))) {
    control->HideKeepingFocus();
    return;
  }
  PositionEditControl();
  // The client bottom is taken in the parent's coordinates, as the control's Top is.
  const int clientBottom = GetTop() + ClientAreaOffset().Y + GetClientHeight();
  // Clamping may scroll the row up; a control still past the bottom is hidden but keeps the focus.
  if (control->GetTop() + control->GetHeight() > clientBottom) DoClampInView();
  if (control->GetTop() + control->GetHeight() <= clientBottom) {
    control->Show();
  } else {
    control->HideKeepingFocus();
  }
}

// ---------------------------------------------------------------- the control's messages

bool TTabrix::EditControlKeyGoesToGrid(uint16_t Key) {
  TWinControl* control = FEditing->CustomEditControl;
  intptr_t needed = 0;
  // Each key is matched with the dialog code the control must report to keep it.
  if (Key == VK_TAB) needed = DLGC_WANTTAB;
  if (Key == VK_ESCAPE || Key == VK_RETURN) needed = DLGC_WANTALLKEYS;
  if (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN) needed = DLGC_WANTARROWS;
  // A key the control claims neither through CM_WANTSPECIALKEY nor through its dialog code goes to
  // the grid; Escape goes to the grid even when the dialog code claims it.
  if (needed != 0 && control->Perform(CM_WANTSPECIALKEY, Key, 0) == 0 &&
      ((control->Perform(WM_GETDLGCODE, 0, 0) & needed) == 0 || Key == VK_ESCAPE)) {
    return true;
  }
  const TShiftState modifiers = KeyboardShiftState();
  // With Shift, Ctrl or Alt down, the keys left all stay in the control.
  if (modifiers.Contains(ssShift) || modifiers.Contains(ssCtrl) || modifiers.Contains(ssAlt)) return false;
  // Up and Down stay in a drop-down list to change its item; Left and Right leave the cell.
  if (EditControlIsDropDownList(control)) return Key == VK_LEFT || Key == VK_RIGHT;
  auto* edit = dynamic_cast<TEdit*>(control);
  if (edit == nullptr) return false;
  // A single-line edit box has no lines to move between; at the ends of its text (or with all of
  // it selected) the arrows leave the cell.
  const int length = static_cast<int>(ReadFEditControlText().size());
  // With the text "abc": a caret at 3 lets Right leave, a caret at 0 lets Left leave, and all
  // three selected lets both leave.
  const bool allSelected = edit->GetSelStart() == 0 && edit->GetSelLength() == length;
  switch (Key) {
    case VK_UP:
    case VK_DOWN: return true;
    case VK_RIGHT: return edit->GetSelStart() == length || allSelected;
    case VK_LEFT: return edit->GetSelStart() == 0 && (edit->GetSelLength() == 0 || allSelected);
    default: return false;
  }
}

void TTabrix::EditControlChildKey(TMessage& Message) {
  const auto key = static_cast<uint16_t>(Message.WParam);
  const bool toGrid =
      key == VK_TAB || key == VK_ESCAPE || (key == VK_RETURN && FTabrixOptions.Contains(tbxoEnterThrough));
  if (toGrid) {
    Message.Result = 1;
    PostMessage(this, WM_KEYDOWN, key, 0);
    return;
  }
  PassToControl(FEditing->CustomEditControl, FEditing->SavedEditControlWndProc, Message);
  if (key != VK_RETURN && key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) DoClampInView();
}

void TTabrix::EditControlWndProc(TMessage& Message) {
  TWinControl* control = FEditing->CustomEditControl;
  if (control == nullptr) return;
  switch (Message.Msg) {
    case CN_KEYDOWN:
      if (EditControlKeyGoesToGrid(static_cast<uint16_t>(Message.WParam))) {
        Message.Result = 1;
        // Posted rather than sent, so the grid handles the key after the control's message has
        // returned.
        PostMessage(this, WM_KEYDOWN, Message.WParam, Message.LParam);
      } else {
        PassToControl(control, FEditing->SavedEditControlWndProc, Message);
      }
      break;
    case CM_CHILDKEY: EditControlChildKey(Message); break;
    case WM_GETDLGCODE:
      PassToControl(control, FEditing->SavedEditControlWndProc, Message);
      // A month calendar and an extended combo box are made to claim the arrows they do not
      // report.
      if (EditControlTakesArrows(control)) Message.Result |= DLGC_WANTARROWS;
      break;
    case WM_CHAR:
      // Tab characters are dropped; the Tab key itself reaches the grid as a key-down.
      if (Message.WParam != u'\t') PassToControl(control, FEditing->SavedEditControlWndProc, Message);
      break;
    case CM_CHANGED:
      PassToControl(control, FEditing->SavedEditControlWndProc, Message);
      // Each change is reported to the grid as the cell's edit text, read back through the window
      // text.
      SetEditText(GetCol(), GetRow(), ReadFEditControlText());
      break;
    case CM_DRAG:
    // Dragging and the mouse wheel go to the grid, not the control.
    case CM_MOUSEWHEEL: WndProc(Message); break;
    case CM_ENTER:
      // While the editor is open, entering the control is handled by the grid; before that the
      // control handles it itself.
      if (FEditing->Open) {
        WndProc(Message);
      } else {
        PassToControl(control, FEditing->SavedEditControlWndProc, Message);
      }
      break;
    case CM_EXIT:
      // A cancelled edit skips the control's validation; Result 1 marks the exit as handled.
      if (FEditing->Cancelled) {
        Message.Result = 1;
        break;
      }
      try {
        PassToControl(control, FEditing->SavedEditControlWndProc, Message);
      } catch (const std::exception& e) {
        // A value the control refuses is reported, and the grid is not told of the exit.
        FireEditControlValidateError(e.what());
        break;
      }
      WndProc(Message);
      break;
    case CM_CANCELMODE:
      PassToControl(control, FEditing->SavedEditControlWndProc, Message);
      // Only a cancel-mode message that names the grid's own form cancels the grid's mode.
      if (Message.LParam != 0 && reinterpret_cast<TControl*>(Message.LParam) == GetParentForm(this)) DoCancelMode();
      break;
    default: PassToControl(control, FEditing->SavedEditControlWndProc, Message); break;
  }
}
