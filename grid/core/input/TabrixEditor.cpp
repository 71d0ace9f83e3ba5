// Editing in place: opening the editor over the current cell, keeping it laid over the cell while
// the grid scrolls or resizes, and closing it, which turns the edited text into the cell's
// formula or value.
#include <algorithm>

#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixEditingState.h"
#include "grid/core/input/TabrixInplaceEdit.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "grid/model/TabrixValues.h"
#include "platform/graphics/Font.h"
#include "platform/system/ScopeGuards.h"
#include "platform/system/TextConvert.h"

bool TTabrix::GetEditorMode() const { return FEditing->Open; }

TWinControl* TTabrix::GetCustomEditControl() const { return FEditing->CustomEditControl; }

void TTabrix::SetEditorMode(bool Value) {
  if (Value == FEditing->Open) return;
  if (Value) {
    OpenEditor();
    return;
  }
  // The events of a close (a handler rewriting the text, the row fitted to it) may ask for the
  // close again; the close under way answers for them.
  if (FEditing->Closing) return;
  const TScopedValue<bool> closing(FEditing->Closing, true);
  if (FEditing->CustomEditControl != nullptr) {
    CloseEditControl();
  } else {
    CloseInplaceEditor();
  }
}

WideString TTabrix::EditorStartTextOf(TTabrixCell* Cell) const {
  const WideString formula = Cell->ReadFFormula();
  if (!formula.empty()) return u"=" + formula;
  if (Cell->ReadFError()) return WideString();
  if (VarType(Cell->GetValue()) == varBoolean) return Cell->GetPlainText();
  try {
    return FRTFMode ? Cell->GetPlainText() : VarToWideStr(Cell->GetValue());
  } catch (const std::exception&) {
    return WideString();
  }
}

void TTabrix::OpenEditor() {
  if (!FTabrixOptions.Contains(tbxoEditing) || FTabrixOptions.Contains(tbxoRowSelect) || IsDesigning()) return;
  if (!FTabrixOptions.Contains(tbxoAlwaysShowEditor) && !IsActiveControl()) return;
  if (GetRow() == -1 || FGridState != gsNormal) return;
  TTabrixCell* cell = GetCells(GetCol(), GetRow());
  if (cell->GetReadOnly() || cell->GetCheckBox() || cell->GetButton()) return;
  FEditing->StartText = EditorStartTextOf(cell);
  FEditing->StartRTF = FRTFMode ? cell->GetRTF() : AnsiString();
  FEditing->StartRowHeight = GetRowHeights(GetRow());
  WideString text = FEditing->StartText;
  AnsiString rtf = FEditing->StartRTF;
  if (FEditing->ClearOnShow) {
    text.clear();
    rtf.clear();
    FEditing->ClearOnShow = false;
  }
  const WideString offered = text;
  GetEditText(GetCol(), GetRow(), text);
  if (text != offered) rtf.clear();
  TWinControl* control = nullptr;
  GetEditControl(GetCol(), GetRow(), control);
  DoClampInView();
  if (control != nullptr) {
    FEditing->CustomEditControl = control;
    OpenEditControl(cell, text);
  } else if (FInplaceEdit != nullptr) {
    OpenInplaceEditor(cell, text, rtf);
  }
}

