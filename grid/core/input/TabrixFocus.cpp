// Keyboard focus of the grid and its editors, and the guard that keeps the owner form open while
// the editor refuses to close.
#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixEditingState.h"
#include "grid/core/input/TabrixFocusState.h"
#include "grid/core/input/TabrixInplaceEdit.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Form.h"
#include "platform/controls/MouseState.h"
#include "platform/system/ScopeGuards.h"

namespace {

// The grid's hook in its form's OnCloseQuery; recognisable so that it is never hooked twice.
struct TCloseQueryHook {
  TTabrix* Grid;
  void operator()(TObject* Sender, bool& CanClose) const {
    TTabrix* grid = Grid;  // the hook itself is replaced while it runs
    grid->CloseQuery(Sender, CanClose);
  }
};

}  // namespace

bool TTabrix::Focused() {
  if (IsLoading() || IsDesigning()) return TCustomGrid::Focused();
  if (TCustomGrid::Focused()) return true;
  if (FInplaceEdit != nullptr && FInplaceEdit->Focused()) return true;
  return FEditing->CustomEditControl != nullptr && FEditing->CustomEditControl->Focused();
}

void TTabrix::SetFocus() {
  if (!Focused()) DoSetFocus();
}

void TTabrix::DoSetFocus() {
  if (TForm* form = GetParentForm(this)) {
    form->FocusControl(this);
  } else {
    TCustomGrid::SetFocus();
  }
}

bool TTabrix::FocusSentElsewhere() {
  TForm* form = GetParentForm(this);
  TWinControl* active = form != nullptr ? form->GetActiveControl() : nullptr;
  return active != nullptr && !ContainsControl(active);
}

bool TTabrix::IsActiveControl() {
  if (TForm* form = GetParentForm(this)) return form->GetActiveControl() == this;
  return FocusIsWithin(this);
}

void TTabrix::DoEnter() {
  if (FEditing->Switching || FFocusState->Refocusing) return;
  FEnteredByMouse = IsLeftButtonDown();
  TCustomGrid::DoEnter();
}

void TTabrix::DoExit() {
  if (FEditing->CustomEditControl != nullptr) {
    TForm* form = GetParentForm(this);
    TWinControl* active = form != nullptr ? form->GetActiveControl() : nullptr;
    if (active == FEditing->CustomEditControl || active == this) return;
  }
  // A handler of the close under way (OnCellChanged) sent the focus on: the grid is left, and the
  // close stores the text when it goes on.
  if (FEditing->Closing) {
    TCustomGrid::DoExit();
    return;
  }
  if (CheckEditorMode()) {
    // The editor keeps its contents: the focus comes back to it instead of leaving the grid, so
    // that the user goes on typing where the text was refused.
    const TScopedValue<bool> refocusing(FFocusState->Refocusing, true);
    DoSetFocus();
    if (FEditing->CustomEditControl == nullptr) FocusInplaceEditor();
    return;
  }
  TCustomGrid::DoExit();
}

void TTabrix::RepaintMergedCurrentCell() {
  if (GetRow() < 0) return;
  TTabrixCell* cell = ReadCell(GetCol(), GetRow());
  if (cell != nullptr && cell->GetMerged()) InvalidateGridCell(GetCol(), GetRow());
}

void TTabrix::WMSetFocus(TMessage& Message) {
  TCustomGrid::WndProc(Message);
  if (IsDesigning()) return;
  const bool fromEditor = FInplaceEdit != nullptr && Message.WParam == reinterpret_cast<intptr_t>(FInplaceEdit);
  if (fromEditor || FEditing->Switching) return;
  if (FHideSelection) {
    Invalidate();
  } else if (FTabrixOptions.Contains(tbxoDrawFocusRectangle) || !FTabrixOptions.Contains(tbxoDrawFocusSelected)) {
    // A merged current cell draws its focus over its whole span.
    RepaintMergedCurrentCell();
  }
  if (!IsLeftButtonDown()) CheckAlwaysShowEditor();
}

void TTabrix::WMKillFocus(TMessage& Message) {
  TCustomGrid::WndProc(Message);
  if (IsDesigning()) return;
  if (FHideSelection && !Focused()) {
    Invalidate();
    return;
  }
  if (Focused()) return;
  if (FTabrixOptions.Contains(tbxoDrawFocusSelected) && !FTabrixOptions.Contains(tbxoDrawFocusRectangle)) return;
  RepaintMergedCurrentCell();
}

void TTabrix::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_WANTARROWS;
  if (FTabrixOptions.Contains(tbxoRowSelect)) return;
  if (FTabrixOptions.Contains(tbxoTabs)) Message.Result |= DLGC_WANTTAB;
  if (FTabrixOptions.Contains(tbxoEditing)) Message.Result |= DLGC_WANTCHARS;
}

void TTabrix::DoCancelMode() {
  TForm* form = GetParentForm(this);
  if (form == nullptr) return;
  const TCloseQueryHook* hook = form->OnCloseQuery.target<TCloseQueryHook>();
  if (hook != nullptr && hook->Grid == this) return;
  FFocusState->SavedCloseQuery = form->OnCloseQuery;
  form->OnCloseQuery = TCloseQueryHook{this};
}

void TTabrix::CloseQuery(TObject* Sender, bool& CanClose) {
  TCloseQueryEvent saved = std::move(FFocusState->SavedCloseQuery);
  FFocusState->SavedCloseQuery = nullptr;
  if (CheckEditorMode()) {
    CanClose = false;
  } else if (saved) {
    saved(Sender, CanClose);
  }
  if (TForm* form = GetParentForm(this)) form->OnCloseQuery = std::move(saved);
}
