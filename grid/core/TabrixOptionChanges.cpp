// The option set: options that exclude each other, and the base grid's mirror of them.
#include "grid/core/Tabrix.h"

void TTabrix::SetOptions(TTabrixOptions Value) {
  if (Value == FTabrixOptions) return;
  const TTabrixOptions old = FTabrixOptions;
  if (!IsLoading() && !IsDesigning() && CheckEditorMode()) return;
  const bool rowSelectOff = old.Contains(tbxoRowSelect) && !Value.Contains(tbxoRowSelect);
  auto switchedOn = [&](TTabrixOption o) { return Value.Contains(o) && !old.Contains(o); };
  if (!IsLoading()) {
    if (switchedOn(tbxoSelectFixedRows)) {
      Value.Exclude(tbxoColMoving);
    } else if (Value.Contains(tbxoColMoving)) {
      Value.Exclude(tbxoSelectFixedRows);
    }
    if (switchedOn(tbxoSelectFixedCols)) {
      Value.Exclude(tbxoRowMoving);
    } else if (Value.Contains(tbxoRowMoving)) {
      Value.Exclude(tbxoSelectFixedCols);
    }
    // Of row select and the editor always shown, the one just switched on wins, else row select.
    if (switchedOn(tbxoAlwaysShowEditor) && !switchedOn(tbxoRowSelect)) {
      Value.Exclude(tbxoRowSelect).Exclude(tbxoRangeSelect).Include(tbxoEditing);
    } else if (Value.Contains(tbxoRowSelect)) {
      Value.Exclude(tbxoEditing).Exclude(tbxoAlwaysShowEditor);
    } else if (Value.Contains(tbxoAlwaysShowEditor)) {
      Value.Include(tbxoEditing).Exclude(tbxoRangeSelect);
    }
  }
  FTabrixOptions = Value;
  // The base grid keeps its own copy of the options it acts on; the line options stay its own.
  TGridOptions base = FOptions;
  base.Assign(goRangeSelect, Value.Contains(tbxoRangeSelect));
  base.Assign(goRowSelect, Value.Contains(tbxoRowSelect));
  base.Assign(goColSizing, Value.Contains(tbxoColSizing));
  base.Assign(goRowSizing, Value.Contains(tbxoRowSizing));
  base.Assign(goColMoving, Value.Contains(tbxoColMoving));
  base.Assign(goRowMoving, Value.Contains(tbxoRowMoving));
  base.Assign(goThumbTracking, Value.Contains(tbxoThumbTracking));
  if (IsLoading()) {
    FOptions = base;
    Initialize();
    return;
  }
  if (IsDesigning()) {
    base.Assign(goDrawFocusSelected, Value.Contains(tbxoDrawFocusSelected));
    FOptions = base;
    Initialize();
    Invalidate();
    return;
  }
  FOptions = base;
  if (rowSelectOff) {
    Initialize();
  } else {
    CheckSelection();
  }
  Invalidate();
  CheckAlwaysShowEditor();
}