void TTabrix::OpenInplaceEditor(TTabrixCell* Cell, const WideString& Text, const AnsiString& RTF) {
  TTabrixInplaceEdit& editor = *FInplaceEdit;
  FEditing->LastSelText.clear();
  editor.GetHandle();
  editor.SetColor(FEditColor);
  editor.GetFont()->Assign(Cell->CalcFont());
  editor.GetFont()->SetColor(FEditFontColor);
  editor.SetMaxLength(RTF.empty() ? Cell->GetMaxLength() : 0);
  editor.SetVerticalScrollBar(FInplaceScrollBar);
  editor.SetWordWrap(Cell->GetWordWrap());
  PositionInplaceEditor();
  if (RTF.empty()) {
    editor.SetText(Text);
  } else {
    editor.SetRTF(RTF);
    editor.SetMaxLength(Cell->GetMaxLength());
    // The editor writes rich text its own way: an editor closed without an edit must read as
    // unchanged, so the comparison starts from the editor's own form of the text.
    if (RTF == FEditing->StartRTF) FEditing->StartRTF = editor.GetRTF();
  }
  FocusInplaceEditor();
  if (Cell->GetMerged()) editor.Invalidate();
  FEditing->Open = true;
  if (RTF.empty()) editor.RequestResize();
  // The caret at the end wins over selecting everything.
  if (FEditorOptions.Contains(eoCursorAtEnd)) {
    editor.SetSelStart(editor.GetTextLength());
  } else if (FEditorOptions.Contains(eoSelectAll)) {
    editor.SetSelStart(0);
    editor.SetSelLength(editor.GetTextLength());
  } else {
    editor.SetSelLength(0);
  }
}

void TTabrix::CloseInplaceEditor() {
  TTabrixInplaceEdit& editor = *FInplaceEdit;
  WideString text = editor.GetText();
  const AnsiString rtf = FRTFMode ? editor.GetRTF() : AnsiString();
  if (!FEditing->Cancelled && (text != FEditing->StartText || rtf != FEditing->StartRTF)) {
    bool allowExit = true;
    WideString newText = text;
    CellChanged(GetCol(), GetRow(), FEditing->StartText, newText, allowExit);
    if (newText != text) {
      // A change made by the program is no edit of the user's: OnSetEditText stays quiet.
      const TTabrixSetEditTextEvent handler = OnSetEditText;
      OnSetEditText = nullptr;
      editor.SetText(newText);
      OnSetEditText = handler;
      text = newText;
    }
    if (!allowExit) return;
  }
  const bool hadFocus = editor.Focused();
  FEditing->Open = false;
  // The grid takes the focus before the editor hides, so that the window system never hands it
  // to another control meanwhile and no key typed right after is lost.
  if (hadFocus) {
    const TScopedValue<bool> switching(FEditing->Switching, true);
    DoSetFocus();
  }
  editor.Hide();
  if (FEditing->Cancelled) {
    SetRowHeights(GetRow(), FEditing->StartRowHeight);
  } else {
    if (text != FEditing->StartText || rtf != FEditing->StartRTF) StoreEditedText(text, rtf);
    CheckedResizeRow(GetRow());
  }
  InvalidateGridCell(GetCol(), GetRow());
  CellExit(GetCol(), GetRow());
}

bool TTabrix::ReadOpenEditorText(WideString& Text, AnsiString& RichText) const {
  if (FEditing->CustomEditControl != nullptr) {
    Text = ReadFEditControlText();
  } else if (FInplaceEdit == nullptr) {
    return false;
  } else if (FRTFMode) {
    RichText = FInplaceEdit->GetRTF();
  } else {
    Text = FInplaceEdit->GetText();
  }
  return true;
}

int TTabrix::ShownEditorHeight() const {
  return FInplaceEdit != nullptr && FInplaceEdit->GetVisible() ? FInplaceEdit->GetHeight() : 0;
}

void TTabrix::StoreEditedText(const WideString& Text, const AnsiString& RTF) {
  TTabrixCell* cell = GetCells(GetCol(), GetRow());
  const WideString trimmed = Trim(Text);
  if (FSpreadsheetEnabled && !trimmed.empty() && trimmed[0] == u'=') {
    cell->WriteFFormula(UpperCaseOutsideQuotes(Trim(trimmed.substr(1))));
    if (AnalyzeExpression(cell, nullptr)) Recalculate(nullptr);
    return;
  }
  if (FSpreadsheetEnabled) cell->WriteFFormula(WideString());
  Variant newValue;
  if (FRTFMode && FEditing->CustomEditControl == nullptr) {
    if (!RTF.empty()) newValue = Variant(RTF);
  } else {
    newValue = cell->ValueFromText(Text, VarType(cell->GetValue()), true);
  }
  CellChangedEx(GetCol(), GetRow(), cell->GetValue(), newValue);
  cell->StoreValue(newValue);
  cell->WriteFError(false);
  Recalculate(nullptr);
}

