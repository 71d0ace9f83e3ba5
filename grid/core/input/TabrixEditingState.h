#pragma once
// Whether an editor is open and what an edit in place keeps from its opening to its close; only
// the editing files use it.
#include "platform/controls/Control.h"
#include "platform/system/SysTypes.h"

struct TTabrixEditingState {
  bool Open = false;
  // The custom edit control of the open editor (not owned), null while the in-place editor is in use.
  TWinControl* CustomEditControl = nullptr;
  // Set by Escape while the editor closes: the close keeps the cell as it was.
  bool Cancelled = false;
  // Set by a typed character that opens the editor under eoClearOnChar: the editor opens empty.
  bool ClearOnShow = false;
  // Set by editor management while it moves the focus between the grid and an editor.
  bool Switching = false;
  // Set while the editor closes: a close in progress is never started again from inside itself.
  bool Closing = false;
  // The text, rich text and row height the editor opened with: the close stores only a changed
  // text, and a cancelled edit gives the row its height back.
  WideString StartText;
  AnsiString StartRTF;
  int StartRowHeight = 0;
  // The selection last reported through OnEditorSelectionChanged.
  WideString LastSelText;
  // The custom edit control's own message handler, which the grid's stands in front of.
  TControl::TWndMethod SavedEditControlWndProc;
};