// ---------------------------------------------------------------- laying the editor over the cell

void TTabrix::PositionInplaceEditor() {
  if (FInplaceEdit == nullptr) return;
  TRect r = CellRect(GetCol(), GetRow());
  // A kept inner border stays visible around the editor.
  const TTabrixCell* cell = ReadCell(GetCol(), GetRow());
  const TTabrixCellInnerBorder* border = cell != nullptr ? cell->ReadFInnerBorder() : nullptr;
  if (border != nullptr && FEditorOptions.Contains(eoPreserveInnerBorders)) {
    r.Left += border->GetWidthLeft();
    r.Top += border->GetWidthTop();
    r.Right -= border->GetWidthRight();
    r.Bottom -= border->GetWidthBottom();
  }
  const TPoint offset = ClientAreaOffset();
  FInplaceEdit->SetBounds(r.Left + offset.X, r.Top + offset.Y, r.Width(), r.Height());
  FInplaceEdit->RecalcFrame();
  FInplaceEdit->Show();
}

void TTabrix::FocusInplaceEditor() {
  if (FInplaceEdit != nullptr && FInplaceEdit->GetVisible()) FInplaceEdit->SetFocus();
}

void TTabrix::ResolveInplaceEditor() {
  if (FInplaceEdit == nullptr) return;
  // A merged cell keeps its editor while any part of it shows.
  if (IsRectEmpty(CellRect(GetCol(), GetRow()))) {
    // Typing goes on into the editor out of view.
    FInplaceEdit->HideKeepingFocus();
    return;
  }
  const int oldHeight = FInplaceEdit->GetHeight();
  PositionInplaceEditor();
  FocusInplaceEditor();
  TTabrixCell* cell = ReadCell(GetCol(), GetRow());
  if (cell != nullptr && cell->GetMerged()) FInplaceEdit->Invalidate();
  const int newHeight = FInplaceEdit->GetHeight();
  if (newHeight < oldHeight) {
    const int cellsEnd = GetY(GetRowCount() - 1) + GetRowHeights(GetRowCount() - 1);
    if (cellsEnd < GetClientHeight()) InvalidateRect(Rect(0, cellsEnd, GetClientWidth(), GetClientHeight()), false);
  } else if (newHeight > oldHeight) {
    FInplaceEdit->ScrollCaret();
  }
}

void TTabrix::ResolveCurrentEditor() {
  if (FEditing->CustomEditControl != nullptr) {
    ResolveEditControl();
  } else {
    ResolveInplaceEditor();
  }
}

void TTabrix::Resize() {
  try {
    TCustomGrid::Resize();
  } catch (...) {
    // The application's resize handler never stops the grid from laying itself out.
  }
  UpdateScrollRange();
  if (FEditing->Open) ResolveCurrentEditor();
}

void TTabrix::TopLeftChanged() {
  if (FEditing->Open && !(GetCol() < GetFixedCols() && GetRow() < GetFixedRows())) ResolveCurrentEditor();
  if (!OnTopLeftChanged) return;
  try {
    OnTopLeftChanged(this);
  } catch (...) {
    // A handler's failure never reaches the scrolling code.
  }
}

void TTabrix::ShowInOpenEditor(const TTabrixCell& Cell) {
  const Variant& value = Cell.GetValue();
  const bool boolean = value.Type() == varBoolean;
  const WideString text = boolean ? Cell.GetPlainText() : VarToWideStr(value);
  if (GetCustomEditControl() != nullptr) {
    WriteFEditControlText(text);
  } else if (TTabrixInplaceEdit* editor = GetInplaceEditor()) {
    // In rich-text mode a value is rich-text source, which the editor shows formatted.
    if (GetRTFMode() && !boolean) {
      editor->SetRTF(VarToStr(value));
    } else {
      editor->SetText(text);
    }
  }
}
